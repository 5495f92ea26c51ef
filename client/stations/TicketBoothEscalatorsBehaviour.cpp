/*
 * Takes a customer from the ticket purchase to the upper floor as a chain of states, each advanced
 * by a call of OnStateComplete. Init starts the service timer, and the later steps start walks
 * whose end has to bring the next call. Waiting for a taken bottom waypoint is the exception:
 * there OnUpdate polls until it is free. The occupied flag on that waypoint is what riders share,
 * so whoever sets it must clear it. Success, refusal and missing escalator data all end in
 * HandBack.
 */
#include "stations/TicketBoothEscalatorsBehaviour.h"

#include "simulation/Customer.h"
#include "stations/TicketBooth.h"
#include "stations/Waypoint.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Transform.h"

#include <string>

namespace
{
const char* const ESCALATOR_UP = "EscalatorUp";
const char* const ESCALATOR_DOWN = "EscalatorDown";
} // namespace

// Turns an area number into its bit: area 4 gives 16. The & 31 keeps the shift inside a 32-bit
// int, and an unknown area gives 0, a mask with no bits.
int TicketBoothEscalatorsBehaviour::AreaMask(const char* areaName)
{
    const int area = Engine::Navigation::NavMesh::GetAreaFromName(areaName);
    if (area < 0)
    {
        // Reported once a process: every rider asks.
        static bool reported = false;
        if (!reported)
            Engine::Debug::LogWarning(std::string("The navigation mesh has no area \"") + areaName +
                                      "\"; escalator riders keep their area mask");
        reported = true;
        return 0;
    }
    return 1 << (area & 31);
}

void TicketBoothEscalatorsBehaviour::Init(Station* ticketBooth, Customer* customer,
                                          Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(ticketBooth, customer, behaviourType);
    m_ticketBooth = dynamic_cast<TicketBooth*>(ticketBooth);
    // State, waypoints and index are reset on each start, so that nothing of an earlier visit
    // carries over into this one.
    m_state = ETicketBoothState::PurchasingTicket;
    m_escalatorWaypoint = nullptr;
    m_preEscalatorWaypoint = nullptr;
    m_chosenEscalatorIndex = -1;
    m_waitingForBottom = false;
    TicketBooth* booth = m_ticketBooth.Get();
    if (booth == nullptr)
    {
        Engine::Debug::LogError(
            "TicketBoothEscalatorsBehaviour started at a station that is no ticket booth");
        HandBack();
        return;
    }
    m_lowerEscalatorWaypoints = booth->GetLowerEscalatorWaypoints();
    m_upperEscalatorWaypoints = booth->GetUpperEscalatorWaypoints();
    StartActionTimer(booth->GetActionTime(), booth->HasManagerAssigned(), false, 0.0f);
}

void TicketBoothEscalatorsBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    TicketBooth* booth = m_ticketBooth.Get();
    if (customer == nullptr)
        return;
    switch (m_state)
    {
    case ETicketBoothState::PurchasingTicket:
    {
        if (BookService() <= 0.0)
        {
            // No ticket: out of the line, the angry emoji, then on without one.
            m_state = ETicketBoothState::Refused;
            customer->RemoveFromLine();
            customer->SetMad([this] { HandBack(); });
            return;
        }
        customer->RemoveFromLine();
        Waypoint* entry = booth != nullptr ? booth->GetNextEscalatorData(m_chosenEscalatorIndex) : nullptr;
        // Also guards the upper list, which MovingToEscalatorStairs later indexes without a check
        // of its own. With two lower and two upper waypoints, index 0 or 1 passes, while -1 or 2
        // hands the customer back.
        if (entry == nullptr || m_chosenEscalatorIndex < 0 ||
            m_chosenEscalatorIndex >= static_cast<int>(m_lowerEscalatorWaypoints.size()) ||
            m_chosenEscalatorIndex >= static_cast<int>(m_upperEscalatorWaypoints.size()))
        {
            Engine::Debug::LogError("The ticket booth has no complete escalator for index " +
                                    std::to_string(m_chosenEscalatorIndex) + "; the customer walks on");
            HandBack();
            return;
        }
        m_preEscalatorWaypoint = entry;
        m_escalatorWaypoint = m_lowerEscalatorWaypoints[static_cast<std::size_t>(m_chosenEscalatorIndex)];
        m_state = ETicketBoothState::WaitingForEscalator;
        WalkTo(entry);
        return;
    }
    case ETicketBoothState::WaitingForEscalator:
    {
        if (Waypoint* entry = m_preEscalatorWaypoint.Get())
            customer->GetTransform()->SetRotation(entry->GetTransform()->GetRotation());
        customer->AddAgentMask(AreaMask(ESCALATOR_UP));
        // Set before stepping on, because StepOnEscalator calls OnStateComplete directly when the
        // bottom is null and must then land in the next case.
        m_state = ETicketBoothState::MovingToEscalatorStairs;
        Waypoint* bottom = m_escalatorWaypoint.Get();
        if (bottom != nullptr && bottom->IsOccupied())
        {
            m_waitingForBottom = true;
            RegisterUpdate();
            return;
        }
        StepOnEscalator(bottom);
        return;
    }
    case ETicketBoothState::MovingToEscalatorStairs:
    {
        // Freed as the ride starts, not at the top, so the next waiting rider can step on while
        // this one is still going up.
        if (Waypoint* bottom = m_escalatorWaypoint.Get())
            bottom->SetIsOccupied(false);
        // The ride follows the booth's upgraded escalator speed.
        const float speed =
            booth != nullptr && booth->EscalatorSpeed() > 0.0f ? booth->EscalatorSpeed() : 2.0f;
        // A booth that is gone, or whose speed is still 0, gives a ride at 2.0.
        customer->SetAgentSpeed(speed);
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("Walking", false);
        m_state = ETicketBoothState::MovingUpEscalator;
        WalkTo(m_upperEscalatorWaypoints[static_cast<std::size_t>(m_chosenEscalatorIndex)].Get());
        return;
    }
    case ETicketBoothState::MovingUpEscalator:
        // Undoes the ride's speed, animation and up area before the hand-back, so that none of
        // them stays with the customer upstairs.
        customer->ResetAgentSpeed();
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("Walking", true);
        customer->RemoveAgentMask(AreaMask(ESCALATOR_UP));
        customer->AddAgentMask(AreaMask(ESCALATOR_DOWN));
        HandBack();
        return;
    // The SetMad callback does the hand-back, so a completion arriving meanwhile must not do it
    // too.
    case ETicketBoothState::Refused:
        return;
    }
}

// The first waiting rider whose update finds the bottom free claims it within the same call, so
// the others go on waiting. A bottom that has vanished ends the wait as well.
void TicketBoothEscalatorsBehaviour::OnUpdate()
{
    if (!IsInControl() || !m_waitingForBottom)
        return;
    Waypoint* bottom = m_escalatorWaypoint.Get();
    if (bottom != nullptr && bottom->IsOccupied())
        return;
    m_waitingForBottom = false;
    DeregisterUpdate();
    StepOnEscalator(bottom);
}

void TicketBoothEscalatorsBehaviour::StepOnEscalator(Waypoint* bottom)
{
    if (bottom == nullptr)
    {
        // The bottom is gone with its booth: straight to the ride's end.
        OnStateComplete();
        return;
    }
    // Claimed before the walk starts, not on arrival; otherwise two riders could head for the same
    // free bottom.
    bottom->SetIsOccupied(true);
    WalkTo(bottom);
}

void TicketBoothEscalatorsBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TicketBoothEscalatorsBehaviour>(
        "TicketBoothEscalatorsBehaviour");
}
