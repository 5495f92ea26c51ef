#pragma once
// The component filter of tools that read the game's files for one purpose (the navigation bake
// reads only their geometry): while one is set, a component whose type name it declines is left out of
// every scene and prefab file built, its fields unread, whether its type is registered or not.
// Process-wide; none by default (every component is built). Engine-internal.

#include <functional>
#include <string_view>

namespace Engine::detail
{
// An empty function clears the filter.
void SetComponentFilter(std::function<bool(std::string_view type)> keep);
bool KeepsComponent(std::string_view type);
} // namespace Engine::detail
