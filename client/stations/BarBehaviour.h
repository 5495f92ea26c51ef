#pragma once

// BarBehaviour: a customer's visit of the bar, taken over as the customer heads for the bar. The
// customer takes a free stool, or a place at the counter (holding a free table seat for later), or a
// place in the waiting area (from which it moves on to a stool or the counter as soon as one frees);
// with none of them it passes the bar by, unbooked. A bartender starts the bar stage by choosing the
// customer (ServeCustomer); afterwards it drinks at its table or on its stool, the service is booked
// once, at the end, and the customer is handed back.
//
// Everyone standing at the counter who has not been chosen after its wave delay (0.5 to 1 s) waves,
// once; being served stops the wave.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

class Bar;
class BarLine;
class Line;
class Waypoint;

class BarBehaviour final : public StationBehaviour
{
public:
    enum class EBarState : int
    {
        MovingToWaitWaypoint = 0,
        WaitingForBar = 1,
        MovingToBar = 2,
        AtBar = 3,
        MovingToTable = 4,
        AtTable = 5,
        MovingToBarCounterSeat = 6,
        WaitingToBeServedAtBarCounterSeat = 7,
        AtBarCounterSeat = 8,
    };

    void Init(Station* bar, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    void OnUpdate() override;

    // Not yet served, and standing at the counter or seated on a stool.
    bool CanBeServed() const;
    // A bartender chose this customer: the bar stage starts now.
    void ServeCustomer();

    EBarState GetState() const { return m_state; }
    Line* GetSeat() const;
    Waypoint* GetCurrentWaypoint() const;
    bool HasBeenServed() const { return m_hasBeenServed; }

    // Registers the component type "BarBehaviour" for prefab files.
    static void RegisterType();

private:
    void TakeStool(Line* stool);
    void TakeCounterPlace(Waypoint* place);
    void LeaveWaitingPlace();
    void ReleaseWaypoint();
    void FaceTransformOf(const Engine::Component* target);
    void StartDrinking();
    void Finish();

    Engine::WeakRef<Bar> m_bar;
    EBarState m_state = EBarState::WaitingForBar;
    Engine::WeakRef<Line> m_seat;
    Engine::WeakRef<Waypoint> m_currentWaypoint;
    bool m_hasBeenServed = false;
    Engine::WeakRef<BarLine> m_barInteractionLine;
    Engine::WeakRef<BarLine> m_barWaitingLine;
    float m_waveTimer = 1.0f;
};
