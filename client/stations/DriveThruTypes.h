#pragma once

// DriveThruTypes: registers the vehicle-served food and service stations for scene and prefab files:
// the drive-thru with its windows and window staff, the concession staff and their fetch spots, and
// the VIP service station with its attendants.

namespace DriveThruTypes
{
// One call registers every type (again: the registry replaces a type registered twice).
void Register();
} // namespace DriveThruTypes
