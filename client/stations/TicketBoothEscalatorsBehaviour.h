#pragma once

// TicketBoothEscalatorsBehaviour: the ticket booth's head-of-line behaviour on maps whose theaters are
// upstairs. The customer buys its ticket for the booth's service time; refused (no theater with a free
// ticket) it shows the angry emoji and goes on without one. With a ticket it leaves the line, walks to
// the next escalator entry in turn, waits there while the escalator's bottom is taken, rides from the
// bottom to the top at the booth's escalator speed (which follows the "Escalators" upgrade) and is
// handed back with the "EscalatorDown" area in its mask.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

#include <vector>

class TicketBooth;
class Waypoint;

class TicketBoothEscalatorsBehaviour final : public StationBehaviour
{
public:
    enum class ETicketBoothState : int
    {
        PurchasingTicket = 0,
        WaitingForEscalator = 1,
        MovingToEscalatorStairs = 2,
        MovingUpEscalator = 3,
        // Refused: the angry emoji runs before the customer is handed back.
        Refused = 4,
    };

    void Init(Station* ticketBooth, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    // Only while waiting for the escalator's bottom to be free.
    void OnUpdate() override;

    ETicketBoothState GetState() const { return m_state; }
    int GetChosenEscalatorIndex() const { return m_chosenEscalatorIndex; }

    // Registers the component type "TicketBoothEscalatorsBehaviour" for prefab files.
    static void RegisterType();

private:
    void StepOnEscalator(Waypoint* bottom);
    static int AreaMask(const char* areaName);

    Engine::WeakRef<TicketBooth> m_ticketBooth;
    ETicketBoothState m_state = ETicketBoothState::PurchasingTicket;
    std::vector<Engine::WeakRef<Waypoint>> m_lowerEscalatorWaypoints;
    std::vector<Engine::WeakRef<Waypoint>> m_upperEscalatorWaypoints;
    Engine::WeakRef<Waypoint> m_escalatorWaypoint;
    Engine::WeakRef<Waypoint> m_preEscalatorWaypoint;
    int m_chosenEscalatorIndex = -1;
    bool m_waitingForBottom = false;
};
