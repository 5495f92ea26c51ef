#include "stations/StaffWaypoints.h"

#include "stations/Station.h"
#include "stations/Waypoint.h"

#include "Engine/GameObject.h"
#include "Engine/Transform.h"

namespace StaffWaypoints
{
std::vector<Engine::WeakRef<Waypoint>> FetchSpots(const Station* station)
{
    std::vector<Engine::WeakRef<Waypoint>> spots;
    if (station == nullptr)
        return spots;
    const Waypoint* own = station->GetStationWaypoint();
    for (Waypoint* waypoint : station->GetGameObject()->GetComponentsInChildren<Waypoint>(false))
        if (waypoint != own && !waypoint->GetIsStationWaypoint())
            spots.emplace_back(waypoint);
    return spots;
}

std::vector<Engine::WeakRef<Waypoint>> InRange(const std::vector<Engine::WeakRef<Waypoint>>& spots,
                                               Engine::Vector3 counter, float maxDistance)
{
    std::vector<Engine::WeakRef<Waypoint>> near;
    for (const auto& entry : spots)
        if (const Waypoint* spot = entry.Get();
            spot != nullptr && Engine::Vector3::Distance(spot->GetTransform()->GetPosition(), counter) < maxDistance)
            near.push_back(entry);
    return near;
}

std::vector<Waypoint*> Live(const std::vector<Engine::WeakRef<Waypoint>>& spots)
{
    std::vector<Waypoint*> live;
    for (const auto& entry : spots)
        if (Waypoint* spot = entry.Get())
            live.push_back(spot);
    return live;
}
} // namespace StaffWaypoints
