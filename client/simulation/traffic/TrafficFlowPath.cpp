/*
 * Measures a path on demand, keeps its vehicles in arrival order and passes stops along linked
 * paths. A vehicle's queue index is its position in the list; once a stopped path's queue reaches
 * the last stopping place, the linked path is stopped as well, which can carry on down the chain.
 * The merge test compares vehicles on the intersecting road with a window expressed as a fraction
 * of that road's length.
 */
#include "simulation/traffic/TrafficFlowPath.h"

#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/Random.h"

#include <algorithm>

const std::vector<Engine::Vector3>& TrafficFlowPath::GetNodesInTrafficPath()
{
    return m_trafficPath;
}

void TrafficFlowPath::Start()
{
    // Start measures again even if an earlier question already did, so nodes changed in between
    // are taken into account.
    m_measured = false;
    EnsureMeasured();
}

void TrafficFlowPath::EnsureMeasured()
{
    if (m_measured)
        return;
    // Set before the calculations, so one that asks for the total distance does not re-enter this
    // method.
    m_measured = true;
    CalculateTotalDistanceOfPath();
    if (m_canStopOnPath)
        CalculateStoppingPoints();
}

float TrafficFlowPath::GetTotalDistanceOfPath()
{
    // A vehicle may be started on a path in the frame the path was placed, before its Start.
    EnsureMeasured();
    return m_totalDistanceOfPath;
}

void TrafficFlowPath::SetPathStopped(bool stopped)
{
    if (!m_canStopOnPath)
        return;
    EnsureMeasured();
    // The flag is set before the stop spreads. UpdateLinkedPathStoppedState ends at a path already
    // stopped, so a ring of linked paths cannot recurse without end.
    m_isPathStopped = stopped;
    TrafficFlowPath* linked = m_linkedPath.Get();
    if (linked == nullptr)
        return;
    if (stopped)
    {
        UpdateLinkedPathStoppedState(GetNumberOfCarsOnPath() - 1);
        return;
    }
    // One release clears the whole chain; a chain that comes back to a path already released ends
    // there (every path of a cycle is then released).
    std::vector<const TrafficFlowPath*> released{this};
    for (TrafficFlowPath* path = linked; path != nullptr && path->m_canStopOnPath;
         path = path->m_linkedPath.Get())
    {
        if (std::find(released.begin(), released.end(), path) != released.end())
            break;
        path->m_isPathStopped = false;
        released.push_back(path);
    }
}

void TrafficFlowPath::UpdateLinkedPathStoppedState(int indexOfVehicle)
{
    TrafficFlowPath* linked = m_linkedPath.Get();
    if (linked == nullptr || linked->m_isPathStopped)
        return;
    // The number of stopping points must be known before the comparison. With 4 points, index 2
    // leaves the linked path running and index 3 stops it.
    EnsureMeasured();
    // Every arrival at or past the last stopping place backs the stop up, on both shapes.
    if (indexOfVehicle >= m_numberOfStoppingPoints - 1)
        linked->SetPathStopped(true);
}

void TrafficFlowPath::AddVehicleToPath(TrafficFlowVehicle* vehicle)
{
    if (vehicle == nullptr)
        return;
    m_vehiclesOnPath.emplace_back(vehicle);
    const int index = GetNumberOfCarsOnPath() - 1;
    vehicle->SetAddedToPathIndex(index);
    if (m_isPathStopped && m_linkedPath.Get() != nullptr)
        UpdateLinkedPathStoppedState(index);
}

void TrafficFlowPath::RemoveVehicleFromPath(TrafficFlowVehicle* vehicle)
{
    const auto found = std::find_if(m_vehiclesOnPath.begin(), m_vehiclesOnPath.end(),
                                    [vehicle](const Engine::WeakRef<TrafficFlowVehicle>& entry)
                                    { return entry.Get() == vehicle; });
    if (found != m_vehiclesOnPath.end())
        m_vehiclesOnPath.erase(found);
    // The index is reset even when the vehicle was not in this list, so leave the old path before
    // joining a new one, or the new index is lost.
    if (vehicle != nullptr)
        vehicle->SetAddedToPathIndex(-1);
    // Entries of vehicles destroyed without unregistering are dropped here too, so indices stay dense.
    std::erase_if(m_vehiclesOnPath,
                  [](const Engine::WeakRef<TrafficFlowVehicle>& entry) { return entry.Get() == nullptr; });
    // The dereference needs no null test because the dead entries were just erased. When the first
    // of three vehicles leaves, indices 1 and 2 become 0 and 1.
    for (std::size_t i = 0; i < m_vehiclesOnPath.size(); ++i)
        m_vehiclesOnPath[i].Get()->SetAddedToPathIndex(static_cast<int>(i));
}

bool TrafficFlowPath::CanJoinIntersectingPath()
{
    TrafficFlowPath* road = m_intersectingPath.Get();
    if (road == nullptr)
        return true;
    const float length = GetTotalDistanceOfPath();
    const float roadLength = road->GetTotalDistanceOfPath();
    if (roadLength <= 0.0f)
        return true;
    // The window lies one length of this path before the merge point. For a path of 20 joining a
    // road of 100 at 0.5, the centre is 0.3; a vehicle of length 5 adds 0.03 either side, so
    // progress between 0.27 and 0.33 blocks the merge.
    const float centre = m_pointOfIntersection - length / roadLength;
    for (const Engine::WeakRef<TrafficFlowVehicle>& entry : road->m_vehiclesOnPath)
    {
        const TrafficFlowVehicle* vehicle = entry.Get();
        if (vehicle == nullptr)
            continue;
        const float window = 0.6f * vehicle->GetVehicleLength() / roadLength;
        const float progress = vehicle->GetProgressOnPath();
        if (centre - window < progress && progress < centre + window)
            return false;
    }
    return true;
}

void TrafficFlowPath::CalculateIntersectionPoint()
{
    TrafficFlowPath* road = m_intersectingPath.Get();
    if (road == nullptr)
        return;
    const std::vector<Engine::Vector3>& nodes = GetNodesInTrafficPath();
    const std::vector<Engine::Vector3>& roadNodes = road->GetNodesInTrafficPath();
    const float roadLength = road->GetTotalDistanceOfPath();
    if (nodes.empty() || roadNodes.empty() || roadLength <= 0.0f)
        return;
    // Measured in a straight line from the road's first node to this path's last: 30 units on a
    // road of 120 gives 0.25. The early returns leave the stored value as it was.
    m_pointOfIntersection = Engine::Vector3::Distance(roadNodes.front(), nodes.back()) / roadLength;
}

float TrafficFlowPath::GetAmbientVehicleSpawnTimer() const
{
    // With both limits equal, as they are by default, the delay is constant.
    return Engine::Random::Range(m_ambientVehicleSpawnMinTimer, m_ambientVehicleSpawnMaxTimer);
}
