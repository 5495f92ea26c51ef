#pragma once

// DriveInTypes: registers the drive-in's component types (the drive-in and its rows, the tech tower's
// employee, the drive-in cleaner, the drive-in ticket booth and the drive-in customer) for scene and
// prefab files. Runs after the simulation's own registration, whose bare station kinds it replaces.

namespace DriveInTypes
{
void Register();
}
