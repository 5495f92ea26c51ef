#pragma once

// StationBehaviour: the per-customer component through which a station type takes a customer over
// for a while (a seat, a game, a ride). Each customer model carries the behaviours of the stations
// it may visit; the station names the type (Station::m_StationBehaviour) and the moment of the
// hand-over. A behaviour is a state machine with one continuation, OnStateComplete.
//
// The contract every behaviour follows:
//   1. Init(station, customer, moment) starts a visit. An override calls StationBehaviour::Init
//      first (which puts the behaviour in control), then sets its first state, asks for ticks with
//      RegisterUpdate when it needs them, and gives the first order.
//   2. Orders are WalkTo(...) and StartActionTimer(...): each ends in the customer's OnStateComplete,
//      which reaches this behaviour's OnStateComplete while it is in control. Advance the state there
//      and give the next order.
//   3. BookService() books the service once per visit (Station::OnActionTimerComplete through the
//      customer, which raises GameEvents::CostomerActionAtStation for a paid service and shows the
//      money). A station that books straight through itself (the washroom, the hedge maze) uses
//      BookServiceAtStation() instead: the same booking and money, no GameEvents::
//      CostomerActionAtStation. A second booking in the same visit, either way, is refused with an
//      error line.
//   4. HandBack() ends the visit: the customer gets its own control back (Customer::ResumeControl)
//      and the behaviour leaves the tick list. Nothing reaches the behaviour after that.
// Registration and deregistration with the Updater happen one frame after they are asked; the last
// request of a frame wins.
//
//   class ArcadeBehaviour final : public StationBehaviour
//   {
//   public:
//       void Init(Station* station, Customer* customer, Station::StationBehaviourType type) override
//       {
//           StationBehaviour::Init(station, customer, type);
//           m_State = State::WalkToMachine;
//           WalkTo(GetStation<Arcade>()->FindMachine());
//       }
//       void OnStateComplete() override { ... BookService(); HandBack(); }
//   };

#include "core/Updateable.h"
#include "stations/Station.h"

#include "Engine/Coroutine.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>

class Customer;
class Waypoint;

class StationBehaviour : public Updateable
{
public:
    // The customer hands itself over at `behaviourType` (HeadToStation or HeadOfLine). Overrides call
    // this first.
    virtual void Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType);
    // The step the customer was told to do is over; reaches the behaviour only while it is in control.
    virtual void OnStateComplete() {}

    // A visit runs: from Init to HandBack (and the customer still exists).
    bool IsInControl() const;
    Station* GetStation() const { return m_Station.Get(); }
    // The visit's station as its own station type; null when it is another type or gone.
    template <class T> T* GetStation() const { return dynamic_cast<T*>(m_Station.Get()); }
    Customer* GetCustomer() const;
    Station::StationBehaviourType GetBehaviourType() const { return m_BehaviourType; }
    // Whether this visit has booked its service.
    bool HasBookedService() const { return m_Booked; }
    // Visits started (each run of StationBehaviour::Init counts one).
    std::uint32_t GetVisitCount() const { return m_VisitCount; }
    // Whether the behaviour is (or, after the pending request, will be) in the tick list.
    bool WantsUpdate() const { return m_WantsUpdate; }

protected:
    StationBehaviour() = default;

    // Orders; each ends in OnStateComplete. Ignored outside a visit.
    void WalkTo(Waypoint* target);
    void WalkTo(Engine::Vector3 target);
    void WalkTo(Engine::Vector3 target, float radius);
    void StartActionTimer(float time, bool fast, bool specialTimer, float yOffset);

    // Books the visit's service and answers the payout (0 or less is a refusal for the behaviour to
    // handle); 0 without booking outside a visit or for a second booking.
    double BookService();
    // Books the visit's service straight through the station (Station::OnActionTimerComplete with
    // the customer's bus flag) and shows the money; raises no GameEvents::CostomerActionAtStation.
    // Answers as BookService, and shares its once-per-visit guard.
    double BookServiceAtStation();
    // Ends the visit and gives the customer back its own control.
    void HandBack();

    void RegisterUpdate();
    void DeregisterUpdate();

    void OnDisable() override;

private:
    // The customer of a visit that has not booked yet, now marked booked; null (error line) otherwise.
    Customer* TakeBooking();
    void RequestUpdateChange();
    Engine::Coroutine ApplyUpdateRequest();
    void EndVisit();

    Engine::WeakRef<Station> m_Station;
    Engine::WeakRef<Customer> m_Customer;
    Station::StationBehaviourType m_BehaviourType = Station::StationBehaviourType::HeadOfLine;
    std::uint32_t m_VisitCount = 0;
    bool m_InControl = false;
    bool m_Booked = false;
    bool m_WantsUpdate = false;
    bool m_Registered = false;
    bool m_RequestPending = false;
};
