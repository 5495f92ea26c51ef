/*
 * Runs one customer's visit to a bowling alley as a state machine. Most steps end in
 * OnStateComplete; the queue can also end through the line's callback, and the wait on a seat ends
 * when the alley wakes the customer. From TakeLane on, two things run side by side: the cycle of
 * fetching a ball, walking to the throw position and throwing, and the clock in OnUpdate that
 * decides whether another round follows. Once a visit is counted, Leave is its one way out, giving
 * back the lane and the count.
 */
#include "stations/BowlingBehaviour.h"

#include "simulation/Customer.h"
#include "stations/BowlingAlley.h"
#include "stations/BowlingLane.h"
#include "stations/Line.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

void BowlingBehaviour::Init(Station* station, Customer* customer, Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(station, customer, behaviourType);
    m_bowlingAlley = GetStation<BowlingAlley>();
    BowlingAlley* alley = m_bowlingAlley.Get();
    m_bowlingLane = nullptr;
    m_bowlingBall = nullptr;
    m_seat = nullptr;
    m_moveToPos = nullptr;
    m_line = nullptr;
    m_Throws = 0;
    m_Counted = false;
    if (alley == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError(
            "BowlingBehaviour was handed a customer for a station that is no bowling alley");
        HandBack();
        return;
    }
    // Counted before the walk begins, so the alley's capacity includes customers on their way.
    // m_Counted records it for Leave; on the error path above it stays false and the count is
    // untouched.
    ++alley->NumberOfCustomers;
    m_Counted = true;
    m_bowlingTimer = 0.0f;
    // Fixed for the whole visit; a later change of the alley's timing does not affect this
    // customer.
    m_bowlingTime = alley->GetBowlingTimer();
    m_state = EBowlingState::MoveToStation;
    WalkTo(alley->GetStationWaypoint());
}

// Called both by the line's callback and by the end of the walk to the line. The first call in
// JoinLine moves the state on, so a second one does nothing and the counter timer is not started
// twice.
void BowlingBehaviour::OnReachedHeadOfLine()
{
    BowlingAlley* alley = m_bowlingAlley.Get();
    if (!IsInControl() || alley == nullptr || m_state != EBowlingState::JoinLine)
        return;
    Customer* customer = GetCustomer();
    if (const Line* line = m_line.Get())
        customer->GetTransform()->SetRotation(line->GetTransform()->GetRotation());
    m_state = EBowlingState::AtCounter;
    StartActionTimer(alley->GetCounterTimer(), alley->HasManagerAssigned(), true, 0.0f);
    customer->DisableAllProps();
}

// The lane is marked occupied at once, as the alley offers any lane without that mark. Registering
// for updates starts the bowling clock, so the walk to the pickup position already uses up bowling
// time. The state is set before the walk because, without a pickup position, the next step runs
// directly and reads it.
void BowlingBehaviour::TakeLane(BowlingLane* lane)
{
    lane->IsOccupied = true;
    lane->ActiveCustomer = GetCustomer();
    m_bowlingLane = lane;
    m_state = EBowlingState::MovingToBallPickupPos;
    m_moveToPos = lane->GetBallPickupPosition();
    RegisterUpdate();
    if (Engine::Transform* pickup = lane->GetBallPickupPosition())
        WalkTo(pickup->GetPosition());
    else
        OnStateComplete();
}

void BowlingBehaviour::Leave(bool book)
{
    DeregisterUpdate();
    BowlingAlley* alley = m_bowlingAlley.Get();
    if (BowlingLane* lane = m_bowlingLane.Get())
    {
        // The mark is cleared before OnLaneOpened, since the customer woken there looks for an
        // unoccupied lane and would otherwise not find this one.
        lane->IsOccupied = false;
        lane->ActiveCustomer = nullptr;
        lane->UpdateRadialFill(0.0f, false);
        m_bowlingLane = nullptr;
        if (alley != nullptr)
            alley->OnLaneOpened();
    }
    if (book)
        BookService();
    // Only a counted visit is taken off, and clearing the flag keeps a repeated call from lowering
    // the number twice.
    if (alley != nullptr && m_Counted)
        --alley->NumberOfCustomers;
    m_Counted = false;
    HandBack();
}

