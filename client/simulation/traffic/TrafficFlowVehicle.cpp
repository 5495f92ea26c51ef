/*
 * Drives a vehicle along a route of paths, one straight segment at a time. The spawn and leave
 * methods choose the path, copy its nodes and set the segment from m_currentPos to m_nextPos;
 * OnUpdate then raises m_progress from 0 to 1 along it. At the last node ReachedEndOfPath runs the
 * path's callbacks, which may store a new route, park or despawn the vehicle, and otherwise
 * MoveToNextTrafficPath drives the gap to the next path. Stopped paths and merges into a road are
 * checked before the vehicle moves on. m_canDrive, m_isStopped and m_isVehicleParked decide
 * whether it moves.
 */
#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/Debug.h"
#include "core/EventManager.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/Updater.h"
#include "simulation/ExoticVehicleAnimation.h"
#include "simulation/SimManager.h"
#include "simulation/VisualOverride.h"
#include "simulation/traffic/TrafficFlowAmbientWaterVehicle.h"
#include "simulation/traffic/TrafficFlowManager.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "simulation/traffic/TrafficFlowParkingSpot.h"
#include "simulation/traffic/TrafficFlowVehicleLine.h"
#include "stations/DriveInTicketBooth.h"
#include "stations/DriveThru.h"
#include "ui/ActiveToggler.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/MaterialPropertyBlock.h"
#include "Engine/World/MeshRenderer.h"
#include "Engine/World/Shader.h"

#include <algorithm>
#include <array>

namespace
{
using Operation = void (TrafficFlowVehicle::*)();

// Value to operation, built once for the process; virtual operations resolve to the vehicle's class.
const std::array<Operation, TrafficFlowPath::CallbackCount> kCallbacks = {
    nullptr,
    &TrafficFlowVehicle::FindParkingSpot,
    &TrafficFlowVehicle::ParkInParkingLot,
    &TrafficFlowVehicle::ParkUnderground,
    &TrafficFlowVehicle::ParkVIP,
    &TrafficFlowVehicle::LeaveParkingRow,
    &TrafficFlowVehicle::ExitMapFromUndergroundParking,
    &TrafficFlowVehicle::ExitMapFromAboveGroundParking,
    &TrafficFlowVehicle::DespawnVehicle,
    &TrafficFlowVehicle::DespawnAmbientVehicle,
    &TrafficFlowVehicle::CheckTicketsAvailable,
    &TrafficFlowVehicle::CheckTicketBoothCapacity,
    &TrafficFlowVehicle::WaitForTicketBoothTransaction,
    &TrafficFlowVehicle::DecideOnDriveThru,
    &TrafficFlowVehicle::PlaceDriveThruOrder,
    &TrafficFlowVehicle::WaitForDriveThruFood,
    &TrafficFlowVehicle::GetPathToDriveIn,
    &TrafficFlowVehicle::ExitMapFromDriveInA,
    &TrafficFlowVehicle::ExitMapFromDriveInB,
    &TrafficFlowVehicle::GetPathToDriveThruWindow,
    &TrafficFlowVehicle::ExitTicketBooth,
    &TrafficFlowVehicle::ExitDriveThru,
    &TrafficFlowVehicle::SpawnNextUndergroundVehicle,
};

// A direction shorter than about 1e-6 has no usable heading, so two nodes at the same place leave
// the vehicle with the fallback rotation.
Engine::Quaternion LookAlong(Engine::Vector3 direction, Engine::Quaternion fallback)
{
    if (direction.SqrMagnitude() < 1e-12f)
        return fallback;
    return Engine::Quaternion::LookRotation(direction);
}

void SetAnimatorDriving(Engine::Animator* animator, bool driving)
{
    if (animator == nullptr)
        return;
    animator->SetEnabled(driving);
    animator->SetBool("IsDriving", driving);
}
} // namespace

// ---- start -------------------------------------------------------------------------------------------

void TrafficFlowVehicle::InitVisuals()
{
    m_exoticAnim = GetGameObject()->GetComponentInChildren<ExoticVehicleAnimation>(true);
    if (GetGameObject()->GetComponentInChildren<VisualOverride>(true) != nullptr)
        return;
    static const int colourOffset = Engine::World::Shader::PropertyToID("_uvOffset");
    // One block for every vehicle: the colour row is written just before each renderer takes it.
    static Engine::World::MaterialPropertyBlock block;
    for (Engine::World::MeshRenderer* renderer :
         GetGameObject()->GetComponentsInChildren<Engine::World::MeshRenderer>(true))
    {
        block.SetFloat(colourOffset, Engine::Random::Range(0.0f, 1.0f));
        renderer->SetPropertyBlock(block);
    }
    if (m_ActiveToggler.Get() == nullptr)
        m_ActiveToggler = GetGameObject()->GetComponentInChildren<ActiveToggler>(true);
    // A pooled car keeps the switch of its last trip: the count starts again from dark.
    if (ActiveToggler* lights = m_ActiveToggler.Get())
        while (lights->IsOn())
            lights->ToggleOff();
    m_lightsOn = false;
}

// Replaces just the list: the index, the current path and its nodes stay as they are. A callback
// run at the end of a route can therefore store the next route here and leave the switch to
// MoveToNextTrafficPath, while methods that start a route at once set the rest themselves.
void TrafficFlowVehicle::SetRoute(const std::vector<TrafficFlowPath*>& paths)
{
    m_allTrafficPaths.clear();
    m_allTrafficPaths.reserve(paths.size());
    for (TrafficFlowPath* path : paths)
        m_allTrafficPaths.emplace_back(path);
}

