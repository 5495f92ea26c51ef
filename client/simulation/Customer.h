#pragma once

// Customer: one visitor of the park. Here: what stations, lines and station behaviours ask of a
// customer: its kind, the hand-over to a station's behaviour and the hand-back, the booking of a
// service done under a behaviour, the action timer, moving to another line when a station
// rebalances, and the stuck report of its movement. The customer's own state machine, itinerary and
// presentation arrive with the park's customers.
//
// While a behaviour is in control (from HandOverToBehaviour to ResumeControl) every step completion
// of the customer (arrivals, the end of its action timer) goes to that behaviour's OnStateComplete.

#include "simulation/CustomerType.h"
#include "simulation/Person.h"
#include "stations/Station.h"
#include "world/IObjectPoolInitializer.h"

#include "Engine/WeakRef.h"

#include <string>

class EmojiData;
class EmojiDisplay;
class HumanModel;
class Line;
class StationBehaviour;

namespace Engine
{
class Animator;
}

class Customer : public Person, public IObjectPoolInitializer
{
public:
    enum class CustomerState : int
    {
        WalkToEntrance = 0,
        WalkToStation = 1,
        StationBehaviour = 2,
        MoveToLine = 3,
        JoinLine = 4,
        WaitInLine = 5,
        DoAction = 6,
        LeaveBuilding = 7,
        WalkToCar = 8,
        WalkToTeleporter = 9,
        WalkOffScreen = 10,
        Despawn = 11,
        MoveToBillboardPoster = 12,
        LookingAtBillBoardPoster = 13,
        MoveToSpecialDisplay = 14,
    };

    void PoolInitialize() override {}
    void OnUpdate() override;

    // The step the customer was told to do is over (the arrival callback of its moves, the end of its
    // action timer): forwarded to the behaviour in control. Nothing while paused.
    virtual void OnStateComplete();

    // Hands the customer to the station's behaviour of that type name, carried by the customer's own
    // object: it becomes the behaviour in control and gets Init(station, this, moment). False, with an
    // error line, when the object carries no such behaviour or its Init did not start a visit.
    bool HandOverToBehaviour(const std::string& behaviourName, Station* station,
                             Station::StationBehaviourType moment);
    // The service at a behaviour-driven station is over: the station books it
    // (Station::OnActionTimerComplete). A payout above 0 raises GameEvents::CostomerActionAtStation and
    // shows the money; the payout is returned either way (the behaviour handles 0 or less).
    double OnBehaviourActionComplete();
    // The behaviour in control is done: it is forgotten and the customer moves on (GetNextStation).
    void ResumeControl();

    // Action timer: `time` seconds for a special timer, else the station's action time, which may
    // change while it runs; elapsed time is scaled by the station's time modifier. The ring shows the
    // progress at height yOffset; its fast colour follows the station's manager.
    void StartActionTimer(float time, bool fast, bool specialTimer, float yOffset);
    // Seconds until the timer ends (real seconds for a plain timer).
    float GetRemainingActionTime() const;
    bool IsActionTimerActive() const { return m_ActionTimerActive; }

    // The station rebalances its lines: leave the current line, join the new one at its tail and
    // walk to the new slot.
    void MoveToNewLine(Line* newLine);
    // When in a line: the line's front is popped; then no line.
    void RemoveFromLine();

    // The navigation destination is off the mesh (reported by the movement once per visit).
    virtual void CustomerStuck();
    virtual void GetNextStation(bool ignorePoster);
    virtual void OnReachedHeadOfLine();

    void ShowEmoji(EmojiData* emoji);
    // The money pop-up of a paid service.
    virtual void ShowMoney(double amount);

    CustomerType GetCustomerType() const { return m_CustomerType; }
    void SetCustomerType(CustomerType type) { m_CustomerType = type; }
    bool GetIsBusCustomer() const { return IsBusCustomer; }
    CustomerState GetCurrentState() const { return m_State; }
    Station* GetCurrentStation() const;
    Line* GetLine() const;
    StationBehaviour* GetActiveStationBehaviour() const;
    Engine::Animator* GetAnimator() const { return GetLocomotorAnimator(); }
    HumanModel* GetHumanModel() const;
    bool GetIsSitting() const { return m_isSitting; }
    bool IsPaused() const { return m_IsPaused; }
    void SetPaused(bool paused) { m_IsPaused = paused; }
    Engine::Vector3 GetDestination() const;

    // Registers the component type "Customer" and its fields for prefab files.
    static void RegisterType();
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        Person::RegisterFields<T>(builder);
        builder.Field("m_Emoji", &T::m_Emoji)
            .Field("m_HumanModel", &T::m_HumanModel)
            .Field("m_CustomerType", &T::m_CustomerType);
    }

    Engine::WeakRef<EmojiDisplay> m_Emoji;
    Engine::WeakRef<HumanModel> m_HumanModel;
    CustomerType m_CustomerType = CustomerType::Normal;

protected:
    bool IsBusCustomer = false;
    bool m_isSitting = false;
    bool m_IsPaused = false;
    CustomerState m_State = CustomerState::WalkToEntrance;
    Engine::WeakRef<Station> m_Station;
    Engine::WeakRef<Line> m_Line;
    Engine::WeakRef<StationBehaviour> m_StationBehaviour;

private:
    void UpdateActionTimer();
};
