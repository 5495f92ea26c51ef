/*
 * Takes one customer through a theater visit: up an escalator if needed, to the door, into a seat
 * or the queue, through the film and out along the exit path. OnStateComplete reads m_state as the
 * leg just finished and starts the next, so m_state is set before WalkTo: a walk may end at once
 * and call back from inside it. The theater calls the customer on when a film or cleaning ends,
 * and the line calls OnReachedHeadOfLine. Init starts a normal visit, while RepopulateTheater
 * places the customer directly.
 */
#include "stations/TheaterBehaviour.h"

#include "simulation/Customer.h"
#include "simulation/SimManager.h"
#include "stations/Line.h"
#include "stations/Theater.h"
#include "stations/Waypoint.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

#include <string>

namespace
{
// AreaMask looks these up by name, so they have to match the area names of the navigation mesh.
const char* const ESCALATOR_UP = "EscalatorUp";
const char* const ESCALATOR_DOWN = "EscalatorDown";
const char* const WALKABLE_PRE_MOVIE = "WalkablePreMovie";
// Speed on an escalator whose booth reports none.
constexpr float FALLBACK_ESCALATOR_SPEED = 2.0f;

// Does nothing when either side is null, so callers can pass the result of a weak reference
// unchecked.
void FaceRotationOf(Customer* customer, const Engine::Component* target)
{
    if (customer != nullptr && target != nullptr)
        customer->GetTransform()->SetRotation(target->GetTransform()->GetRotation());
}
} // namespace

// Turns an area's index into its bit of an agent mask: index 3 gives 1 << 3 = 8. An unknown area
// gives 0, a mask with no bit to add or remove.
int TheaterBehaviour::AreaMask(const char* areaName)
{
    const int area = Engine::Navigation::NavMesh::GetAreaFromName(areaName);
    if (area < 0)
    {
        // Reported once a process: every theater-goer asks.
        static bool reported = false;
        if (!reported)
            Engine::Debug::LogWarning(std::string("The navigation mesh has no area \"") + areaName +
                                      "\"; theater-goers keep their area mask");
        reported = true;
        return 0;
    }
    return 1 << (area & 31);
}

Theater* TheaterBehaviour::GetTheater() const
{
    return m_theater.Get();
}

Line* TheaterBehaviour::GetSeat() const
{
    return m_theaterSeat.Get();
}

Line* TheaterBehaviour::GetTheaterLine() const
{
    return m_theaterLine.Get();
}

void TheaterBehaviour::SetCustomerLine(Line* line)
{
    if (Customer* customer = GetCustomer())
        customer->SetLine(line);
}

// Clears what an earlier visit left behind before anything can call back. A station that is no
// theater ends the visit at once through FinishVisit, so the customer is not left standing without
// a goal.
void TheaterBehaviour::Init(Station* theater, Customer* customer, Station::StationBehaviourType behaviourType)
{
    StationBehaviour::Init(theater, customer, behaviourType);
    m_theater = dynamic_cast<Theater*>(theater);
    m_theaterSeat = nullptr;
    m_theaterLine = nullptr;
    m_theaterExitIndex = 0;
    m_theaterExitPath.clear();
    m_escalatorWaypointData = {};
    m_waitingForBottom = false;
    if (customer == nullptr)
        return;
    if (m_theater.Get() == nullptr)
    {
        Engine::Debug::LogError("TheaterBehaviour was handed " + customer->GetName() +
                                " for a station that is no theater; it skips the film");
        FinishVisit();
        return;
    }
    // The exit path is drawn before the first walk: a walk may end at once.
    SimManager* sim = SimManager::Instance();
    if (sim != nullptr)
        for (Waypoint* waypoint : sim->GetTheaterExitPath())
            m_theaterExitPath.emplace_back(waypoint);

    if (sim != nullptr && sim->AreTheatersOnSecondFloor())
    {
        // Copied for the whole visit; its waypoints are read again through weak references at each
        // step of the ride, so each step has its own answer to a waypoint that is gone.
        m_escalatorWaypointData = sim->GetEscalatorWaypointData();
        if (Waypoint* entry = m_escalatorWaypointData.escalatorBaseWaypoint.Get())
        {
            m_state = ETheaterState::WaitingForEscalator;
            WalkTo(entry);
            return;
        }
        Engine::Debug::LogError("The theaters are upstairs but the ticket booth hands out no escalator; " +
                                customer->GetName() + " walks to its theater directly");
    }
    m_state = ETheaterState::WalkToTheater;
    WalkToTheaterWaypoint();
}