// Keeps the vehicle on at most one path's list: the old path lets go of it before the new one
// takes it, and a second call for the same path changes nothing, so it is not added twice.
void TrafficFlowVehicle::RegisterOnPath(TrafficFlowPath* path)
{
    if (path == nullptr)
        return;
    if (TrafficFlowPath* old = m_registeredPath.Get(); old != nullptr && old != path)
        old->RemoveVehicleFromPath(this);
    if (m_registeredPath.Get() == path)
        return;
    path->AddVehicleToPath(this);
    m_registeredPath = path;
}

// Null means whichever path the vehicle is registered on; a given path is left only if it is that
// one, so a late call for an older path cannot drop the newer registration.
void TrafficFlowVehicle::UnregisterFromPath(TrafficFlowPath* path)
{
    TrafficFlowPath* registered = m_registeredPath.Get();
    if (registered == nullptr || (path != nullptr && registered != path))
        return;
    registered->RemoveVehicleFromPath(this);
    m_registeredPath = nullptr;
}

// Puts the vehicle at the start of a route and sets it going. progressOverride is the share of the
// first segment already covered: with 0.25 and a segment of 20 the object is placed on node 0, but
// the first move continues from 5 units along.
void TrafficFlowVehicle::SpawnVehicle(TrafficFlowManager* manager, const std::vector<TrafficFlowPath*>& paths,
                                      float progressOverride, bool isParkedUnderground)
{
    if (paths.empty() || paths.front()->GetNodesInTrafficPath().size() < 2)
    {
        Engine::Debug::LogError(GetName() +
                                ": a route whose first path has fewer than two nodes cannot be driven; the "
                                "vehicle stays where it is");
        return;
    }
    Updater::Instance()->RegisterForUpdate(this);
    m_trafficFlowManager = manager;
    InitVisuals();
    UnregisterFromPath(nullptr);
    m_progress = progressOverride;
    m_currentDistanceTraveledOnPath = 0.0f;
    m_currentTrafficPathIndex = 0;
    m_currentNodeIndex = 0;
    SetRoute(paths);
    TrafficFlowPath* first = paths.front();
    m_currentTrafficPath = first;
    m_nodesInCurrentTrafficPath = first->GetNodesInTrafficPath();
    m_vehicleStoppedCallback = first->GetVehicleStoppedCallback();
    if (first->KeepTrackOfVehiclesOnPath())
        RegisterOnPath(first);
    m_currentPos = m_nodesInCurrentTrafficPath[0];
    m_nextPos = m_nodesInCurrentTrafficPath[1];
    GetTransform()->SetPosition(m_currentPos);
    m_distance = Engine::Vector3::Distance(m_currentPos, m_nextPos);
    m_newRotation = LookAlong(m_nextPos - m_currentPos, GetTransform()->GetRotation());
    GetTransform()->SetRotation(m_newRotation);
    m_isParkedUnderground = isParkedUnderground;
    m_isMerging = false;
    m_isMovingBetweenTrafficPaths = false;
    m_isMovingToStopPos = false;
    m_isStopped = false;
    m_canDrive = true;
    m_isVehicleParked = false;
    SetAnimatorDriving(m_animator.Get(), true);
    ToggleLights(true);
}

// Puts a vehicle straight into a free place of the row, standing and unlit, with no route;
// LeaveParkingSpotAndExitMap later builds one from the path kept here in m_currentTrafficPath. A
// null manager or row, or a full row, changes nothing.
void TrafficFlowVehicle::SpawnParkedVehicle(TrafficFlowManager* manager, TrafficFlowParkingRow* row)
{
    if (manager == nullptr || row == nullptr || !row->HasAvailableParkingSpot())
        return;
    InitVisuals();
    m_trafficFlowManager = manager;
    m_parkingRow = row;
    TrafficFlowParkingSpot* spot = row->GetAvailableParkingSpot();
    TrafficFlowPath* path = spot != nullptr ? spot->GetParkingSpotPath() : nullptr;
    if (path == nullptr || path->GetNodesInTrafficPath().size() < 2)
    {
        Engine::Debug::LogError(GetName() +
                                ": parking place without a path of two nodes; the place is given back");
        // The place was fetched from the row but not yet counted, so giving it back needs no
        // change to the number of free spots; DecrementNumberOfAvailableSpots runs just after this
        // check has passed.
        if (spot != nullptr)
            row->VacateParkingSpot(spot);
        m_parkingRow = nullptr;
        return;
    }
    spot->SetVehicle(this);
    m_parkingSpot = spot;
    row->DecrementNumberOfAvailableSpots();
    m_progress = 0.0f;
    m_currentDistanceTraveledOnPath = 0.0f;
    m_currentTrafficPathIndex = 0;
    m_currentNodeIndex = 0;
    m_allTrafficPaths.clear();
    m_currentTrafficPath = path;
    m_nodesInCurrentTrafficPath = path->GetNodesInTrafficPath();
    // The path leads into the place, so its copy is reversed: nodes A, B, C become C, B, A, and
    // the vehicle stands on C with B as the next node. The path's own list keeps its order.
    std::reverse(m_nodesInCurrentTrafficPath.begin(), m_nodesInCurrentTrafficPath.end());
    m_currentPos = m_nodesInCurrentTrafficPath[0];
    m_nextPos = m_nodesInCurrentTrafficPath[1];
    m_distance = Engine::Vector3::Distance(m_currentPos, m_nextPos);
    GetTransform()->SetPosition(m_currentPos);
    // Pulled in nose first, the vehicle looks away from the way out, from B to C in that example;
    // on other path types it looks towards the next node, ready to drive out forwards.
    const Engine::Vector3 facing = path->GetTrafficPathType() == PathType::ParkingSpacePullInPath
                                       ? m_currentPos - m_nextPos
                                       : m_nextPos - m_currentPos;
    m_newRotation = LookAlong(facing, GetTransform()->GetRotation());
    GetTransform()->SetRotation(m_newRotation);
    m_isMerging = false;
    m_isMovingBetweenTrafficPaths = false;
    m_isMovingToStopPos = false;
    m_isStopped = false;
    m_canDrive = false;
    m_isVehicleParked = true;
    SetAnimatorDriving(m_animator.Get(), false);
    ToggleLights(false);
}

