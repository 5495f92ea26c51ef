#pragma once

// CleanerTypes: registers the theater cleaners' component types (the staff-room cleaner, the special
// theater's cleaning robot and the robots' spinning body) for scene and prefab files.

namespace CleanerTypes
{
void Register();
}
