/*
 * Works out how a car drives into and out of one parking place. The way in is built backwards from
 * the row's entrance path along its linked paths, then turned into driving order and finished with
 * the place's own curved path. The choice of that last path depends on the place's type and on how
 * many cars of the row are still parking.
 */
#include "simulation/traffic/TrafficFlowParkingSpot.h"

#include "Engine/Debug.h"
#include "simulation/traffic/TrafficFlowCurvedPath.h"
#include "simulation/traffic/TrafficFlowParkingRow.h"
#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"

#include <algorithm>

TrafficFlowParkingRow* TrafficFlowParkingSpot::GetParkingRow() const
{
    // Looked up on first use and kept in a mutable reference, so const callers can fill it. An
    // empty reference is searched for again on the next call.
    if (m_parkingRow.Get() == nullptr)
        m_parkingRow = GetComponentInParent<TrafficFlowParkingRow>(true);
    return m_parkingRow.Get();
}

std::vector<TrafficFlowPath*> TrafficFlowParkingSpot::GetPathToEnterParkingSpot()
{
    std::vector<TrafficFlowPath*> route;
    TrafficFlowParkingRow* row = GetParkingRow();
    TrafficFlowPath* entrance = row != nullptr ? row->GetParkingRowEntrancePath() : nullptr;
    if (entrance != nullptr)
    {
        // Here a link points to the path driven before, so the walk runs against the traffic. With
        // entrance E linked to A and A linked to B it collects A, B; reversing and appending gives
        // B, A, E, then the place's own path.
        for (TrafficFlowPath* path = entrance->GetLinkedPath(); path != nullptr; path = path->GetLinkedPath())
        {
            // Without this test a chain that loops would grow the route forever.
            if (path == entrance || std::find(route.begin(), route.end(), path) != route.end())
            {
                Engine::Debug::LogError(GetName() + ": the paths before the row's entrance link back to " +
                                        path->GetName() + "; the chain is cut there");
                break;
            }
            route.push_back(path);
        }
        std::reverse(route.begin(), route.end());
        route.push_back(entrance);
    }
    if (TrafficFlowPath* own = GetParkingSpotPath())
        route.push_back(own);
    // Without a row or an entrance the route is just the place's own path, and it is empty if that
    // is missing too.
    return route;
}

// PullOrBackIn can draw afresh on each call, so two calls may return different paths. Keep the
// returned pointer for the whole manoeuvre.
TrafficFlowPath* TrafficFlowParkingSpot::GetParkingSpotPath()
{
    TrafficFlowCurvedPath* pullIn = m_pullInPath.Get();
    TrafficFlowCurvedPath* backIn = m_backInPath.Get();
    TrafficFlowPath* chosen = nullptr;
    switch (m_parkingSpotType)
    {
    case EParkingSpotType::PullInOnly:
        chosen = pullIn;
        break;
    case EParkingSpotType::BackInOnly:
        chosen = backIn;
        break;
    case EParkingSpotType::PullOrBackIn:
    {
        const TrafficFlowParkingRow* row = GetParkingRow();
        // The count takes in this place's own car if it is already set and not yet parked. From
        // two such cars on, pulling in is preferred; below that, an odd draw means pulling in and
        // an even one backing in.
        if (row != nullptr && row->GetNumberOfVehiclesParkingInParkingRow() >= 2)
            chosen = pullIn;
        else
            chosen = Engine::Random::Range(0, 100) % 2 == 1 ? pullIn : backIn;
        // A place authored with one path only uses the one it has.
        if (chosen == nullptr)
            chosen = pullIn != nullptr ? static_cast<TrafficFlowPath*>(pullIn) : backIn;
        break;
    }
    }
    if (chosen == nullptr)
        return nullptr;
    chosen->SetTrafficPathType(chosen == pullIn ? TrafficFlowPath::ETrafficPathType::ParkingSpacePullInPath
                                                : TrafficFlowPath::ETrafficPathType::ParkingSpaceBackInPath);
    return chosen;
}

TrafficFlowPath* TrafficFlowParkingSpot::GetPathToExitParkingSpot() const
{
    const TrafficFlowParkingRow* row = GetParkingRow();
    return row != nullptr ? row->GetParkingRowExitPath() : nullptr;
}

void TrafficFlowParkingSpot::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TrafficFlowParkingSpot>("TrafficFlowParkingSpot")
        .Field("m_backInPath", &TrafficFlowParkingSpot::m_backInPath)
        .Field("m_pullInPath", &TrafficFlowParkingSpot::m_pullInPath)
        .Field("m_parkingSpotType", &TrafficFlowParkingSpot::m_parkingSpotType);
}