// Sends a parked vehicle back along its place's path and then along the row's exit path, if there
// is one. One vehicle at a time may leave a row: the others join its waiting list and stay parked,
// and OnNextVehicleLeave is called once the leaving flag is cleared in LeaveParkingRow or
// JoinIntersectingTrafficPath.
void TrafficFlowVehicle::LeaveParkingSpotAndExitMap()
{
    m_LeftParkingSpot = true;
    TrafficFlowParkingRow* row = m_parkingRow.Get();
    TrafficFlowParkingSpot* spot = m_parkingSpot.Get();
    TrafficFlowPath* path = m_currentTrafficPath.Get();
    if (row == nullptr || spot == nullptr || path == nullptr)
        return;
    if (row->IsVehicleLeaving())
    {
        row->AddVehicleToWaitingList(this);
        return;
    }
    std::vector<TrafficFlowPath*> route{path};
    if (TrafficFlowPath* exit = row->GetParkingRowExitPath())
        route.push_back(exit);
    SetRoute(route);
    m_nodesInCurrentTrafficPath = path->GetNodesInTrafficPath();
    std::reverse(m_nodesInCurrentTrafficPath.begin(), m_nodesInCurrentTrafficPath.end());
    if (m_nodesInCurrentTrafficPath.size() < 2)
        return;
    m_currentTrafficPathIndex = 0;
    m_currentNodeIndex = 0;
    m_progress = 0.0f;
    m_currentPos = m_nodesInCurrentTrafficPath[0];
    m_nextPos = m_nodesInCurrentTrafficPath[1];
    m_distance = Engine::Vector3::Distance(m_currentPos, m_nextPos);
    Engine::Vector3 direction = (m_nextPos - m_currentPos).Normalized();
    if (path->GetTrafficPathType() == PathType::ParkingSpacePullInPath)
        direction = -direction;
    m_newRotation = LookAlong(direction, GetTransform()->GetRotation());
    // The place is freed and the row's leaving flag set after the node check, so a start refused
    // there leaves both unchanged. Clearing m_parkingSpot also matters later:
    // MoveToNextNodeInTrafficPath reads an empty one as leaving and keeps the vehicle reversing on
    // a pull-in path.
    spot->SetVehicle(nullptr);
    row->SetVehicleIsLeaving(true);
    row->VacateParkingSpot(spot);
    row->IncrementNumberOfAvailableSpots();
    m_parkingSpot = nullptr;
    SetAnimatorDriving(m_animator.Get(), true);
    m_canDrive = true;
    m_isVehicleParked = false;
    m_vehicleStoppedCallback = Callback::None;
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        manager->UpdateParkingCounterText();
    ToggleLights(true);
}

// Starts the VIP exit route from wherever the car stands. Unlike SpawnVehicle it sets no position
// or rotation on the transform: the next UpdatePose moves the car onto the first segment and turns
// it there gradually. On an error nothing has been changed.
void TrafficFlowVehicle::VIPLeaveParkingSpotAndExitMap()
{
    TrafficFlowManager* manager = m_trafficFlowManager.Get();
    const std::vector<TrafficFlowPath*> route = manager != nullptr
                                                    ? manager->GetPathToExitParkingLotFromVIPParking()
                                                    : std::vector<TrafficFlowPath*>{};
    if (route.empty() || route.front()->GetNodesInTrafficPath().size() < 2)
    {
        Engine::Debug::LogError(GetName() + ": no VIP exit route of two nodes; the vehicle stays parked");
        return;
    }
    SetRoute(route);
    TrafficFlowPath* first = route.front();
    UnregisterFromPath(nullptr);
    m_currentTrafficPath = first;
    m_nodesInCurrentTrafficPath = first->GetNodesInTrafficPath();
    m_vehicleStoppedCallback = first->GetVehicleStoppedCallback();
    if (first->KeepTrackOfVehiclesOnPath())
        RegisterOnPath(first);
    m_currentTrafficPathIndex = 0;
    m_currentNodeIndex = 0;
    m_progress = 0.0f;
    m_currentPos = m_nodesInCurrentTrafficPath[0];
    m_nextPos = m_nodesInCurrentTrafficPath[1];
    m_distance = Engine::Vector3::Distance(m_currentPos, m_nextPos);
    m_newRotation = LookAlong(m_nextPos - m_currentPos, GetTransform()->GetRotation());
    SetAnimatorDriving(m_animator.Get(), true);
    m_canDrive = true;
}

