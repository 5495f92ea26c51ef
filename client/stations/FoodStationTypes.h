#pragma once

// FoodStationTypes: the component types of the food, drink and walk-through stations (bar, buffet,
// washroom, hedge maze, gift shop, petting zoos, karaoke), their lines, waypoints, staff, trays and
// behaviours, in the component registry. Idempotent; the park's type registration calls it.

namespace FoodStationTypes
{
void Register();
} // namespace FoodStationTypes
