/*
 * Drives one customer through a bar visit as a state machine with two inputs. Ticks in OnUpdate
 * look for a freed stool or counter place and run the wave, while OnStateComplete moves the state
 * on when a walk or a timer ends. ServeCustomer comes from outside and starts the timer that leads
 * out of the two serving states. Stools, counter places and waiting places are claimed before the
 * walk to them begins, so whatever ends a stage must also give back its line entry and its
 * waypoint flag.
 */
#include "stations/BarBehaviour.h"

#include "simulation/Customer.h"
#include "stations/Bar.h"
#include "stations/BarLine.h"
#include "stations/Line.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <limits>

// Tries a stool, a counter place and a waiting place in that order and claims the first one free.
// The base Init has to run first, because the helpers called from here fetch the customer through
// GetCustomer().
void BarBehaviour::Init(Station* bar, Customer* customer, Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(bar, customer, behaviourType);
    m_bar = dynamic_cast<Bar*>(bar);
    m_hasBeenServed = false;
    m_seat = nullptr;
    m_currentWaypoint = nullptr;
    Bar* theBar = m_bar.Get();
    if (theBar == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError("BarBehaviour was handed a customer for a station that is no bar");
        HandBack();
        return;
    }
    m_barInteractionLine = theBar->GetInteractionLine();
    m_barWaitingLine = theBar->GetWaitingLine();
    m_waveTimer = Engine::Random::Range(0.5f, 1.0f);

    if (Line* stool = theBar->GetAvailableBarCounterSeat())
    {
        TakeStool(stool);
        return;
    }
    if (Waypoint* place = theBar->GetAvailableStandingAtBarWaypoint())
    {
        TakeCounterPlace(place);
        return;
    }
    BarLine* waiting = m_barWaitingLine.Get();
    Waypoint* waitPlace = waiting != nullptr ? waiting->GetAvailableWaypoint() : nullptr;
    if (waitPlace == nullptr)
    {
        // No stool, no counter place, no waiting place: the customer passes the bar by, unbooked.
        HandBack();
        return;
    }
    // Flag and line entry are both set before the walk starts, so another customer arriving
    // meanwhile is not offered the same place.
    m_currentWaypoint = waitPlace;
    waitPlace->SetIsOccupied(true);
    waiting->AddCustomerToLine(customer, {});
    m_state = EBarState::MovingToWaitWaypoint;
    WalkTo(waitPlace->GetTransform()->GetPosition());
    // A waiting customer gets no message when a place frees up; it finds out by asking the bar on
    // each tick.
    RegisterUpdate();
}

// Joining the stool's line is what claims it, since the bar's search reserves nothing. The state
// then changes on arrival and by timers, so this path needs no ticks.
void BarBehaviour::TakeStool(Line* stool)
{
    m_seat = stool;
    stool->AddCustomerToLine(GetCustomer(), {});
    m_state = EBarState::MovingToBarCounterSeat;
    WalkTo(stool->GetNextLinePosition());
}

void BarBehaviour::TakeCounterPlace(Waypoint* place)
{
    Bar* bar = m_bar.Get();
    Customer* customer = GetCustomer();
    // The table seat it will drink at is held from now on, so the counter never serves a customer
    // with nowhere to go (the place was only offered while a seat was free).
    Line* table = bar->GetAvailableTableSeat();
    if (table == nullptr)
    {
        HandBack();
        return;
    }
    m_seat = table;
    table->AddCustomerToLine(customer, {});
    m_currentWaypoint = place;
    place->SetIsOccupied(true);
    if (BarLine* counter = m_barInteractionLine.Get())
        counter->AddCustomerToLine(customer, {});
    m_state = EBarState::MovingToBar;
    WalkTo(place->GetTransform()->GetPosition());
    // Ticks run the wave while it stands at the counter.
    RegisterUpdate();
}

