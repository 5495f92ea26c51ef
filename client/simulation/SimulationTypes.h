#pragma once

// SimulationTypes: the component types of the park simulation that scene and prefab files name beyond
// the people (ambient walkers and their waypoints, billboards, the parking counter), and the station
// and vehicle kinds its registry holds. Idempotent; ParkTypes::Register calls it.

namespace SimulationTypes
{
void Register();
} // namespace SimulationTypes
