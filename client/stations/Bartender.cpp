/*
 * Runs a bartender as a state machine that alternates between serving and idling at prop spots.
 * OnUpdate makes the decisions and counts the timers down, while OnStateComplete handles arrivals.
 * WaitingToServe is the hub: it lasts one tick, in which the bartender either picks a customer or
 * sets off for a prop. Several bartenders can share a bar because choosing a customer and heading
 * for a prop both mark the target as taken at once.
 */
#include "stations/Bartender.h"

#include "simulation/Customer.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"
#include "stations/BarBehaviour.h"
#include "stations/BarLine.h"
#include "stations/BarWaypoint.h"
#include "stations/Line.h"
#include "stations/Station.h"
#include "stations/StationRandom.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Quaternion.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <limits>

namespace
{
BarBehaviour* BarVisitOf(Customer* customer)
{
    return customer != nullptr ? customer->GetComponent<BarBehaviour>() : nullptr;
}

// False for a null customer and for one without a bar visit, so callers can pass a stool's front
// customer unchecked.
bool CanBeServed(Customer* customer)
{
    const BarBehaviour* visit = BarVisitOf(customer);
    return visit != nullptr && visit->CanBeServed();
}
} // namespace

void Bartender::SetLine(BarLine* line)
{
    m_line = line;
}

// Rebuilds the list from scratch, so repeated calls add no duplicates. The station's own waypoint
// is left out and is therefore neither a serving spot nor a prop.
void Bartender::UpdateWaypoints(Station* station)
{
    m_waypoints.clear();
    if (station == nullptr)
        return;
    const Waypoint* own = station->GetStationWaypoint();
    for (BarWaypoint* waypoint : station->GetGameObject()->GetComponentsInChildren<BarWaypoint>(false))
        if (waypoint != own)
            m_waypoints.emplace_back(waypoint);
}

void Bartender::OnEnable()
{
    Employee::OnEnable();
    // The very first enable has no walk to resume and just sets the flag.
    if (!m_isInitalized)
    {
        m_isInitalized = true;
        return;
    }
    // Back from a pause of the object: resume the walk under way, once the map's mesh can carry it.
    const SimManager* sim = SimManager::Instance();
    if (sim == nullptr || !sim->IsUsingDynamicNavmesh() || sim->IsDynamicNavmeshLoaded())
        MoveTo(GetCurrentTarget(), [this] { OnStateComplete(); });
}

// A cheap test for interrupting the idling. The counter keeps a running count, whereas each stool
// has to be asked for its front customer.
bool Bartender::AnyoneWaiting() const
{
    const BarLine* line = m_line.Get();
    if (line != nullptr && line->GetNumberOfCustomersWaitingToBeServed() > 0)
        return true;
    if (m_barCounterSeats != nullptr)
        for (const Line* stool : *m_barCounterSeats)
            if (CanBeServed(stool->GetFrontCustomer()))
                return true;
    return false;
}

// Counter first, then stools. The fallback is the customer last chosen, who may be null or already
// served, so the caller has to test the result with CanBeServed again.
Customer* Bartender::ChooseCustomer()
{
    const BarLine* line = m_line.Get();
    if (line != nullptr && line->GetNumberOfCustomersWaitingToBeServed() > 0)
    {
        std::vector<Customer*> standing;
        for (Customer* customer : line->GetCustomersInLine(standing))
            if (CanBeServed(customer))
                return customer;
    }
    if (m_barCounterSeats != nullptr)
        for (const Line* stool : *m_barCounterSeats)
            if (Customer* seated = stool->GetFrontCustomer(); CanBeServed(seated))
                return seated;
    return m_customer.Get();
}

void Bartender::ReleaseProp()
{
    if (BarWaypoint* prop = m_propWaypoint.Get())
        prop->SetIsOccupied(false);
}

// The customer must have passed CanBeServed, since its visit is used here without a null check.
void Bartender::Serve(Customer* customer)
{
    // The stage starts before the walk, so the time spent walking is part of it. This also makes
    // the customer unavailable to other bartenders at once.
    BarVisitOf(customer)->ServeCustomer();
    m_customer = customer;
    m_state = EBartenderState::MoveToBar;
    // The serving spot nearest the customer; prop spots are not for serving.
    const Engine::Vector3 at = customer->GetTransform()->GetPosition();
    float best = std::numeric_limits<float>::infinity();
    m_currentWaypointPos = Engine::Vector3{};
    for (const auto& entry : m_waypoints)
    {
        const BarWaypoint* waypoint = entry.Get();
        if (waypoint == nullptr || waypoint->GetWaypointType() != BarWaypoint::EBarWaypointType::Bartender)
            continue;
        const Engine::Vector3 position = waypoint->GetTransform()->GetPosition();
        const float distance = Engine::Vector3::Distance(position, at);
        // Strictly less, so of two spots equally far away the first in the list wins.
        if (distance < best)
        {
            best = distance;
            m_currentWaypointPos = position;
        }
    }
    MoveTo(m_currentWaypointPos, [this] { OnStateComplete(); });
    m_timer = 0.0f;
    ReleaseProp();
}

