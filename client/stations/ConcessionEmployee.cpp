/*
 * Runs a counter employee as a state machine shared by two methods: OnUpdate polls the line's
 * front customer and runs the timers, and OnStateComplete takes over when a walk ends. m_Timer
 * changes meaning with the state: it counts up while walking to a spot and down while waiting or
 * serving. UpdateWaypoints has to deliver the station and its spots first, since OnUpdate does
 * nothing while the spot list is empty. A change of the station's action duration recomputes the
 * walking range and can break off a walk.
 */
#include "stations/ConcessionEmployee.h"

#include "core/GameEvents/StationEvents.h"
#include "simulation/Customer.h"
#include "simulation/HumanModel.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"
#include "stations/ConcessionWaypoint.h"
#include "stations/Line.h"
#include "stations/StaffWaypoints.h"
#include "stations/Station.h"
#include "stations/StationRandom.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <algorithm>

void ConcessionEmployee::Awake()
{
    Employee::Awake();
    m_HumanModel = GetComponentInChildren<HumanModel>(true);
    const Engine::Transform* parent = GetTransform()->GetParent();
    if (parent != nullptr)
        m_Line = parent->GetGameObject()->GetComponentInChildren<Line>(true);
    // The counter is the parent's position, not the employee's own, and it is also the first walk
    // target, so a resume before any walk leads there.
    m_EmployeeCounterPosition = parent != nullptr ? parent->GetPosition() : GetTransform()->GetPosition();
    m_MoveTarget = m_EmployeeCounterPosition;
    if (const Engine::Navigation::NavMeshAgent* agent = GetAgent())
        m_EmployeeSpeed = agent->GetSpeed();
}

void ConcessionEmployee::OnEnable()
{
    Employee::OnEnable();
    // The first enable only subscribes. Later ones walk to the last target again, and the arrival
    // then completes whatever state the pause interrupted. The listener is kept until OnDestroy,
    // so it is added once.
    if (!m_IsInitalized)
    {
        m_IsInitalized = true;
        m_DurationListener = EventManager::AddListener(this, &ConcessionEmployee::StationActionDurationChanged);
        return;
    }
    // With a dynamic navigation mesh that is not loaded yet, no walk is started here.
    const SimManager* sim = SimManager::Instance();
    if (sim == nullptr || !sim->IsUsingDynamicNavmesh() || sim->IsDynamicNavmeshLoaded())
        MoveTo(m_MoveTarget, [this] { OnStateComplete(); });
}

void ConcessionEmployee::OnDisable()
{
    Employee::OnDisable();
}

void ConcessionEmployee::OnDestroy()
{
    m_DurationListener.Remove();
    Employee::OnDestroy();
}

float ConcessionEmployee::StageDuration() const
{
    // The modifier turns station time into real seconds: an action time of 6 with a modifier of 2
    // lasts 3 s. Without a station the result is 0.
    const Station* station = m_ConcessionStation.Get();
    return station != nullptr ? station->GetActionTime() / station->GetDeltaTimeModifier() : 0.0f;
}

void ConcessionEmployee::UpdateWaypoints(Station* station)
{
    m_ConcessionStation = station;
    // The order matters: the distance is computed from the duration, and the spots in range from
    // the distance.
    m_ConcessionActionTimeDuration = StageDuration();
    m_AllWaypoints = StaffWaypoints::FetchSpots(station);
    UpdateMaxWaypointDistance();
    UpdateWaypointsInRange();
}

void ConcessionEmployee::UpdateMaxWaypointDistance()
{
    // Dividing by more than 2 leaves slack in the round trip: 9 s at speed 3.5 gives 14 units, and
    // 28 units out and back take 8 s.
    m_MaxWaypointDistance = m_ConcessionActionTimeDuration * m_EmployeeSpeed / 2.25f;
}

void ConcessionEmployee::UpdateWaypointsInRange()
{
    m_WaypointsInRange = StaffWaypoints::InRange(m_AllWaypoints, m_EmployeeCounterPosition, m_MaxWaypointDistance);
}

std::vector<Waypoint*> ConcessionEmployee::GetWaypointsInRange() const
{
    return StaffWaypoints::Live(m_WaypointsInRange);
}

Customer* ConcessionEmployee::GetCustomer() const
{
    return m_Customer.Get();
}

Line* ConcessionEmployee::GetLine() const
{
    return m_Line.Get();
}

Waypoint* ConcessionEmployee::GetCurrentWaypoint() const
{
    return m_CurrentWaypoint.Get();
}

void ConcessionEmployee::Walk(Engine::Vector3 target)
{
    m_MoveTarget = target;
    MoveTo(target, [this] { OnStateComplete(); });
}

void ConcessionEmployee::WalkBackToCounter()
{
    m_State = EmployeeState::MoveBackToCash;
    Walk(m_EmployeeCounterPosition);
}

void ConcessionEmployee::GivePropToCustomer()
{
    Customer* customer = m_Customer.Get();
    // The cast gives null for no spot or another kind of waypoint; nothing is handed over then.
    const auto* spot = dynamic_cast<const ConcessionWaypoint*>(m_CurrentWaypoint.Get());
    if (customer != nullptr && spot != nullptr && !spot->GetPropName().empty())
        customer->EnableProp(spot->GetPropName(), true);
}

