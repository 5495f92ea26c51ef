/*
 * Stateless helpers that carry a staff member through one fetch. FetchSpots and InRange build
 * lists of weak references that can be kept, and Live turns such a list into pointers for
 * immediate use. SpotToWalkTo draws from those, then ArriveAtSpot and TakeProp begin and end the
 * wait at the spot, switching its effect on and off as a pair.
 */
#include "stations/StaffWaypoints.h"

#include "simulation/HumanModel.h"
#include "stations/ConcessionWaypoint.h"
#include "stations/Station.h"
#include "stations/StationRandom.h"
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
    // The flag is tested as well as the station's own waypoint, so another waypoint marked as a
    // station waypoint is left out too.
    for (Waypoint* waypoint : station->GetGameObject()->GetComponentsInChildren<Waypoint>(false))
        if (waypoint != own && !waypoint->GetIsStationWaypoint())
            spots.emplace_back(waypoint);
    return spots;
}

std::vector<Engine::WeakRef<Waypoint>> InRange(const std::vector<Engine::WeakRef<Waypoint>>& spots,
                                               Engine::Vector3 counter, float maxDistance)
{
    std::vector<Engine::WeakRef<Waypoint>> near;
    // The limit itself is out of range: with a maximum of 5, a spot at 4.9 counts and one at
    // exactly 5 does not.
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

Waypoint* SpotToWalkTo(const std::vector<Waypoint*>& inRange, float stage, float minimumToWalk)
{
    // A stage equal to the minimum stays at the counter: with a minimum of 3, a stage of 3 gives
    // null and 3.5 draws a spot.
    if (inRange.empty() || stage <= minimumToWalk)
        return nullptr;
    return StationRandom::Pick(inRange);
}

void ArriveAtSpot(Engine::Transform& employee, Waypoint* spot)
{
    if (spot != nullptr)
        employee.SetRotation(spot->GetTransform()->GetRotation());
    // The cast gives null for a null spot or a plain waypoint, which then simply has no effect to
    // show.
    if (auto* fetch = dynamic_cast<ConcessionWaypoint*>(spot))
        fetch->EnableVisualFx(true);
}

void TakeProp(Waypoint* spot, HumanModel* model)
{
    auto* fetch = dynamic_cast<ConcessionWaypoint*>(spot);
    if (fetch == nullptr)
        return;
    if (model != nullptr && !fetch->GetPropName().empty())
        model->EnableProp(fetch->GetPropName(), true);
    // The effect stops even when there is no model or the prop has no name.
    fetch->EnableVisualFx(false);
}
} // namespace StaffWaypoints
