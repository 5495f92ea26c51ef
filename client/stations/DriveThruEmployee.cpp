/*
 * Runs the employee who serves one drive-thru window. When a car is queued, OnUpdate either sends
 * the employee to a staff spot and back or lets the pickup time pass at the counter. Walks end in
 * OnStateComplete, which starts the wait at the spot or, back at the counter, tries HandOver.
 * m_TotalTimer measures the service for the ring, while m_Timer belongs to the current state and
 * changes meaning with it. UpdateWaypoints must supply spots before any service starts.
 */
#include "stations/DriveThruEmployee.h"

#include "core/GameEvents/StationEvents.h"
#include "simulation/HumanModel.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"
#include "simulation/traffic/TrafficFlowCustomerVehicle.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "stations/DriveThru.h"
#include "stations/DriveThruWindow.h"
#include "stations/StaffWaypoints.h"
#include "stations/StationRandom.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Camera.h"

#include <algorithm>

void DriveThruEmployee::Awake()
{
    Employee::Awake();
    m_HumanModel = GetComponentInChildren<HumanModel>(true);
    // Where the employee is placed at this moment becomes the counter: the point every walk
    // returns to and from which the reach of spots is measured.
    m_EmployeeCounterPosition = GetTransform()->GetPosition();
    if (const Engine::Navigation::NavMeshAgent* agent = GetAgent())
        m_EmployeeSpeed = agent->GetSpeed();
    MoveTo(m_EmployeeCounterPosition, {});
    if (const SimManager* sim = SimManager::Instance())
        m_DriveThru = sim->GetDriveThru();
    HideRadialTimer();
}

void DriveThruEmployee::OnEnable()
{
    Employee::OnEnable();
    // The first enable only subscribes to duration changes. Later ones restart the walk to the
    // current target with its callback, so a walk cut short by disabling can still finish its
    // state.
    if (!m_IsInitalized)
    {
        m_IsInitalized = true;
        m_DurationListener = EventManager::AddListener(this, &DriveThruEmployee::StationActionDurationChanged);
        return;
    }
    MoveTo(GetCurrentTarget(), [this] { OnStateComplete(); });
}

void DriveThruEmployee::OnDisable()
{
    Employee::OnDisable();
}

void DriveThruEmployee::OnDestroy()
{
    // The subscription lasts through disabling, so duration changes still arrive then; it ends
    // here, before the object goes.
    m_DurationListener.Remove();
    Employee::OnDestroy();
}

DriveThru* DriveThruEmployee::GetDriveThru()
{
    if (m_DriveThru.Get() == nullptr)
        if (const SimManager* sim = SimManager::Instance())
            m_DriveThru = sim->GetDriveThru();
    return m_DriveThru.Get();
}

float DriveThruEmployee::PickupTime() const
{
    const DriveThru* driveThru = m_DriveThru.Get();
    return driveThru != nullptr ? driveThru->GetPickupTime() : 0.0f;
}

// The pickup stage in real seconds, whereas PickupTime is in the sped-up time of m_TotalTimer. A
// pickup time of 6 at a modifier of 2 lasts 3 seconds.
float DriveThruEmployee::StageDuration() const
{
    const DriveThru* driveThru = m_DriveThru.Get();
    return driveThru != nullptr ? driveThru->GetPickupTime() / driveThru->GetDeltaTimeModifier() : 0.0f;
}

void DriveThruEmployee::UpdateWaypoints(Station* station)
{
    // The station that hands out the spots is the map's drive-thru; it is taken when the simulation
    // manager did not know it yet when the employee was made.
    if (m_DriveThru.Get() == nullptr)
        m_DriveThru = dynamic_cast<DriveThru*>(station);
    // The duration comes first, then the distance derived from it, then the spots within that
    // distance; another order would filter by an old reach.
    if (GetDriveThru() != nullptr)
        m_DriveThruActionTimeDuration = StageDuration();
    m_AllWaypoints = StaffWaypoints::FetchSpots(station);
    UpdateMaxWaypointDistance();
    UpdateWaypointsInRange();
}

void DriveThruEmployee::UpdateMaxWaypointDistance()
{
    // Half, because the employee has to walk there and back within the stage: 6 seconds at speed 2
    // reach 6 units out.
    m_MaxWaypointDistance = m_DriveThruActionTimeDuration * m_EmployeeSpeed * 0.5f;
}

