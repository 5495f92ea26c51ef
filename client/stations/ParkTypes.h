#pragma once

// ParkTypes: the component and asset types of the park (stations, their lines, behaviours, staff
// and waypoints; people, their models, emojis and effect pools) and of the world widgets and screen
// ids their scene and prefab files use, in the component registry. Idempotent; the client's entry
// calls it once, tests in their set-up.

namespace ParkTypes
{
void Register();
} // namespace ParkTypes
