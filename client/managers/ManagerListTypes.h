#pragma once

// ManagerListTypes::Register: the component types of the two-tab manager list, its rows and filter,
// the preference panel and badge row, the power and preference cards and the box odds rows, for scene
// and prefab files (registering a type again replaces it).

namespace ManagerListTypes
{
void Register();
} // namespace ManagerListTypes
