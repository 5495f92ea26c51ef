#pragma once

// ManagerTypes::Register: the component and asset types of the managers' powers, buttons, figures and
// badges, for scene and prefab files. Both the park's types and the UI's types call it (registering a
// type again replaces it).

namespace ManagerTypes
{
void Register();
} // namespace ManagerTypes