void DriveThruEmployee::UpdateWaypointsInRange()
{
    m_WaypointsInRange = StaffWaypoints::InRange(m_AllWaypoints, m_EmployeeCounterPosition, m_MaxWaypointDistance);
}

std::vector<Waypoint*> DriveThruEmployee::GetWaypointsInRange() const
{
    return StaffWaypoints::Live(m_WaypointsInRange);
}

DriveThruWindow* DriveThruEmployee::GetWindow() const
{
    return m_DriveThruWindow.Get();
}

Waypoint* DriveThruEmployee::GetCurrentWaypoint() const
{
    return m_CurrentWaypoint.Get();
}

void DriveThruEmployee::ShowRadialTimer()
{
    WorldRadialFill* ring = m_RadialFill.Get();
    const DriveThru* driveThru = m_DriveThru.Get();
    if (ring == nullptr || driveThru == nullptr)
        return;
    ring->GetGameObject()->SetActive(true);
    const float pickup = driveThru->GetPickupTime();
    // The elapsed share of the stage, so 3 of 6 fills half. A pickup time of 0 shows a full ring
    // instead of dividing by zero.
    ring->SetFill(pickup > 0.0f ? m_TotalTimer / pickup : 1.0f);
    // Takes on the camera's rotation each time it is shown, so the ring keeps facing the viewer.
    if (const Engine::World::Camera* camera = Engine::World::Camera::GetMain())
        ring->GetTransform()->SetRotation(camera->GetTransform()->GetRotation());
    ring->SetFast(driveThru->HasManagerAssigned());
}

void DriveThruEmployee::HideRadialTimer()
{
    if (WorldRadialFill* ring = m_RadialFill.Get())
        ring->GetGameObject()->SetActive(false);
}

// Answers whether the service is over, not whether food was given: true also when no car is left,
// so the employee doesn't wait for one that has gone. False means the front car is still on its
// way and the caller must try again.
bool DriveThruEmployee::HandOver()
{
    DriveThruWindow* window = m_DriveThruWindow.Get();
    TrafficFlowCustomerVehicle* car = window != nullptr ? window->GetFrontVehicle() : nullptr;
    if (car == nullptr)
        return true;
    // The car is handed its food only where it waits for it: at the end of the window's paths, which
    // it has stopped. Food handed earlier would release a path it has not stopped yet, and the car
    // would then stop at the window for good.
    const std::vector<TrafficFlowPath*> paths = window->GetPathToWindow();
    TrafficFlowPath* at = car->GetCurrentTrafficPath();
    if (!paths.empty() && (at != paths.back() || !at->IsPathStopped()))
        return false;
    window->TriggerFoodDeliveryParticle();
    // The car leaves the queue before it receives its food, so the next car is at the front by the
    // time this one is released.
    window->RemoveVehicleToQueue(car);
    car->ReceiveFood();
    return true;
}

void DriveThruEmployee::WalkBackToCounter()
{
    m_State = EmployeeState::MoveBackToCash;
    MoveTo(m_EmployeeCounterPosition, [this] { OnStateComplete(); });
}

