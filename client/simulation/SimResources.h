#pragma once

// SimResources: the loader of the simulation's template objects (markers, VIPs, the bus, manager
// figures) by a path relative to the simulation's resources ("Misc/PlusSignGreen"). Here: the
// package's built-in resources; loading from asset bundles arrives with the simulation templates.

#include <string>
#include <string_view>

namespace Engine
{
class GameObject;
}

class SimResources
{
public:
    static constexpr std::string_view SIM_RESOURCES = "Assets/SimResources/";
    static constexpr std::string_view DOT_PREFAB = ".prefab";

    SimResources() = delete;

    // The template at that path, or null when there is none.
    static Engine::GameObject* Load(std::string_view path);
};