void TheaterBehaviour::WalkToTheaterWaypoint()
{
    Theater* theater = m_theater.Get();
    if (theater == nullptr)
        return;
    if (Waypoint* waypoint = theater->GetStationWaypoint())
        WalkTo(waypoint);
    else
        WalkTo(theater->GetTransform()->GetPosition(), 3.0f);
}

// Ends the current leg and starts the next one. It is called for finished walks, by the theater
// for a film or cleaning that ended, and by this class itself when a step has nothing to walk to.
// Calls that come after the behaviour has lost control are ignored.
void TheaterBehaviour::OnStateComplete()
{
    Customer* customer = GetCustomer();
    if (!IsInControl() || customer == nullptr)
        return;
    Theater* theater = m_theater.Get();
    if (theater == nullptr)
    {
        // The theater went away with its map part: the film is off.
        SetCustomerLine(nullptr);
        FinishVisit();
        return;
    }
    switch (m_state)
    {
    case ETheaterState::WalkToTheater:
    {
        customer->SetStopOverride(0.0f);
        const auto& pauseSim = SimManager::GetServices().PauseSim;
        const Theater::TheaterState phase = theater->GetTheaterState();
        Line* seat = nullptr;
        // PauseSim may be unset, so it is tested before it is called. A paused simulation, a
        // running film or a dirty hall sends the customer to the queue even when seats are free.
        // FindSeat already puts the customer on the seat, so it is asked only when the seat will
        // be used.
        if (!(pauseSim && pauseSim()) && (phase == Theater::TheaterState::WaitingForPeople ||
                                          phase == Theater::TheaterState::WaitingToStart))
            seat = theater->FindSeat(customer);
        if (seat != nullptr)
            TakeSeat(seat);
        else
            Queue();
        return;
    }
    case ETheaterState::JoinLine:
        m_state = ETheaterState::WaitForCleanTheater;
        FaceRotationOf(customer, m_theaterLine.Get());
        return;
    case ETheaterState::WaitForCleanTheater:
    {
        Line* line = m_theaterLine.Get();
        // The rest of the queue stays put: only the head may take a seat, because PopFrontOfLine
        // below removes whoever is in front.
        if (line == nullptr || !line->IsHeadOfLine(customer))
            return;
        if (Line* seat = theater->FindSeat(customer))
        {
            // Forgotten before the pop, so that a call from the line during the pop finds no line
            // in OnReachedHeadOfLine and cannot claim a second seat.
            m_theaterLine = nullptr;
            line->PopFrontOfLine();
            TakeSeat(seat);
        }
        return;
    }
    case ETheaterState::FindSeat:
    {
        Line* seat = m_theaterSeat.Get();
        m_state = ETheaterState::WaitForFilmToComplete;
        FaceRotationOf(customer, seat);
        customer->Sit(seat);
        // This is what moves the theater from WaitingForPeople to WaitingToStart on its next tick.
        theater->ArePeopleInTheater = true;
        if (theater->Is3D())
            customer->Set3DGlassesActive(true);
        customer->RotateArms(seat != nullptr ? seat->GetArmRotation() : 0.0f, false);
        customer->UpdateEmojiTriggerTimer();
        return;
    }
    case ETheaterState::WaitForFilmToComplete:
    {
        m_state = ETheaterState::LeaveTheater;
        // Frees the seat for FindSeat, which offers only seats with nobody in them or on the way.
        if (Line* seat = m_theaterSeat.Get())
            seat->PopFrontOfLine();
        m_theaterSeat = nullptr;
        SetCustomerLine(nullptr);
        customer->DisableAllProps();
        customer->Stand();
        customer->RotateArms(0.0f, false);
        customer->Set3DGlassesActive(false);
        customer->SetStopOverride(2.0f);
        customer->RemoveAgentMask(AreaMask(WALKABLE_PRE_MOVIE));
        customer->UpdateAgentSpeed();
        m_theaterExitIndex = 0;
        if (m_theaterExitPath.empty())
        {
            WalkToTheaterWaypoint();
            return;
        }
        // The index names the next point to walk to, not the current one. It is set before the
        // walk starts, because a walk that ends at once comes back to LeaveTheater and reads it.
        m_theaterExitIndex = 1;
        WalkToExit(0);
        return;
    }
    case ETheaterState::LeaveTheater:
    {
        const int count = static_cast<int>(m_theaterExitPath.size());
        // At each exit point reached, the customer leaves with a chance of 1 in 4, and at the last
        // one for certain. On a path of 3 points, 3/4 of the customers go on from the first point
        // and 9/16 reach the third. Index 0 means that no point has been reached, as after a
        // failed RetryLeaveTheater, so no draw is made and the walk starts at the first point. An
        // empty path ends the visit here, as 0 >= 0.
        if (m_theaterExitIndex >= count || (m_theaterExitIndex > 0 && Engine::Random::Range(0, 4) == 0))
        {
            ++m_theaterExitIndex;
            FinishVisit();
            customer->SetStopOverride(1.0f);
            return;
        }
        const auto next = static_cast<std::size_t>(m_theaterExitIndex);
        customer->SetStopOverride(1.0f);
        ++m_theaterExitIndex;
        WalkToExit(next);
        return;
    }
    case ETheaterState::WaitingForEscalator:
    {
        FaceRotationOf(customer, m_escalatorWaypointData.escalatorBaseWaypoint.Get());
        customer->AddAgentMask(AreaMask(ESCALATOR_UP));
        Waypoint* bottom = m_escalatorWaypointData.lowerEscalatorWaypoint.Get();
        if (bottom != nullptr && bottom->IsOccupied())
        {
            // Registers for updates only while the bottom step is taken; OnUpdate polls until it
            // is free and then steps on.
            m_waitingForBottom = true;
            RegisterUpdate();
            return;
        }
        StepOnEscalator(bottom);
        return;
    }
    case ETheaterState::MovingToEscalatorStairs:
    {
        // Frees the bottom step as soon as this customer starts to ride, so the next one waiting
        // at the base can follow.
        if (Waypoint* bottom = m_escalatorWaypointData.lowerEscalatorWaypoint.Get())
            bottom->SetIsOccupied(false);
        const float speed = m_escalatorWaypointData.escalatorSpeed > 0.0f
                                ? m_escalatorWaypointData.escalatorSpeed
                                : FALLBACK_ESCALATOR_SPEED;
        // The customer is carried by its own walk to the top at the escalator's speed, with the
        // walking animation off so that it appears to stand.
        customer->SetAgentSpeed(speed);
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("Walking", false);
        m_state = ETheaterState::MovingUpEscalator;
        if (Waypoint* top = m_escalatorWaypointData.upperEscalatorWaypoint.Get())
        {
            WalkTo(top);
            return;
        }
        // No top to ride to: the ride is over where the customer stands.
        OnStateComplete();
        return;
    }
    case ETheaterState::MovingUpEscalator:
        // Undoes the ride's speed and animation. The upward area is closed again and the downward
        // one opened, so that later paths can lead down but not back up this way.
        customer->ResetAgentSpeed();
        if (Engine::Animator* animator = customer->GetAnimator())
            animator->SetBool("Walking", true);
        customer->RemoveAgentMask(AreaMask(ESCALATOR_UP));
        customer->AddAgentMask(AreaMask(ESCALATOR_DOWN));
        m_state = ETheaterState::WalkToTheater;
        WalkToTheaterWaypoint();
        return;
    }
}