void Bartender::GoToProp()
{
    m_state = EBartenderState::MoveToProp;
    // The old spot is released before the free ones are collected, so it takes part in the new
    // draw.
    ReleaseProp();
    std::vector<BarWaypoint*> free;
    for (const auto& entry : m_waypoints)
        if (BarWaypoint* waypoint = entry.Get();
            waypoint != nullptr && !waypoint->IsOccupied() &&
            waypoint->GetWaypointType() == BarWaypoint::EBarWaypointType::Prop)
            free.push_back(waypoint);
    BarWaypoint* prop = StationRandom::Pick(free);
    m_propWaypoint = prop;
    if (prop == nullptr)
    {
        // No prop spot to tend: idle where it stands and look again after the idle time.
        m_timer = Engine::Random::Range(2.0f, 4.0f);
        m_state = EBartenderState::WaitAtProp;
        return;
    }
    // Marked on departure and not on arrival, so that two bartenders do not walk to the same spot.
    prop->SetIsOccupied(true);
    MoveTo(prop->GetTransform()->GetPosition(), [this] { OnStateComplete(); });
}

void Bartender::OnUpdate()
{
    Employee::OnUpdate();
    switch (m_state)
    {
    case EBartenderState::WaitingToServe:
        if (Customer* customer = ChooseCustomer(); customer != nullptr && CanBeServed(customer))
            Serve(customer);
        else
            GoToProp();
        break;
    case EBartenderState::MoveToProp:
    case EBartenderState::WaitAtProp:
        // Only the state changes here; the customer is chosen on the next tick. If another
        // bartender has taken that customer by then, this one goes back to a prop.
        if (AnyoneWaiting())
        {
            m_state = EBartenderState::WaitingToServe;
            ReleaseProp();
        }
        else if (m_state == EBartenderState::WaitAtProp)
        {
            m_timer -= Engine::Time::GetDeltaTime();
            if (m_timer <= 0.0f)
                m_state = EBartenderState::WaitingToServe;
        }
        break;
    case EBartenderState::ServingAtBar:
        m_timer -= Engine::Time::GetDeltaTime();
        if (m_timer <= 0.0f)
            m_state = EBartenderState::WaitingToServe;
        break;
    case EBartenderState::MoveToBar:
        break;
    }
}

// Called when a walk ends. It acts in the two moving states and ignores an arrival in the others,
// for example when a customer interrupted the walk to a prop.
void Bartender::OnStateComplete()
{
    switch (m_state)
    {
    case EBartenderState::MoveToProp:
        if (const BarWaypoint* prop = m_propWaypoint.Get())
            GetTransform()->SetRotation(prop->GetTransform()->GetRotation());
        m_timer = Engine::Random::Range(2.0f, 4.0f);
        m_state = EBartenderState::WaitAtProp;
        break;
    case EBartenderState::MoveToBar:
    {
        Customer* customer = m_customer.Get();
        if (customer != nullptr)
        {
            const Engine::Vector3 toward =
                customer->GetTransform()->GetPosition() - GetTransform()->GetPosition();
            // A zero vector has no direction to look along, so the rotation stays as it is when
            // both stand on the same point.
            if (toward.SqrMagnitude() > 0.0f)
                GetTransform()->SetRotation(Engine::Quaternion::LookRotation(toward, Engine::Vector3::Up()));
        }
        m_state = EBartenderState::ServingAtBar;
        // The stage has been running since Serve, so the bartender stays for the remainder only: a
        // 5 s stage and a 2 s walk leave 3 s here. If the customer is gone, the timer is 0 and the
        // next tick frees the bartender.
        m_timer = customer != nullptr ? customer->GetRemainingActionTime() : 0.0f;
        // Forgotten now, so ChooseCustomer's fallback yields null afterwards.
        m_customer = nullptr;
        break;
    }
    case EBartenderState::WaitingToServe:
    case EBartenderState::ServingAtBar:
    case EBartenderState::WaitAtProp:
        break;
    }
}

BarWaypoint* Bartender::GetPropWaypoint() const
{
    return m_propWaypoint.Get();
}

void Bartender::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Bartender>("Bartender");
    Employee::RegisterFields<Bartender>(builder);
}
