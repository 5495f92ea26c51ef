#pragma once

// WashroomBehaviour: a customer's visit of the washroom, taken over at the head of the station's line.
// The customer waits at the head until a stall is free (retrying every frame; the line waits behind
// it), walks in and leaves the line, the door shuts, it sits for the station's action time (followed
// live), gets up, is booked and flushes, washes its hands at a sink (sharing one when all are taken)
// and leaves by the exit; without an exit it is handed back at the sink, without a sink straight from
// the stall.
//
// The service is booked straight through the station as the customer leaves the stall, and its money
// shows then; the visit raises no GameEvents::CostomerActionAtStation, and a payout of 0 or less
// changes nothing of it.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

class Line;
class Washroom;
class Waypoint;

class WashroomBehaviour final : public StationBehaviour
{
public:
    enum class WashroomState : int
    {
        WaitForFreeStall = 0,
        GoToStall = 1,
        UseStall = 2,
        GoToSink = 3,
        UseSink = 4,
        MoveToExit = 5,
    };

    void Init(Station* washroom, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    void OnUpdate() override;

    WashroomState GetWashroomState() const { return m_State; }
    Line* GetStall() const;
    Line* GetSink() const;

    // Registers the component type "WashroomBehaviour" for prefab files.
    static void RegisterType();

private:
    void GoToStall(Line* stall);
    void LeaveSinkOrStall();

    Engine::WeakRef<Washroom> m_Washroom;
    WashroomState m_State = WashroomState::WaitForFreeStall;
    Engine::WeakRef<Line> m_Stall;
    Engine::WeakRef<Line> m_Sink;
    Engine::WeakRef<Waypoint> m_WashroomExit;
};
