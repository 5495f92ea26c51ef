#pragma once

// StaffWaypoints: the fetch spots that drive-thru and concession staff walk to: every active waypoint
// under the station but its station waypoint, and those closer to the counter than a distance; and
// the steps of a fetch both kinds of staff take the same way.

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class HumanModel;
class Station;
class Waypoint;

namespace Engine
{
class Transform;
}

namespace StaffWaypoints
{
// Empty without a station.
std::vector<Engine::WeakRef<Waypoint>> FetchSpots(const Station* station);
// Those whose straight-line distance from `counter` is below `maxDistance`.
std::vector<Engine::WeakRef<Waypoint>> InRange(const std::vector<Engine::WeakRef<Waypoint>>& spots,
                                               Engine::Vector3 counter, float maxDistance);
// The spots that still exist.
std::vector<Waypoint*> Live(const std::vector<Engine::WeakRef<Waypoint>>& spots);

// A new service starts: the spot to fetch from, drawn among those in range when the stage (in real
// seconds) is longer than `minimumToWalk`; null (and nothing drawn) when the employee serves from the
// counter instead.
Waypoint* SpotToWalkTo(const std::vector<Waypoint*>& inRange, float stage, float minimumToWalk);
// At the spot: the employee faces the way the spot does and a fetch spot's effect shows.
void ArriveAtSpot(Engine::Transform& employee, Waypoint* spot);
// The wait at the spot is over: the model (when there is one) carries the fetch spot's prop, and the
// spot's effect stops.
void TakeProp(Waypoint* spot, HumanModel* model);
} // namespace StaffWaypoints