// Has to run before TakeCounterPlace, which overwrites m_currentWaypoint: in the other order the
// waiting place would keep its occupied flag and the newly taken counter place would be released.
void BarBehaviour::LeaveWaitingPlace()
{
    if (BarLine* waiting = m_barWaitingLine.Get())
        waiting->RemoveFromLine(GetCustomer());
    ReleaseWaypoint();
}

void BarBehaviour::ReleaseWaypoint()
{
    if (Waypoint* waypoint = m_currentWaypoint.Get())
        waypoint->SetIsOccupied(false);
    m_currentWaypoint = nullptr;
}

// Copies the target's rotation rather than turning toward its position, so the way a waypoint or
// seat is rotated in the scene decides where the customer looks.
void BarBehaviour::FaceTransformOf(const Engine::Component* target)
{
    Customer* customer = GetCustomer();
    if (customer != nullptr && target != nullptr)
        customer->GetTransform()->SetRotation(target->GetTransform()->GetRotation());
}

void BarBehaviour::OnUpdate()
{
    if (!IsInControl())
        return;
    Bar* bar = m_bar.Get();
    if (bar == nullptr)
        return;
    switch (m_state)
    {
    // Both states search, so a customer still walking to the waiting area can be redirected to a
    // stool or the counter without arriving there first.
    case EBarState::MovingToWaitWaypoint:
    case EBarState::WaitingForBar:
        if (Line* stool = bar->GetAvailableBarCounterSeat())
        {
            LeaveWaitingPlace();
            TakeStool(stool);
            // On a stool there is nothing left to poll. The counter branch below stays registered
            // for the wave.
            DeregisterUpdate();
        }
        else if (Waypoint* place = bar->GetAvailableStandingAtBarWaypoint())
        {
            LeaveWaitingPlace();
            TakeCounterPlace(place);
        }
        break;
    case EBarState::AtBar:
        // The delay drawn in Init runs down in this state alone: a draw of 0.7 means a wave 0.7 s
        // after reaching the counter, however long the walk or the wait took.
        m_waveTimer -= Engine::Time::GetDeltaTime();
        if (m_waveTimer <= 0.0f && !m_hasBeenServed)
        {
            // Infinity minus any frame time is still infinity, so the timer cannot run out again
            // and the wave plays once.
            m_waveTimer = std::numeric_limits<float>::infinity();
            GetCustomer()->PlayWaveAnim(true);
        }
        break;
    case EBarState::MovingToBar:
    case EBarState::MovingToTable:
    case EBarState::AtTable:
    case EBarState::MovingToBarCounterSeat:
    case EBarState::WaitingToBeServedAtBarCounterSeat:
    case EBarState::AtBarCounterSeat:
        break;
    }
}

bool BarBehaviour::CanBeServed() const
{
    return IsInControl() && !m_hasBeenServed &&
           (m_state == EBarState::AtBar || m_state == EBarState::WaitingToBeServedAtBarCounterSeat);
}

// Starts the bar stage but leaves m_state alone; the end of the timer moves it on through
// OnStateComplete. With an action time of 10 and a split ratio of 0.3 this stage lasts 7 s and the
// drinking 3 s.
void BarBehaviour::ServeCustomer()
{
    Bar* bar = m_bar.Get();
    Customer* customer = GetCustomer();
    if (!CanBeServed() || bar == nullptr)
        return;
    // From here on CanBeServed is false although the state has not changed, which keeps a second
    // bartender from choosing the same customer.
    m_hasBeenServed = true;
    // Customers on stools were never added to the counter's count, so they must not be taken off
    // it.
    if (m_state == EBarState::AtBar)
        if (BarLine* counter = m_barInteractionLine.Get())
            counter->DecrementCustomersWaitingToBeServed();
    StartActionTimer(bar->GetBarTimer(), bar->HasManagerAssigned(), true, 0.0f);
    customer->PlayWaveAnim(false);
}

void BarBehaviour::StartDrinking()
{
    const Bar* bar = m_bar.Get();
    if (bar != nullptr)
        StartActionTimer(bar->GetTableTimer(), bar->HasManagerAssigned(), true, 0.0f);
}