void ConcessionEmployee::OnUpdate()
{
    Employee::OnUpdate();
    const Line* line = m_Line.Get();
    if (line == nullptr || m_AllWaypoints.empty())
        return;
    const float delta = Engine::Time::GetDeltaTime();
    switch (m_State)
    {
    case EmployeeState::WaitAtCash:
    {
        Customer* front = line->GetFrontCustomer();
        // m_Customer is kept after the service, so the same customer, still in front, does not
        // start a second one.
        if (front == nullptr || front->GetCurrentState() != Customer::CustomerState::DoAction || front == m_Customer.Get())
            return;
        m_Customer = front;
        if (Waypoint* spot = StaffWaypoints::SpotToWalkTo(
                GetWaypointsInRange(), m_ConcessionActionTimeDuration, m_MinimumConcessionDurationToWalk))
        {
            m_CurrentWaypoint = spot;
            m_State = EmployeeState::MoveToWaypoint;
            Walk(spot->GetTransform()->GetPosition());
            m_Timer = 0.0f;
        }
        else
        {
            m_State = EmployeeState::ServingAtCash;
            // Nobody walks to this spot, it only supplies the prop's name, so it may come from all
            // spots and not just those in range.
            m_CurrentWaypoint = StationRandom::Pick(StaffWaypoints::Live(m_AllWaypoints));
            m_Timer = front->GetRemainingActionTime();
        }
        break;
    }
    case EmployeeState::ServingAtCash:
        m_Timer -= delta;
        // With 2 s left at the start, the prop is handed over after 1.5 s.
        if (m_Timer <= m_ServeTimeBuffer)
        {
            GivePropToCustomer();
            m_State = EmployeeState::WaitAtCash;
        }
        break;
    case EmployeeState::WaitAtWayPoint:
        m_Timer -= delta;
        if (m_Timer < m_ServeTimeBuffer)
        {
            StaffWaypoints::TakeProp(m_CurrentWaypoint.Get(), m_HumanModel.Get());
            WalkBackToCounter();
        }
        break;
    case EmployeeState::MoveToWaypoint:
        // Measures the walk out, which OnStateComplete uses as the estimate for the walk back.
        m_Timer += delta;
        break;
    case EmployeeState::MoveBackToCash:
        break;
    }
}

void ConcessionEmployee::OnStateComplete()
{
    switch (m_State)
    {
    case EmployeeState::MoveToWaypoint:
    {
        m_State = EmployeeState::WaitAtWayPoint;
        StaffWaypoints::ArriveAtSpot(*GetTransform(), m_CurrentWaypoint.Get());
        const Line* line = m_Line.Get();
        Customer* front = line != nullptr ? line->GetFrontCustomer() : nullptr;
        // The front customer may have changed during the walk. The prop then goes to the new one,
        // who also counts as served once the employee is back.
        if (front != nullptr && front != m_Customer.Get())
            m_Customer = front;
        // The walk back is set aside: after 2 s of walking, with 6 s of action left, the timer
        // starts at 4. The employee leaves when it drops below 0.5, after about 3.5 s, and is back
        // roughly 0.5 s before the action ends. A zero or negative result means leaving on the
        // next tick.
        m_Timer = front != nullptr ? front->GetRemainingActionTime() - m_Timer : 0.0f;
        break;
    }
    case EmployeeState::MoveBackToCash:
        GivePropToCustomer();
        if (HumanModel* model = m_HumanModel.Get())
            model->DisableAllProps();
        m_State = EmployeeState::WaitAtCash;
        // Walking has turned the employee, so it takes the counter's facing again.
        if (const Engine::Transform* parent = GetTransform()->GetParent())
            GetTransform()->SetRotation(parent->GetRotation());
        break;
    case EmployeeState::WaitAtCash:
    case EmployeeState::WaitAtWayPoint:
    case EmployeeState::ServingAtCash:
        break;
    }
}

void ConcessionEmployee::StationActionDurationChanged(const GameEvents::StationActionDurationChanged&)
{
    if (m_ConcessionStation.Get() == nullptr)
        return;
    const float duration = StageDuration();
    // Only a shorter service counts: going from 10 s to 8 s takes 2 s off the timer, while a
    // longer one gives 0 and leaves the timer alone. The old duration must be read before it is
    // overwritten.
    const float shortening = std::max(m_ConcessionActionTimeDuration - duration, 0.0f);
    m_ConcessionActionTimeDuration = duration;
    // The walk out no longer pays off. m_CurrentWaypoint stays set, so the customer still gets
    // that spot's prop when the employee reaches the counter.
    if (m_State == EmployeeState::MoveToWaypoint && duration < m_MinimumConcessionDurationToWalk)
        WalkBackToCounter();
    UpdateMaxWaypointDistance();
    UpdateWaypointsInRange();
    m_Timer -= shortening;
}

void ConcessionEmployee::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<ConcessionEmployee>("ConcessionEmployee");
    // No field of this class is added, so the 3 s walking limit and the 0.5 s buffer keep their
    // header defaults.
    Employee::RegisterFields<ConcessionEmployee>(builder);
}