// Expects a seat from FindSeat, which has already added the customer to it.
void TheaterBehaviour::TakeSeat(Line* seat)
{
    m_state = ETheaterState::FindSeat;
    m_theaterSeat = seat;
    SetCustomerLine(seat);
    WalkTo(seat->GetNextLinePosition());
}

// The state is set before the customer is added, but m_theaterLine only after it, so a call from
// the line while it is still adding the customer returns early in OnReachedHeadOfLine.
void TheaterBehaviour::Queue()
{
    Theater* theater = m_theater.Get();
    Customer* customer = GetCustomer();
    m_state = ETheaterState::JoinLine;
    Line* line = theater->AddPersonToLine(customer, [this] { OnReachedHeadOfLine(); });
    if (line == nullptr)
    {
        // A theater without a line cannot hold a customer that finds no seat: it gives up its ticket.
        Engine::Debug::LogError(theater->StationID() + " has no line for " + customer->GetName() +
                                ", who finds no seat; it leaves without the film");
        theater->RemoveTicketHolder(customer);
        FinishVisit();
        return;
    }
    // Kept so that the later steps ask the very line that lists the customer.
    m_theaterLine = line;
    SetCustomerLine(line);
    WalkTo(line->GetNextLinePosition());
}

// Seats the head of the line even if it is still walking to its slot: TakeSeat then gives it the
// seat as its new goal. Without a free seat it stays in the line.
void TheaterBehaviour::OnReachedHeadOfLine()
{
    Customer* customer = GetCustomer();
    Theater* theater = m_theater.Get();
    Line* line = m_theaterLine.Get();
    // The line calls whoever it lists; a visit that moved on meanwhile has no say.
    if (!IsInControl() || customer == nullptr || theater == nullptr || line == nullptr ||
        (m_state != ETheaterState::JoinLine && m_state != ETheaterState::WaitForCleanTheater))
        return;
    if (Line* seat = theater->FindSeat(customer))
    {
        m_theaterLine = nullptr;
        line->PopFrontOfLine();
        TakeSeat(seat);
        return;
    }
    // Moved up while still walking in, the head stands in its slot now: it waits for the clean
    // theater like the others (and answers the next cleaning's call).
    if (m_state == ETheaterState::JoinLine)
    {
        m_state = ETheaterState::WaitForCleanTheater;
        FaceRotationOf(customer, line);
    }
}

