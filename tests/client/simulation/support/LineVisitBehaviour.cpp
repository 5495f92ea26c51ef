/*
 * Walks one customer at a time through a station's queue as a small state machine. Init picks a
 * line and starts the first walk, and each later OnStateComplete call moves the visit one step on,
 * until HandBack ends it. The line is held weakly, so a visit whose line disappears is handed back
 * instead of using a dead pointer.
 */
#include "support/LineVisitBehaviour.h"

#include "simulation/Customer.h"
#include "stations/Line.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Time.h"

namespace ParkTest
{
void LineVisitBehaviour::Init(Station* station, Customer* customer,
                              Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    // Visits are counted before the capacity check, so customers turned away are included.
    ++m_Visits;
    m_ServiceStart = -1.0f;
    m_ServiceEnd = -1.0f;
    m_Payout = 0.0;
    m_TurnedAway = false;
    m_Line = nullptr;

    Line* line = station != nullptr && !station->IsAtCapacity() ? station->GetShortestLine() : nullptr;
    if (line == nullptr)
    {
        m_TurnedAway = true;
        m_State = State::Idle;
        HandBack();
        return;
    }
    m_Line = line;
    if (line->MoveToLineBeforeJoining())
    {
        // Reserves room in the line during the approach walk; the arrival step must release it.
        line->IncrementCustomerMovingToLine();
        m_State = State::WalkToApproach;
        WalkTo(line->GetLineMoveToPosition());
        return;
    }
    Join(line);
}

Line* LineVisitBehaviour::GetLine() const
{
    return m_Line.Get();
}

void LineVisitBehaviour::Join(Line* line)
{
    Customer* customer = GetCustomer();
    line->AddCustomerToLine(customer, [customer] { customer->OnStateComplete(); });
    m_State = State::JoinLine;
    WalkTo(line->GetNextLinePosition());
}

void LineVisitBehaviour::OnStateComplete()
{
    Line* line = m_Line.Get();
    Station* station = GetStation();
    if (line == nullptr || station == nullptr)
    {
        HandBack();
        return;
    }
    switch (m_State)
    {
    case State::WalkToApproach:
        // Released just before joining, so the customer is not counted twice: with four others in
        // line, the load is five before and after.
        line->DecrementCustomerMovingToLine();
        Join(line);
        return;
    case State::JoinLine:
    case State::WaitInLine:
        // A customer behind the head only waits here; the next completion call tests its place
        // again.
        if (!line->IsHeadOfLine(GetCustomer()))
        {
            m_State = State::WaitInLine;
            return;
        }
        m_State = State::Served;
        m_ServiceStart = Engine::Time::GetTime();
        StartActionTimer(station->GetActionTime(), station->HasManagerAssigned(), false, 0.0f);
        return;
    case State::Served:
        m_ServiceEnd = Engine::Time::GetTime();
        m_Payout = BookService();
        // The customer leaves the line only after the booking, so it is still at the head while
        // the service is booked.
        line->PopFrontOfLine();
        m_State = State::Idle;
        HandBack();
        return;
    case State::Idle:
        return;
    }
}

void LineVisitBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<LineVisitBehaviour>("LineVisitBehaviour");
}
} // namespace ParkTest