void BowlingBehaviour::OnStateComplete()
{
    BowlingAlley* alley = m_bowlingAlley.Get();
    if (!IsInControl() || alley == nullptr)
        return;
    Customer* customer = GetCustomer();
    Engine::Transform* transform = customer->GetTransform();
    switch (m_state)
    {
    case EBowlingState::MoveToStation:
    {
        Line* line = alley->GetShortestLine();
        if (line == nullptr)
        {
            Engine::Debug::LogError(alley->GetName() + ": the bowling alley has no counter line");
            Leave(false);
            return;
        }
        // The line keeps the callback for as long as the customer queues, so it holds a weak
        // reference and does nothing if this behaviour is gone by then.
        Engine::WeakRef<BowlingBehaviour> self(this);
        line->AddCustomerToLine(customer,
                                [self]
                                {
                                    if (BowlingBehaviour* behaviour = self.Get())
                                        behaviour->OnReachedHeadOfLine();
                                });
        m_line = line;
        // Set after joining the line: a callback fired from within AddCustomerToLine still finds
        // MoveToStation and is ignored. The JoinLine step then catches that customer by asking for
        // the head of the line on arrival.
        m_state = EBowlingState::JoinLine;
        WalkTo(line->GetNextLinePosition());
        return;
    }
    case EBowlingState::JoinLine:
        if (const Line* line = m_line.Get(); line != nullptr && line->IsHeadOfLine(customer))
            OnReachedHeadOfLine();
        return;
    case EBowlingState::AtCounter:
    {
        // Relies on this customer being at the front, which is how it came to be served. The
        // counter is freed before a lane or seat is sought, so the queue moves on whatever happens
        // next.
        if (Line* line = m_line.Get())
            line->PopFrontOfLine();
        m_line = nullptr;
        if (BowlingLane* lane = alley->GetAvailableBowlingLane())
        {
            TakeLane(lane);
            return;
        }
        if (Line* seat = alley->GetAvailableSeat())
        {
            // Joining reserves the seat during the walk. No callback is needed, because the end of
            // the walk drives the next step.
            seat->AddCustomerToLine(customer, nullptr);
            m_seat = seat;
            m_moveToPos = seat->GetTransform();
            m_state = EBowlingState::MovingToSeat;
            WalkTo(seat->GetTransform()->GetPosition());
            return;
        }
        // Served at the counter but with nowhere to bowl or wait: the service it had is booked, so
        // that no served customer goes unpaid.
        Leave(true);
        return;
    }
    case EBowlingState::MovingToSeat:
    {
        Line* seat = m_seat.Get();
        customer->Sit(seat);
        if (seat != nullptr)
            transform->SetRotation(seat->GetTransform()->GetRotation());
        // The customer joins the waiting list only once seated, so the alley cannot wake one still
        // walking; turns therefore follow arrival at the seats, not the order of leaving the
        // counter.
        alley->AddCustomerToWaitingList(customer);
        m_state = EBowlingState::WaitingForLane;
        return;
    }
    case EBowlingState::WaitingForLane:
    {
        BowlingLane* lane = alley->GetAvailableBowlingLane();
        if (lane == nullptr)
        {
            // Woken without a free lane: it keeps its seat and its turn.
            alley->AddCustomerToWaitingList(customer);
            return;
        }
        // The seat is given up before the lane is taken, which opens it to the next customer
        // leaving the counter.
        if (Line* seat = m_seat.Get())
            seat->RemoveFromLine(customer);
        m_seat = nullptr;
        customer->Stand();
        TakeLane(lane);
        return;
    }
    case EBowlingState::MovingToBallPickupPos:
    {
        BowlingLane* lane = m_bowlingLane.Get();
        if (lane == nullptr)
        {
            // The lane has vanished, but the counter service was given, so the visit is still
            // booked.
            Leave(true);
            return;
        }
        if (Engine::Transform* pickup = lane->GetBallPickupPosition())
            transform->SetRotation(pickup->GetRotation());
        Engine::GameObject* ball = alley->GetBowlingBall();
        if (ball == nullptr)
        {
            // No ball to throw: the customer's bowling ends here; it is booked for its visit.
            Leave(true);
            return;
        }
        // Changed before the direct OnStateComplete call below; otherwise that call would enter
        // the pickup step again and take another ball.
        m_state = EBowlingState::MovingToThrowPos;
        m_bowlingBall = ball;
        customer->AttachObject(ball, HumanModel::EArms::None);
        m_moveToPos = lane->GetThrowPosition();
        if (Engine::Transform* throwPosition = lane->GetThrowPosition())
            WalkTo(throwPosition->GetPosition());
        else
            OnStateComplete();
        return;
    }
    case EBowlingState::MovingToThrowPos:
    {
        BowlingLane* lane = m_bowlingLane.Get();
        if (lane == nullptr)
        {
            // The ball left the pool at pickup, so this early exit has to return it. If the ball
            // itself was destroyed, the call receives null and does nothing.
            alley->ReturnBowlingBall(m_bowlingBall.Get());
            m_bowlingBall = nullptr;
            Leave(true);
            return;
        }
        if (Engine::Transform* throwPosition = lane->GetThrowPosition())
            transform->SetRotation(throwPosition->GetRotation());
        m_state = EBowlingState::Bowling;
        customer->DisableAllProps();
        // The ball is read before the reference is cleared, then passed to the lane; from here on
        // this behaviour no longer tracks it.
        Engine::GameObject* ball = m_bowlingBall.Get();
        m_bowlingBall = nullptr;
        ++m_Throws;
        lane->PlayBowlingSimulation(ball);
        return;
    }
    case EBowlingState::Bowling:
    {
        // With 5 seconds of bowling and throws ending at 3 and 6 seconds, the first leads to
        // another round and the second to leaving, as the clock stopped just past 5. A bowling
        // time of zero still gives one throw. If the lane is gone, the pickup step runs directly
        // and ends the visit booked.
        if (m_bowlingTime > m_bowlingTimer)
        {
            BowlingLane* lane = m_bowlingLane.Get();
            m_state = EBowlingState::MovingToBallPickupPos;
            if (Engine::Transform* pickup = lane != nullptr ? lane->GetBallPickupPosition() : nullptr)
                WalkTo(pickup->GetPosition());
            else
                OnStateComplete();
            return;
        }
        Leave(true);
        return;
    }
    }
}

void BowlingBehaviour::OnUpdate()
{
    BowlingLane* lane = m_bowlingLane.Get();
    BowlingAlley* alley = m_bowlingAlley.Get();
    // Also keeps the clock still once it has run out, leaving the visit itself to end with the
    // throw in progress.
    if (!IsInControl() || lane == nullptr || alley == nullptr || m_bowlingTimer >= m_bowlingTime)
        return;
    m_bowlingTimer += Engine::Time::GetDeltaTime();
    if (lane->GetActiveCustomer() == GetCustomer() && m_bowlingTime > 0.0f)
        lane->UpdateRadialFill(m_bowlingTimer / m_bowlingTime, alley->HasManagerAssigned());
    // The last tick can overshoot, say 5.01 of 5 seconds, so the fill is reset here and updates
    // stop. The customer stays on the lane until its throw is over.
    if (m_bowlingTimer >= m_bowlingTime)
    {
        DeregisterUpdate();
        lane->UpdateRadialFill(0.0f, false);
    }
}

void BowlingBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BowlingBehaviour>("BowlingBehaviour");
}

// Null until a lane is taken and again after Leave.
BowlingLane* BowlingBehaviour::GetLane() const
{
    return m_bowlingLane.Get();
}