// ---- state ---------------------------------------------------------------------------------------------

float TrafficFlowVehicle::GetProgressOnPath() const
{
    TrafficFlowPath* path = m_currentTrafficPath.Get();
    const float length = path != nullptr ? path->GetTotalDistanceOfPath() : 0.0f;
    return length > 0.0f ? m_currentDistanceTraveledOnPath / length : 0.0f;
}

TrafficFlowParkingRow* TrafficFlowVehicle::GetParkingRow() const
{
    return m_parkingRow.Get();
}

TrafficFlowParkingSpot* TrafficFlowVehicle::GetParkingSpot() const
{
    return m_parkingSpot.Get();
}

TrafficFlowVehicleLine* TrafficFlowVehicle::GetVehicleLine() const
{
    return m_vehicleLine.Get();
}

TrafficFlowManager* TrafficFlowVehicle::GetTrafficFlowManager() const
{
    return m_trafficFlowManager.Get();
}

bool TrafficFlowVehicle::AreLightsOn() const
{
    const ActiveToggler* lights = m_ActiveToggler.Get();
    return lights != nullptr && lights->IsOn();
}

void TrafficFlowVehicle::ToggleLights(bool on)
{
    ActiveToggler* lights = m_ActiveToggler.Get();
    if (lights == nullptr)
        return;
    const SimManager* sim = SimManager::Instance();
    const bool wanted = on && sim != nullptr && sim->IsNightMap();
    // The switch is counted: this vehicle holds at most one count of it.
    if (wanted && !m_lightsOn)
        lights->ToggleOn();
    else if (!wanted && m_lightsOn)
        lights->ToggleOff();
    m_lightsOn = wanted;
}

void TrafficFlowVehicle::StopDriving(bool parked)
{
    ToggleLights(false);
    // UpdatePose no longer runs once m_canDrive is false, so an unfinished turn is completed at
    // once.
    GetTransform()->SetRotation(m_newRotation);
    m_canDrive = false;
    if (parked)
        m_isVehicleParked = true;
    SetAnimatorDriving(m_animator.Get(), false);
}

void TrafficFlowVehicle::SetDriving()
{
    m_canDrive = true;
    SetAnimatorDriving(m_animator.Get(), true);
}

// ---- ticks ---------------------------------------------------------------------------------------------

void TrafficFlowVehicle::OnUpdate()
{
    if (m_isDebugVehicle)
        Engine::Debug::Log("im debug");
    MoveAlongPath(Engine::Time::GetDeltaTime());
    if (ExoticVehicleAnimation* exotic = m_exoticAnim.Get())
        exotic->PlayAnimation(m_canDrive && !m_isStopped && !m_isVehicleParked);
}

void TrafficFlowVehicle::UpdatePose(float deltaTime)
{
    Engine::Transform* transform = GetTransform();
    transform->SetPosition(Engine::Vector3::Lerp(m_currentPos, m_nextPos, m_progress));
    // Each tick turns the vehicle by a share of the angle still left: 0.02 seconds at a rotation
    // speed of 5 covers a tenth of it. The clamp keeps a long frame from turning past the target.
    transform->SetRotation(Engine::Quaternion::Slerp(transform->GetRotation(), m_newRotation,
                                                     std::clamp(deltaTime * m_rotationSpeed, 0.0f, 1.0f)));
}

// Advances one tick. The stopped-path check comes first because it may clear or restore
// m_canDrive, which the next test reads; while it steers the vehicle to a stopping place itself,
// that test also keeps the vehicle from moving twice in a tick.
void TrafficFlowVehicle::MoveAlongPath(float deltaTime)
{
    CheckForStoppedPaths(deltaTime);
    if (!m_canDrive || CheckForIntersectingPath())
        return;
    // At speed 10 on a segment of 5, a tick of 0.1 seconds adds 0.2. Overshoot is cut at 1 and not
    // carried into the next segment; a segment without length counts as done.
    if (m_distance > 0.0f)
        m_progress = std::clamp(m_progress + deltaTime * m_speed / m_distance, 0.0f, 1.0f);
    else
        m_progress = 1.0f;
    m_currentDistanceTraveledOnPath = m_progress * m_distance;
    if (m_progress >= 1.0f)
    {
        // The index names the node where the segment starts. With 3 nodes it goes from 0 to 1,
        // still below 2, and the segment from node 1 to node 2 follows; at 2 the path is finished.
        // Coming from another path it starts at -1, so the first increment leads to the segment
        // from node 0.
        ++m_currentNodeIndex;
        if (m_currentNodeIndex < static_cast<int>(m_nodesInCurrentTrafficPath.size()) - 1)
        {
            MoveToNextNodeInTrafficPath();
        }
        else
        {
            ReachedEndOfPath();
            return;
        }
    }
    if (!m_canDrive)
        return;
    UpdatePose(deltaTime);
}

