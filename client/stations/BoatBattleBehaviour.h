#pragma once

// BoatBattleBehaviour: a customer's visit of a boat battle, from the head of its line until it leaves
// by the exit. It waits (ticking) for a free ticket place, leaves its line for it, spends a second
// there, then steers a boat from a control place for the service time, is booked once, waits the
// prize time at the prize counter and walks to the exit. With every boat taken after the ticket it
// goes straight to the exit and is not booked.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

class BoatBattle;
class Line;
class Waypoint;

class BoatBattleBehaviour : public StationBehaviour
{
public:
    // The value held when OnStateComplete runs names the step that has just finished.
    enum class BoatBattleState : int
    {
        WaitForFreeTicketLine = 0,
        GoToTicketLine = 1,
        UseTicketLine = 2,
        GoToBoatControl = 3,
        UseBoatControl = 4,
        GoToPrizes = 5,
        UsePrizes = 6,
        MoveToExit = 7,
        Done = 8,
    };

    void Init(Station* boatBattle, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    // Acts only while waiting for a free ticket place.
    void OnUpdate() override;
    BoatBattleState GetBoatBattleState() const { return m_State; }
    bool HasRidden() const { return m_Rode; }

    // Registers the component type "BoatBattleBehaviour" for prefab files.
    static void RegisterType();

private:
    void GoToTicket(Line* ticket);
    void GoToExit();

    Engine::WeakRef<BoatBattle> m_BoatBattle;
    BoatBattleState m_State = BoatBattleState::WaitForFreeTicketLine;
    Engine::WeakRef<Line> m_TicketLine;
    Engine::WeakRef<Line> m_BoatControlLine;
    Engine::WeakRef<Line> m_PrizesLine;
    Engine::WeakRef<Waypoint> m_BoatBattleExit;
    bool m_Rode = false;
};