void DriveThruEmployee::OnUpdate()
{
    Employee::OnUpdate();
    DriveThru* driveThru = GetDriveThru();
    const float delta = Engine::Time::GetDeltaTime();
    // Scaled by the station's speed, so that it can be compared with the unscaled pickup time.
    m_TotalTimer += delta * (driveThru != nullptr ? driveThru->GetDeltaTimeModifier() : 1.0f);
    if (m_AllWaypoints.empty() || driveThru == nullptr)
        return;
    const DriveThruWindow* window = m_DriveThruWindow.Get();
    if (window == nullptr)
        return;

    if (m_State == EmployeeState::WaitAtCash)
    {
        // A car counts as soon as it has joined the queue, which may be before it reaches the
        // window; the service can therefore run out before the car arrives.
        if (window->GetNumVehiclessInQueue() == 0)
            return;
        m_TotalTimer = 0.0f;
        // Without a suitable spot the employee stays and serves at the counter.
        if (Waypoint* spot = StaffWaypoints::SpotToWalkTo(
                GetWaypointsInRange(), m_DriveThruActionTimeDuration, m_MinimumDriveThruDurationToWalk))
        {
            m_CurrentWaypoint = spot;
            m_State = EmployeeState::MoveToWaypoint;
            MoveTo(spot, [this] { OnStateComplete(); });
            m_Timer = 0.0f;
        }
        else
        {
            m_State = EmployeeState::ServingAtCash;
            m_CurrentWaypoint = StationRandom::Pick(StaffWaypoints::Live(m_AllWaypoints));
            m_Timer = driveThru->GetPickupTime();
        }
        return;
    }

    ShowRadialTimer();
    switch (m_State)
    {
    case EmployeeState::ServingAtCash:
        m_Timer -= delta;
        // HandOver is tried only once the timer has come down to the buffer, and again on each
        // later update while it answers false.
        if (m_Timer <= m_ServeTimeBuffer && HandOver())
        {
            m_State = EmployeeState::WaitAtCash;
            HideRadialTimer();
        }
        break;
    case EmployeeState::WaitAtWayPoint:
        m_Timer -= delta;
        if (m_Timer < m_ServeTimeBuffer)
        {
            // The prop is taken before turning back, so it is carried on the walk and put away by
            // ArriveAtCounter.
            StaffWaypoints::TakeProp(m_CurrentWaypoint.Get(), m_HumanModel.Get());
            WalkBackToCounter();
        }
        break;
    case EmployeeState::MoveToWaypoint:
        m_Timer += delta;
        break;
    case EmployeeState::MoveBackToCash:
    case EmployeeState::WaitAtCash:
        break;
    }
}

void DriveThruEmployee::ArriveAtCounter()
{
    if (HumanModel* model = m_HumanModel.Get())
        model->DisableAllProps();
    if (const Engine::Transform* parent = GetTransform()->GetParent())
        GetTransform()->SetRotation(parent->GetRotation());
    // Everything below happens only when the service is over; otherwise the ring stays visible and
    // the state goes back to serving.
    if (!HandOver())
    {
        // Back before the car reached the window: serve it from the counter once it stands there.
        m_State = EmployeeState::ServingAtCash;
        m_Timer = 0.0f;
        return;
    }
    HideRadialTimer();
    m_State = EmployeeState::WaitAtCash;
}

void DriveThruEmployee::OnStateComplete()
{
    switch (m_State)
    {
    case EmployeeState::MoveToWaypoint:
    {
        m_State = EmployeeState::WaitAtWayPoint;
        StaffWaypoints::ArriveAtSpot(*GetTransform(), m_CurrentWaypoint.Get());
        // The wait at the spot is what the walk has left of the stage: with a pickup time of 6 and
        // 2 already elapsed, 4 remain.
        m_Timer = PickupTime() - m_TotalTimer;
        break;
    }
    case EmployeeState::MoveBackToCash:
        ArriveAtCounter();
        break;
    // These states don't end with a walk, so an arrival reported during them changes nothing.
    case EmployeeState::WaitAtCash:
    case EmployeeState::WaitAtWayPoint:
    case EmployeeState::ServingAtCash:
        break;
    }
}

void DriveThruEmployee::StationActionDurationChanged(const GameEvents::StationActionDurationChanged&)
{
    if (GetDriveThru() == nullptr)
        return;
    const float duration = StageDuration();
    // Only a shorter stage counts: going from 6 to 4 takes 2 off the running timer, while going
    // from 4 to 6 gives 0 and leaves it alone.
    const float shortening = std::max(m_DriveThruActionTimeDuration - duration, 0.0f);
    m_DriveThruActionTimeDuration = duration;
    // Under the minimum duration a walk no longer pays off, so an employee still on the way out
    // turns back at once.
    if (m_State == EmployeeState::MoveToWaypoint && duration < m_MinimumDriveThruDurationToWalk)
        WalkBackToCounter();
    UpdateMaxWaypointDistance();
    UpdateWaypointsInRange();
    m_Timer -= shortening;
}

void DriveThruEmployee::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<DriveThruEmployee>("DriveThruEmployee");
    Employee::RegisterFields<DriveThruEmployee>(builder);
    builder.Field("m_DriveThruWindow", &DriveThruEmployee::m_DriveThruWindow);
}