// Holds the vehicle while its path is stopped and lets it go afterwards. In the stopped state it
// first picks the place with its own index on the path, then drives there over several ticks, then
// waits with m_isStopped set. A vehicle still crossing the gap between two paths, or one without
// an index, is not held.
void TrafficFlowVehicle::CheckForStoppedPaths(float deltaTime)
{
    TrafficFlowPath* path = m_currentTrafficPath.Get();
    if (path == nullptr || m_isVehicleParked)
        return;
    if (path->IsPathStopped() && !m_isMovingBetweenTrafficPaths && m_addedToPathIndex >= 0)
    {
        m_canDrive = false;
        if (!m_isMovingToStopPos && !m_isStopped)
        {
            m_stoppingPos = path->GetStoppingPointPosition(m_addedToPathIndex);
            const Engine::Vector3 position = GetTransform()->GetPosition();
            if (position == m_stoppingPos)
            {
                m_isStopped = true;
                return;
            }
            if (path->IsStraight())
            {
                m_currentPos = position;
                m_nextPos = m_stoppingPos;
                m_distance = Engine::Vector3::Distance(position, m_stoppingPos);
                m_progress = 0.0f;
            }
            const Engine::Vector3 lastNode =
                m_nodesInCurrentTrafficPath.empty() ? position : m_nodesInCurrentTrafficPath.back();
            // A negative product means that the stopping place lies behind the vehicle as seen
            // towards the last node. At 8 on a path that ends at 10, a place at 6 gives 2 times
            // -1, and the vehicle waits at 8 instead of backing up.
            if (Engine::Vector3::Dot(lastNode - position, (m_stoppingPos - position).Normalized()) < 0.0f)
            {
                m_isStopped = true;
                return;
            }
            m_isMovingToStopPos = true;
        }
        if (m_isMovingToStopPos)
        {
            m_progress = m_distance > 0.0f
                             ? std::clamp(m_progress + deltaTime * m_speed / m_distance, 0.0f, 1.0f)
                             : 1.0f;
            if (m_progress >= 1.0f)
            {
                if (path->IsStraight() || m_nextPos == m_stoppingPos)
                {
                    m_isMovingToStopPos = false;
                    m_isStopped = true;
                    GetTransform()->SetPosition(m_nextPos);
                    return;
                }
                ++m_currentNodeIndex;
                if (m_currentNodeIndex < static_cast<int>(m_nodesInCurrentTrafficPath.size()) - 1)
                {
                    MoveToNextNodeInTrafficPath();
                }
                else
                {
                    // The end of the path comes before the stopping place: wait there.
                    m_isMovingToStopPos = false;
                    m_isStopped = true;
                    --m_currentNodeIndex;
                    return;
                }
            }
            UpdatePose(deltaTime);
        }
        return;
    }
    if (!m_isStopped && !m_isMovingToStopPos)
        return;
    // Released: drive on from where the vehicle stands.
    m_isStopped = false;
    m_isMovingToStopPos = false;
    m_canDrive = true;
    m_currentPos = GetTransform()->GetPosition();
    if (path->IsStraight())
    {
        m_currentNodeIndex = 0;
        m_nextPos = m_nodesInCurrentTrafficPath.size() > 1 ? m_nodesInCurrentTrafficPath[1] : m_currentPos;
        m_distance = Engine::Vector3::Distance(m_currentPos, m_nextPos);
        m_progress = 0.0f;
        return;
    }
    ++m_currentNodeIndex;
    if (m_currentNodeIndex < static_cast<int>(m_nodesInCurrentTrafficPath.size()))
    {
        m_nextPos = m_nodesInCurrentTrafficPath[static_cast<std::size_t>(m_currentNodeIndex)];
        m_distance = Engine::Vector3::Distance(m_currentPos, m_nextPos);
        m_progress = 0.0f;
        return;
    }
    MoveToNextTrafficPath();
}

// True means wait this tick. m_canDrive stays set, so the question is asked again on the next tick
// until the road is free. Once the vehicle has been let through, m_isMerging stops further checks
// and makes ReachedEndOfPath join the road.
bool TrafficFlowVehicle::CheckForIntersectingPath()
{
    TrafficFlowPath* path = m_currentTrafficPath.Get();
    if (path == nullptr || !path->HasIntersectingPath() || m_isMovingBetweenTrafficPaths || m_isMerging)
        return false;
    // Only the last segment of the path leads into the merge.
    if (m_currentNodeIndex < static_cast<int>(m_nodesInCurrentTrafficPath.size()) - 2)
        return false;
    if (!path->CanJoinIntersectingPath())
        return true;
    if (path->GetTrafficPathType() == PathType::ParkingRowExitPath)
    {
        TrafficFlowParkingRow* row = m_parkingRow.Get();
        if (TrafficFlowParkingRow* neighbour = row != nullptr ? row->GetNeighbourParkingRow() : nullptr)
        {
            // Neighbouring rows exclude each other: the neighbour's flag is tested before the own
            // one is set, and the own one stays set until JoinIntersectingTrafficPath clears it. A
            // vehicle that has to wait here leaves no flag behind. Vehicle lines below follow the
            // same rule with all their neighbours.
            if (neighbour->GetIsVehicleMerging())
                return true;
            row->SetVehicleIsMerging(true);
        }
    }
    else if (path->GetTrafficPathType() == PathType::ParkingLineExitPath)
    {
        TrafficFlowVehicleLine* line = m_vehicleLine.Get();
        if (line != nullptr && !line->GetNeighbourLines().empty())
        {
            for (const auto& entry : line->GetNeighbourLines())
                if (const TrafficFlowVehicleLine* neighbour = entry.Get();
                    neighbour != nullptr && neighbour->GetIsVehicleMerging())
                    return true;
            line->SetVehicleIsMerging(true);
        }
    }
    m_isMerging = true;
    return false;
}