// Covers an index past the end as well as a waypoint that no longer exists; both end the visit.
void TheaterBehaviour::WalkToExit(std::size_t index)
{
    Waypoint* waypoint = index < m_theaterExitPath.size() ? m_theaterExitPath[index].Get() : nullptr;
    if (waypoint == nullptr)
    {
        // A point of the path is gone: the customer leaves from where it is.
        FinishVisit();
        return;
    }
    WalkTo(waypoint);
}

// Marks the bottom step as occupied before walking to it, so another customer arriving at the base
// meanwhile waits. OnStateComplete clears the mark once the step is reached.
void TheaterBehaviour::StepOnEscalator(Waypoint* bottom)
{
    m_state = ETheaterState::MovingToEscalatorStairs;
    if (bottom == nullptr)
    {
        // No bottom to step on: straight on to the ride.
        OnStateComplete();
        return;
    }
    bottom->SetIsOccupied(true);
    WalkTo(bottom);
}

void TheaterBehaviour::OnUpdate()
{
    if (!IsInControl() || !m_waitingForBottom)
        return;
    Waypoint* bottom = m_escalatorWaypointData.lowerEscalatorWaypoint.Get();
    // A bottom waypoint that has vanished ends the wait too; StepOnEscalator then goes straight on
    // to the ride.
    if (bottom != nullptr && bottom->IsOccupied())
        return;
    // The wait is closed before stepping on, because StepOnEscalator can run through further
    // states before it returns.
    m_waitingForBottom = false;
    DeregisterUpdate();
    StepOnEscalator(bottom);
}

// Puts a leaving customer back at the start of the exit path by warping it and then reporting the
// walk as done. If the warp fails, the index stays 0 and the next OnStateComplete walks to the
// first point instead.
void TheaterBehaviour::RetryLeaveTheater()
{
    Customer* customer = GetCustomer();
    if (!IsInControl() || customer == nullptr || m_state != ETheaterState::LeaveTheater)
        return;
    m_theaterExitIndex = 0;
    if (m_theaterExitPath.empty())
    {
        // No exit path: back to the theater's own waypoint, where the visit ends.
        const Theater* theater = m_theater.Get();
        const Waypoint* waypoint = theater != nullptr ? theater->GetStationWaypoint() : nullptr;
        if (waypoint != nullptr && customer->Warp(waypoint->GetTransform()->GetPosition(), 1.5f))
            OnStateComplete();
        return;
    }
    const Waypoint* first = m_theaterExitPath.front().Get();
    if (first == nullptr || !customer->Warp(first->GetTransform()->GetPosition(), 1.5f))
        return;
    // The warp stands in for the walk to the first point, so the next one is at index 1, as after
    // a normal arrival.
    m_theaterExitIndex = 1;
    OnStateComplete();
}

