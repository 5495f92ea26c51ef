/*
 * Walks one customer through a boat battle as a state machine. Init either claims a ticket place
 * at once or registers for updates, and OnUpdate then tries for one until it succeeds. From there
 * OnStateComplete moves the visit on whenever a walk or an action timer ends. m_State is set next
 * to the walk or timer it names, because the following completion is judged by it alone.
 */
#include "stations/BoatBattleBehaviour.h"

#include "simulation/Customer.h"
#include "stations/BoatBattle.h"
#include "stations/Line.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

void BoatBattleBehaviour::Init(Station* boatBattle, Customer* customer,
                               Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(boatBattle, customer, behaviourType);
    m_BoatBattle = GetStation<BoatBattle>();
    // Drops the places and the ride flag of an earlier visit, so that a repeated Init starts from
    // nothing.
    m_TicketLine = nullptr;
    m_BoatControlLine = nullptr;
    m_PrizesLine = nullptr;
    m_Rode = false;
    BoatBattle* station = m_BoatBattle.Get();
    if (station == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "BoatBattleBehaviour was handed a customer for a station that is no boat battle");
        HandBack();
        return;
    }
    m_State = BoatBattleState::WaitForFreeTicketLine;
    m_BoatBattleExit = station->GetBoatBattleExit();
    // FindTicketLine has already added the customer to the place it returns, so a non-null result
    // is a claim that must be given up later, which the UseTicketLine step does.
    if (Line* ticket = station->FindTicketLine(customer))
    {
        GoToTicket(ticket);
        return;
    }
    // Reached only when no ticket place was free; the customer keeps its spot in the station's
    // line while it waits.
    RegisterUpdate();
}

// Shared by Init and OnUpdate. The customer leaves the station's line only here, once a ticket
// place is already its own.
void BoatBattleBehaviour::GoToTicket(Line* ticket)
{
    m_TicketLine = ticket;
    m_State = BoatBattleState::GoToTicketLine;
    WalkTo(ticket->GetNextLinePosition());
    GetCustomer()->RemoveFromLine();
}

void BoatBattleBehaviour::OnUpdate()
{
    BoatBattle* station = m_BoatBattle.Get();
    // The state check matters because the search below claims a place: a further tick after the
    // claim would take a second one for the same customer.
    if (!IsInControl() || station == nullptr || m_State != BoatBattleState::WaitForFreeTicketLine)
        return;
    if (Line* ticket = station->FindTicketLine(GetCustomer()))
    {
        GoToTicket(ticket);
        DeregisterUpdate();
    }
}

// Without an exit waypoint there is no walk whose end could finish the visit, so the customer is
// handed back on the spot.
void BoatBattleBehaviour::GoToExit()
{
    m_State = BoatBattleState::MoveToExit;
    if (Waypoint* exit = m_BoatBattleExit.Get())
        WalkTo(exit);
    else
        HandBack();
}

void BoatBattleBehaviour::OnStateComplete()
{
    BoatBattle* station = m_BoatBattle.Get();
    if (!IsInControl() || station == nullptr)
        return;
    Customer* customer = GetCustomer();
    Engine::Transform* transform = customer->GetTransform();
    const bool fast = station->HasManagerAssigned();
    switch (m_State)
    {
    case BoatBattleState::GoToTicketLine:
        if (const Line* ticket = m_TicketLine.Get())
            transform->SetRotation(ticket->GetTransform()->GetRotation());
        StartActionTimer(BoatBattle::TICKET_STEP_TIME, fast, true, 0.0f);
        m_State = BoatBattleState::UseTicketLine;
        return;
    case BoatBattleState::UseTicketLine:
    {
        // The ticket place is given up before a boat is looked for, so it opens for the next
        // customer even if this one is turned away.
        if (Line* ticket = m_TicketLine.Get())
            ticket->RemoveFromLine(customer);
        m_TicketLine = nullptr;
        // Capacity is asked first because FindBoatControlLine, when nothing is free, returns a
        // random place without adding the customer. With two control places both taken, control
        // stays null and the customer goes to the exit with m_Rode false and nothing booked.
        Line* control = station->IsAtCapacity() ? nullptr : station->FindBoatControlLine(customer);
        if (control == nullptr)
        {
            GoToExit();
            return;
        }
        m_BoatControlLine = control;
        m_State = BoatBattleState::GoToBoatControl;
        WalkTo(control->GetTransform()->GetPosition());
        return;
    }
    case BoatBattleState::GoToBoatControl:
        // A line that no longer exists costs only the turn to face it; the timer below still
        // starts, so the visit goes on.
        if (const Line* control = m_BoatControlLine.Get())
            transform->SetRotation(control->GetTransform()->GetRotation());
        StartActionTimer(station->GetActionTime(), fast, false, 0.0f);
        m_State = BoatBattleState::UseBoatControl;
        return;
    case BoatBattleState::UseBoatControl:
    {
        // Emptying the control place also halts the boat tied to it, since BoatMovement moves only
        // while that line is full.
        if (Line* control = m_BoatControlLine.Get())
            control->RemoveFromLine(customer);
        m_BoatControlLine = nullptr;
        m_Rode = true;
        // The ride is the service: booked once, here, with its money shown over the customer.
        BookService();
        Line* prizes = station->FindPrizesLine();
        m_PrizesLine = prizes;
        // The ride is already booked here, so a station without a prize counter skips just that
        // stop.
        if (prizes == nullptr)
        {
            GoToExit();
            return;
        }
        m_State = BoatBattleState::GoToPrizes;
        WalkTo(prizes->GetTransform()->GetPosition());
        return;
    }
    case BoatBattleState::GoToPrizes:
        if (const Line* prizes = m_PrizesLine.Get())
            transform->SetRotation(prizes->GetTransform()->GetRotation());
        StartActionTimer(station->GetPrizesTimer(), fast, true, 0.0f);
        m_State = BoatBattleState::UsePrizes;
        return;
    case BoatBattleState::UsePrizes:
        if (Line* prizes = m_PrizesLine.Get())
            prizes->RemoveFromLine(customer);
        m_PrizesLine = nullptr;
        GoToExit();
        return;
    case BoatBattleState::MoveToExit:
        m_State = BoatBattleState::Done;
        HandBack();
        return;
    // Neither state is ended by a completion: OnUpdate ends the wait, and Done is final.
    case BoatBattleState::WaitForFreeTicketLine:
    case BoatBattleState::Done:
        return;
    }
}

void BoatBattleBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BoatBattleBehaviour>("BoatBattleBehaviour");
}