// Expects m_currentNodeIndex to have been raised already. The new segment starts at the old
// m_nextPos instead of at a looked-up node, which also fits the case of index 0 after a gap, when
// m_nextPos was the first node of the new path. Past the last node the segment gets length 0.
void TrafficFlowVehicle::MoveToNextNodeInTrafficPath()
{
    m_isMovingBetweenTrafficPaths = false;
    const std::size_t next = static_cast<std::size_t>(m_currentNodeIndex + 1);
    m_currentPos = m_nextPos;
    m_nextPos = next < m_nodesInCurrentTrafficPath.size() ? m_nodesInCurrentTrafficPath[next] : m_currentPos;
    m_distance = Engine::Vector3::Distance(m_currentPos, m_nextPos);
    Engine::Vector3 direction = (m_nextPos - m_currentPos).Normalized();
    const TrafficFlowPath* path = m_currentTrafficPath.Get();
    const bool holdsPlace = m_parkingSpot.Get() != nullptr;
    // Two cases are driven in reverse, so the vehicle looks against its travel: backing into a
    // place it holds, and backing out of a pull-in place, which it gave up before it started.
    if (path != nullptr && ((path->GetTrafficPathType() == PathType::ParkingSpaceBackInPath && holdsPlace) ||
                            (path->GetTrafficPathType() == PathType::ParkingSpacePullInPath && !holdsPlace)))
        direction = -direction;
    m_newRotation = LookAlong(direction, m_newRotation);
    m_progress = 0.0f;
}

// Handles the last node in a fixed order: the path's own callback, a merge, the route's stop
// callback, and last the next path. After the path's own callback, the first step that applies
// ends the call, so a merging vehicle does not run the stop callback here.
void TrafficFlowVehicle::ReachedEndOfPath()
{
    TrafficFlowPath* path = m_currentTrafficPath.Get();
    if (path == nullptr)
        return;
    // The node index points past the last segment until the vehicle moves on.
    m_currentNodeIndex = std::max(0, static_cast<int>(m_nodesInCurrentTrafficPath.size()) - 2);
    m_progress = 1.0f;
    GetTransform()->SetPosition(m_nextPos);
    RunCallback(path->GetIndividualPathCallback());
    if (!GetGameObject()->GetActiveInHierarchy())
        return;
    if (m_isMerging)
    {
        JoinIntersectingTrafficPath();
        return;
    }
    const bool lastOfRoute = m_currentTrafficPathIndex >= static_cast<int>(m_allTrafficPaths.size()) - 1;
    if (lastOfRoute && m_vehicleStoppedCallback != Callback::None)
    {
        const Callback callback = m_vehicleStoppedCallback;
        m_vehicleStoppedCallback = Callback::None;
        // Stands at the end until the callback lets it go; then it reaches the end again and moves on.
        RunCallback(callback);
        return;
    }
    MoveToNextTrafficPath();
}

// Leads from the end of one path to the start of the next. The gap between them becomes a segment
// of its own, marked by node index -1 and m_isMovingBetweenTrafficPaths; if the two ends coincide
// it has length 0 and is done in the next move.
void TrafficFlowVehicle::MoveToNextTrafficPath()
{
    TrafficFlowPath* finished = m_currentTrafficPath.Get();
    m_isMerging = false;
    m_isMovingBetweenTrafficPaths = true;
    if (finished != nullptr && finished->KeepTrackOfVehiclesOnPath())
        UnregisterFromPath(finished);
    ++m_currentTrafficPathIndex;
    m_currentNodeIndex = -1;
    const Engine::Vector3 from = m_nextPos;
    TrafficFlowPath* next = nullptr;
    if (m_currentTrafficPathIndex < static_cast<int>(m_allTrafficPaths.size()))
    {
        next = m_allTrafficPaths[static_cast<std::size_t>(m_currentTrafficPathIndex)].Get();
    }
    else
    {
        // The route is used up. List and index are reset before the callback, because the callback
        // stores a follow-up route with SetRoute, which leaves the index alone and has to start at
        // 0.
        m_allTrafficPaths.clear();
        m_currentTrafficPathIndex = 0;
        if (finished != nullptr)
            RunCallback(finished->GetTrafficPathCallback());
        if (!GetGameObject()->GetActiveInHierarchy() || IsDestroyed())
            return;
        // A callback that parked the vehicle, or started it anew, has set its own state.
        if (m_isVehicleParked || !m_canDrive || m_currentTrafficPath.Get() != finished)
            return;
        next = !m_allTrafficPaths.empty() ? m_allTrafficPaths.front().Get() : finished;
    }
    if (next == nullptr)
    {
        Engine::Debug::LogError(GetName() + ": the next path of the route is gone; the vehicle stops");
        m_canDrive = false;
        return;
    }
    m_currentTrafficPath = next;
    m_vehicleStoppedCallback = next->GetVehicleStoppedCallback();
    if (next->KeepTrackOfVehiclesOnPath())
        RegisterOnPath(next);
    m_nodesInCurrentTrafficPath = next->GetNodesInTrafficPath();
    m_progress = 0.0f;
    m_currentPos = from;
    m_nextPos = m_nodesInCurrentTrafficPath.empty() ? from : m_nodesInCurrentTrafficPath.front();
    m_distance = Engine::Vector3::Distance(m_currentPos, m_nextPos);
    m_newRotation = LookAlong(m_nextPos - m_currentPos, m_newRotation);
}