// Advances the visit by one step, with the current state telling which walk or timer has just
// ended. Counter visits run MovingToBar, AtBar, MovingToTable, AtTable; stool visits run
// MovingToBarCounterSeat, WaitingToBeServedAtBarCounterSeat, AtBarCounterSeat. Both end in Finish.
void BarBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    Bar* bar = m_bar.Get();
    if (customer == nullptr || bar == nullptr)
        return;
    switch (m_state)
    {
    case EBarState::MovingToWaitWaypoint:
        FaceTransformOf(m_currentWaypoint.Get());
        m_state = EBarState::WaitingForBar;
        return;
    case EBarState::WaitingForBar:
        // Nothing is asked of a waiting customer; a stray completion changes nothing.
        return;
    case EBarState::MovingToBar:
        FaceTransformOf(m_currentWaypoint.Get());
        // Counted on arrival and not when the place was claimed, so bartenders do not react to
        // somebody still walking up. ServeCustomer takes the count back.
        if (BarLine* counter = m_barInteractionLine.Get())
            counter->IncrementCustomersWaitingToBeServed();
        m_state = EBarState::AtBar;
        return;
    case EBarState::AtBar:
    {
        // The bar stage is over: the counter place is given up before the walk to the table, so
        // the next customer can claim it while this one is still on its way.
        if (BarLine* counter = m_barInteractionLine.Get())
            counter->RemoveFromLine(customer);
        ReleaseWaypoint();
        DeregisterUpdate();
        Line* table = m_seat.Get();
        if (table == nullptr)
        {
            Engine::Debug::LogWarning(customer->GetName() + " lost its table seat at " + bar->StationID() +
                                      "; it leaves unbooked");
            HandBack();
            return;
        }
        m_state = EBarState::MovingToTable;
        // The customer has been in this line since TakeCounterPlace, so it walks to the line's
        // first place, index 0, and does not join again.
        WalkTo(table->GetLinePosition(0));
        return;
    }
    case EBarState::MovingToTable:
        // If the seat is gone by now, sitting down is skipped but the drinking stage still runs,
        // so the visit reaches its booking.
        if (Line* table = m_seat.Get())
        {
            customer->Sit(table);
            customer->RotateArms(table->GetArmRotation(), false);
            FaceTransformOf(table);
        }
        m_state = EBarState::AtTable;
        StartDrinking();
        return;
    case EBarState::MovingToBarCounterSeat:
        if (Line* stool = m_seat.Get())
        {
            customer->Sit(stool);
            customer->RotateArms(stool->GetArmRotation(), false);
            FaceTransformOf(stool);
        }
        m_state = EBarState::WaitingToBeServedAtBarCounterSeat;
        return;
    // Reached when the bar stage's timer ends. The customer keeps this state while it is being
    // served, and m_hasBeenServed tells the two phases apart.
    case EBarState::WaitingToBeServedAtBarCounterSeat:
        m_state = EBarState::AtBarCounterSeat;
        StartDrinking();
        return;
    case EBarState::AtTable:
    case EBarState::AtBarCounterSeat:
        Finish();
        return;
    }
}

// Ends a completed visit. The seat is freed and the pose reset while the customer is still held
// here; booking comes next and handing back last. The early exits elsewhere call HandBack directly
// and so book nothing.
void BarBehaviour::Finish()
{
    Customer* customer = GetCustomer();
    if (Line* seat = m_seat.Get())
        seat->RemoveFromLine(customer);
    m_seat = nullptr;
    customer->Stand();
    customer->RotateArms(0.0f, false);
    if (BarLine* waiting = m_barWaitingLine.Get())
        waiting->RemoveFromLine(customer);
    BookService();
    HandBack();
}

Line* BarBehaviour::GetSeat() const
{
    return m_seat.Get();
}

Waypoint* BarBehaviour::GetCurrentWaypoint() const
{
    return m_currentWaypoint.Get();
}

void BarBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<BarBehaviour>("BarBehaviour");
}
