#pragma once

// SimResources: the loader of the simulation's template objects (VIPs, the bus, manager figures,
// collectible models, markers) by a path relative to the simulation's resources ("VIP/map1vip",
// "Cars/Bus", "Misc/PlusSignGreen"). While the game's asset manager runs, a template comes from the
// loaded asset bundles under "Assets/SimResources/" + path + ".prefab"; without one (a map scene
// opened on its own, tests) from the package's built-in resources by the path as given.
//
//   Engine::GameObject* vip = SimResources::Load("VIP/map1vip");          // null when absent
//   TrafficFlowBus* bus = SimResources::Load<TrafficFlowBus>("Cars/Bus");  // the template's component

#include "world/AssetManager.h"

#include "Engine/GameObject.h"

#include <memory>
#include <string>
#include <string_view>

class SimResources
{
public:
    static constexpr std::string_view SIM_RESOURCES = "Assets/SimResources/";
    static constexpr std::string_view DOT_PREFAB = ".prefab";

    SimResources() = delete;

    // The template at that path, or null when there is none.
    static Engine::GameObject* Load(std::string_view path);
    // The component T at the root of that template, or null.
    template <class T> static T* Load(std::string_view path)
    {
        Engine::GameObject* prefab = Load(path);
        return prefab != nullptr ? prefab->GetComponent<T>() : nullptr;
    }
    // Always from the asset bundles (fetched first when needed); null without an asset manager.
    static std::shared_ptr<AssetManager::AssetRequest<Engine::GameObject>> LoadAsync(std::string_view path);

    // The asset key of a path: "Assets/SimResources/" + path + ".prefab".
    static std::string AssetKey(std::string_view path);
};
