#pragma once

// StaffWaypoints: the fetch spots that drive-thru and concession staff walk to: every active waypoint
// under the station but its station waypoint, and those closer to the counter than a distance.

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class Station;
class Waypoint;

namespace StaffWaypoints
{
// Empty without a station.
std::vector<Engine::WeakRef<Waypoint>> FetchSpots(const Station* station);
// Those whose straight-line distance from `counter` is below `maxDistance`.
std::vector<Engine::WeakRef<Waypoint>> InRange(const std::vector<Engine::WeakRef<Waypoint>>& spots,
                                               Engine::Vector3 counter, float maxDistance);
// The spots that still exist.
std::vector<Waypoint*> Live(const std::vector<Engine::WeakRef<Waypoint>>& spots);
} // namespace StaffWaypoints