// Turns a vehicle at the end of an exit path into one on the road. The flags of its row or line
// are released before the road is checked, so an unusable road stops this vehicle but does not
// block its neighbours.
void TrafficFlowVehicle::JoinIntersectingTrafficPath()
{
    TrafficFlowPath* path = m_currentTrafficPath.Get();
    TrafficFlowPath* road = path != nullptr ? path->GetIntersectingPath() : nullptr;
    m_isMerging = false;
    if (path != nullptr && path->KeepTrackOfVehiclesOnPath())
        UnregisterFromPath(path);
    if (path != nullptr && path->GetTrafficPathType() == PathType::ParkingRowExitPath)
    {
        if (TrafficFlowParkingRow* row = m_parkingRow.Get())
        {
            row->SetVehicleIsLeaving(false);
            row->SetVehicleIsMerging(false);
            row->OnNextVehicleLeave();
        }
    }
    else if (path != nullptr && path->GetTrafficPathType() == PathType::ParkingLineExitPath)
    {
        if (TrafficFlowVehicleLine* line = m_vehicleLine.Get())
            line->SetVehicleIsMerging(false);
    }
    if (road == nullptr || road->GetNodesInTrafficPath().size() < 2)
    {
        Engine::Debug::LogError(GetName() +
                                ": the road to merge into has fewer than two nodes; the vehicle stops");
        m_canDrive = false;
        return;
    }
    const Engine::Vector3 segmentStart = m_currentPos;
    SetRoute({road});
    m_currentTrafficPathIndex = 0;
    m_currentTrafficPath = road;
    m_nodesInCurrentTrafficPath = road->GetNodesInTrafficPath();
    // The road is driven as one segment from its first to its last node; the index makes its end
    // the end of the path.
    m_currentNodeIndex = static_cast<int>(m_nodesInCurrentTrafficPath.size()) - 2;
    m_distance = road->GetTotalDistanceOfPath();
    const Engine::Vector3 position = GetTransform()->GetPosition();
    m_currentDistanceTraveledOnPath =
        Engine::Vector3::Distance(position, m_nodesInCurrentTrafficPath.front());
    // The place on the road follows from the distance to its first node: 30 units away on a road
    // of 100 gives 0.3, and the next UpdatePose sets the vehicle at that share of the line between
    // first and last node. Farther than the whole length counts as the end.
    m_progress =
        m_distance > 0.0f ? std::clamp(m_currentDistanceTraveledOnPath / m_distance, 0.0f, 1.0f) : 1.0f;
    m_newRotation = LookAlong(m_nodesInCurrentTrafficPath.back() - segmentStart, m_newRotation);
    m_currentPos = m_nodesInCurrentTrafficPath.front();
    m_nextPos = m_nodesInCurrentTrafficPath.back();
    m_isMovingBetweenTrafficPaths = false;
    RegisterOnPath(road);
    m_vehicleStoppedCallback = road->GetVehicleStoppedCallback();
}

// ---- callbacks -----------------------------------------------------------------------------------------

void TrafficFlowVehicle::RunCallback(Callback callback)
{
    // The value is the index into kCallbacks, so the order of that table has to match the values
    // of Callback. The empty first entry and values beyond the table do nothing.
    const auto index = static_cast<std::size_t>(callback);
    if (index >= kCallbacks.size() || kCallbacks[index] == nullptr)
        return;
    (this->*kCallbacks[index])();
}

// Chooses between a place in the lot, the underground and the exit. A vehicle that already holds a
// spot just takes the route into it again, without a new draw.
void TrafficFlowVehicle::FindParkingSpot()
{
    TrafficFlowManager* manager = m_trafficFlowManager.Get();
    if (manager == nullptr)
        return;
    if (TrafficFlowParkingSpot* held = m_parkingSpot.Get())
    {
        SetRoute(held->GetPathToEnterParkingSpot());
        return;
    }
    const int r = Engine::Random::Range(0, 100);
    const bool undergroundFull = manager->GetTotalNumberOfAvailableUndergroundParkingSpots() <= 0;
    // An even draw tries the lot if it has places, an odd one goes underground; a full underground
    // forces the lot whatever the draw. With both free, draw 7 means underground and draw 4 the
    // lot. If no row has a place after all, the underground follows, or the exit if that is full.
    const bool tryAbove =
        (r % 2 == 0 && manager->GetTotalNumberOfAvailableParkingSpots() != 0) || undergroundFull;
    if (tryAbove)
    {
        if (TrafficFlowParkingRow* row = manager->GetParkingRowWithAvailableParkingSpot())
        {
            TrafficFlowParkingSpot* spot = row->GetAvailableParkingSpot();
            if (spot != nullptr)
            {
                m_parkingRow = row;
                m_parkingSpot = spot;
                spot->SetVehicle(this);
                SetRoute(spot->GetPathToEnterParkingSpot());
                return;
            }
        }
        if (undergroundFull)
        {
            SetRoute(manager->GetPathToExitParkingLot());
            OnNoParking();
            return;
        }
    }
    SetRoute(manager->GetPathToUndergroundParkingLot());
    // Counted at the decision and not on arrival, so the next vehicle to choose already sees the
    // place as taken.
    manager->IncrementNumberOfOccupiedUndergroundParkingSpots();
    OnEnterUndergroundParking();
}

void TrafficFlowVehicle::ParkInParkingLot()
{
    StopDriving(true);
    OnPark(true);
}

void TrafficFlowVehicle::ParkUnderground()
{
    StopDriving(false);
    m_isParkedUnderground = true;
    OnPark(false);
}