// Restores a customer straight into a seat, or into the line when no seat is free, and returns
// false when neither works. Each failure takes the customer out of the line it was added to and
// hands it back, so no seat or slot stays blocked by someone who is not there.
bool TheaterBehaviour::RepopulateTheater(Station* station, Customer* customer)
{
    auto* theater = dynamic_cast<Theater*>(station);
    if (theater == nullptr || customer == nullptr)
    {
        Engine::Debug::LogError("Customer failed to repopulate theater : no theater");
        return false;
    }
    // The visit is taken over as a hand-over would, so that the theater's calls reach it.
    StationBehaviour::Init(theater, customer, Station::StationBehaviourType::HeadToStation);
    m_theater = theater;
    m_theaterSeat = nullptr;
    m_theaterLine = nullptr;
    m_theaterExitIndex = 0;
    m_theaterExitPath.clear();
    m_escalatorWaypointData = {};
    m_waitingForBottom = false;
    // The ride up, which normally opens this area, is left out, so the way down is opened here.
    customer->AddAgentMask(AreaMask(ESCALATOR_DOWN));
    if (SimManager* sim = SimManager::Instance())
        for (Waypoint* waypoint : sim->GetTheaterExitPath())
            m_theaterExitPath.emplace_back(waypoint);

    if (Line* seat = theater->FindSeat(customer))
    {
        m_theaterSeat = seat;
        if (customer->TryWarp(seat->GetNextLinePosition(), 1.0f))
        {
            SetCustomerLine(seat);
            FaceRotationOf(customer, seat);
            customer->Sit(seat);
            m_state = ETheaterState::WaitForFilmToComplete;
            // Theater::Repopulate reads this flag to decide whether a film resumes.
            theater->ArePeopleInTheater = true;
            return true;
        }
        seat->RemoveFromLine(customer);
        m_theaterSeat = nullptr;
        Engine::Debug::LogError("Customer failed to repopulate theater : warp to seat failed");
        HandBack();
        return false;
    }

    // The customer stands in the slot of the line that lists it (the shortest line is drawn once: a
    // second draw among equal lines could name another).
    Line* line = theater->AddPersonToLine(customer, [this] { OnStateComplete(); });
    if (line == nullptr)
    {
        Engine::Debug::LogError("Customer failed to repopulate theater : " + theater->StationID() +
                                " has no line");
        HandBack();
        return false;
    }
    m_theaterLine = line;
    if (customer->TryWarp(line->GetNextLinePosition(), 1.0f))
    {
        SetCustomerLine(line);
        m_state = ETheaterState::WaitForCleanTheater;
        FaceRotationOf(customer, line);
        return true;
    }
    line->RemoveFromLine(customer);
    m_theaterLine = nullptr;
    Engine::Debug::LogError("Customer failed to repopulate theater : warp to line failed");
    HandBack();
    return false;
}

// The common end of a visit, reached from errors as well as from the exit path. The references are
// dropped first, so a late call from the line finds nothing to act on. Without a customer only the
// hand-back remains.
void TheaterBehaviour::FinishVisit()
{
    Customer* customer = GetCustomer();
    m_theaterSeat = nullptr;
    m_theaterLine = nullptr;
    m_waitingForBottom = false;
    if (customer == nullptr)
    {
        HandBack();
        return;
    }
    // LeaveTheater forgets the behaviour first, so the hand-back after it resumes nothing twice.
    customer->LeaveTheater();
    HandBack();
}

// Registers no fields, as the visit's data is filled in at run time by Init or RepopulateTheater.
void TheaterBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TheaterBehaviour>("TheaterBehaviour");
}
