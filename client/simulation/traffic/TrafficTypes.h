#pragma once

// TrafficTypes: registers the traffic network's component types (paths, nodes, the flow manager,
// parking rows, places, vehicle lines, the vehicles and their pools, the parking lot) for scene and
// prefab files.

namespace TrafficTypes
{
void Register();
}