void TrafficFlowVehicle::ParkVIP()
{
    StopDriving(false);
    OnPark(false);
}

void TrafficFlowVehicle::LeaveParkingRow()
{
    if (TrafficFlowParkingRow* row = m_parkingRow.Get())
    {
        row->SetVehicleIsLeaving(false);
        row->OnNextVehicleLeave();
    }
    ExitMapFromAboveGroundParking();
}

void TrafficFlowVehicle::ExitMapFromUndergroundParking()
{
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        SetRoute(manager->GetPathToExitMapFromUndergroundParking());
}

void TrafficFlowVehicle::ExitMapFromAboveGroundParking()
{
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        SetRoute(manager->GetPathToExitMapFromAboveGroundParking());
}

// Row, place, path and updates are given up before SimManager takes the vehicle back, so that none
// of them is carried into a later trip. Without a SimManager the first part still happens.
void TrafficFlowVehicle::DespawnVehicle()
{
    m_parkingRow = nullptr;
    m_parkingSpot = nullptr;
    UnregisterFromPath(nullptr);
    Updater::Instance()->DeregisterForUpdate(this);
    if (SimManager* sim = SimManager::Instance())
        sim->DespawnVehicle(this);
}

void TrafficFlowVehicle::DespawnAmbientVehicle()
{
    UnregisterFromPath(nullptr);
    Updater::Instance()->DeregisterForUpdate(this);
    SimManager* sim = SimManager::Instance();
    if (sim == nullptr)
        return;
    if (dynamic_cast<TrafficFlowAmbientWaterVehicle*>(this) != nullptr)
        sim->DespawnAmbientWaterVehicle(this);
    else
        sim->DespawnAmbientVehicle(this);
}

void TrafficFlowVehicle::CheckTicketsAvailable()
{
    TrafficFlowManager* manager = m_trafficFlowManager.Get();
    if (manager == nullptr)
        return;
    const SimManager* sim = SimManager::Instance();
    DriveInTicketBooth* booth = sim != nullptr ? sim->GetDriveInTicketBooth() : nullptr;
    if (booth != nullptr && booth->TicketsAvailable())
    {
        SetRoute(manager->GetPathToTicketBoothCheck());
        return;
    }
    // A missing booth counts as sold out, so the event may carry a null booth. The flag is true
    // for missing tickets and false for a full booth in CheckTicketBoothCapacity.
    EventManager::Raise(GameEvents::CustomerRejected(booth, true));
    SetRoute(manager->GetPathNoTicketsToExit());
}

void TrafficFlowVehicle::CheckTicketBoothCapacity()
{
    TrafficFlowManager* manager = m_trafficFlowManager.Get();
    if (manager == nullptr)
        return;
    const SimManager* sim = SimManager::Instance();
    DriveInTicketBooth* booth = sim != nullptr ? sim->GetDriveInTicketBooth() : nullptr;
    if (booth == nullptr || booth->IsAtCapacity())
    {
        SetRoute(manager->GetPathTicketBoothFullToExit());
        EventManager::Raise(GameEvents::CustomerRejected(booth, false));
        return;
    }
    // The line is remembered for the merge at its exit and for ExitTicketBooth. If none is given,
    // the vehicle leaves by the same route as from a full booth.
    TrafficFlowVehicleLine* line = booth->AddVehicleToLine(this);
    m_vehicleLine = line;
    SetRoute(line != nullptr ? line->GetEnterPath() : manager->GetPathTicketBoothFullToExit());
}

void TrafficFlowVehicle::DecideOnDriveThru()
{
    TrafficFlowManager* manager = m_trafficFlowManager.Get();
    if (manager == nullptr)
        return;
    SimManager* sim = SimManager::Instance();
    DriveThru* driveThru = sim != nullptr ? sim->GetDriveThru() : nullptr;
    // The draw comes last and happens just if the drive-thru can take an order; a chance of 0.3
    // lets draws below 0.3 order. Testing driveThru first also covers sim, since a null sim gives
    // a null driveThru.
    const bool order = driveThru != nullptr && driveThru->IsUnlocked() && !driveThru->IsAtCapacity() &&
                       Engine::Random::Range(0.0f, 1.0f) < sim->GetDriveThruChance();
    SetRoute(order ? manager->GetPathToDriveThruOrder() : manager->GetPathNoDriveThru());
}

// Stopping the whole path holds this vehicle and the others registered on it through
// CheckForStoppedPaths, until the path's stopped state is lifted.
void TrafficFlowVehicle::WaitForDriveThruFood()
{
    if (TrafficFlowPath* path = m_currentTrafficPath.Get())
        path->SetPathStopped(true);
}

void TrafficFlowVehicle::ExitMapFromDriveInA()
{
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        SetRoute(manager->GetPathDriveInAToExit());
}

void TrafficFlowVehicle::ExitMapFromDriveInB()
{
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        SetRoute(manager->GetPathDriveInBToExit());
}

void TrafficFlowVehicle::ExitTicketBooth()
{
    if (TrafficFlowVehicleLine* line = m_vehicleLine.Get())
        SetRoute(line->GetExitPath());
}

void TrafficFlowVehicle::ExitDriveThru()
{
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        SetRoute(manager->GetPathToDriveThruExit());
}

void TrafficFlowVehicle::SpawnNextUndergroundVehicle()
{
    if (TrafficFlowManager* manager = m_trafficFlowManager.Get())
        manager->SpawnNextUndergroundVehicle();
}
