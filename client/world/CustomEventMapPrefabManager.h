#pragma once

// CustomEventMapPrefabManager: builds the variable part of an event map. When it is created it removes
// the objects that the authoring tool left in the scene; LoadPrefabs places the objects that its data
// lists for the map (stations, special attractions, the parking lot, teleporters, props, scenery), each
// from a template the map loader has loaded, under the parent for its kind, registers them with the
// simulation, then rebuilds the map's navigation mesh asynchronously. Callbacks given to
// RegisterOnNavmeshComplete run once that rebuild is done (at once when it already is), in the order
// they were given.
//
//   manager->LoadPrefabs(MapsTuning::CurrentMapTuningID(), *MapLoader::Instance()->CustomEventMapPrefabs());
//   manager->RegisterOnNavmeshComplete([this] { Updater::Instance()->RegisterForUpdate(this); });
//
// The objects are placed once per scene: a second LoadPrefabs is refused with a log line. On a map
// without a simulation manager to ask for them, the component places them itself when it starts after
// the boot flow. A map whose tuning key the data does not list (or that has no mesh builder) starts no
// rebuild: its waiting callbacks run at once, with a warning, so that the world is still populated.

#include "world/CustomEventMapData.h"

#include "Engine/AsyncOperation.h"
#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
namespace Navigation
{
class NavMeshSurface;
}
} // namespace Engine

class SimManager;

class CustomEventMapPrefabManager : public Engine::Behaviour
{
public:
    using ECustomEventPrefabType = ::ECustomEventPrefabType;
    using TemplateMap = std::map<std::string, Engine::WeakRef<Engine::GameObject>>;

    // How the simulation takes a placed object and lets it go again. Defaults: nothing (the
    // simulation manager takes them over when it registers event-map objects).
    struct SimulationHooks
    {
        std::function<void(Engine::GameObject* placed, ECustomEventPrefabType type)>
            SetCustomEventMapPrefabData;
        std::function<void(Engine::GameObject* placed, ECustomEventPrefabType type)>
            RemoveCustomEventMapPrefabData;
    };
    static SimulationHooks& Simulation();
    static void ResetSimulation();

    // Places the map's objects in list order (an entry whose template is absent is skipped) and starts
    // the navigation mesh rebuild.
    void LoadPrefabs(const std::string& mapTuningKey, const TemplateMap& prefabs);
    // Runs the callback once the rebuild is done: at once when it already is, else when it ends.
    void RegisterOnNavmeshComplete(std::function<void()> callback);
    // The rebuild has run (or there was none to wait for).
    bool IsDynamicNavmeshLoaded() const { return m_NavmeshLoaded; }
    // The rebuild has ended: the waiting callbacks run in the order they were registered.
    void OnNavmeshBuildComplete();
    // Station parent for stations, special stations, theaters, ticket booths, teleporters and the
    // managers' office; the parking-lot parent; the scenery parent; this object for the rest.
    Engine::Transform* GetParentTransformFromPrefabType(ECustomEventPrefabType type) const;
    // Unregisters and destroys the objects the authoring tool left in the scene.
    void DestroyCustomPrefabs();
    // The authoring tool's preview; nothing in the game.
    void LoadPrefabsEditor(const std::string&) {}
    // The objects placed by LoadPrefabs, in list order.
    const std::vector<Engine::WeakRef<Engine::GameObject>>& PlacedObjects() const { return m_PlacedObjects; }

    // Registers the component type "CustomEventMapPrefabManager" and its fields for scene files.
    static void RegisterType();

    Engine::WeakRef<CustomEventMapData> m_customEventMapData;
    Engine::WeakRef<SimManager> m_simManger;
    Engine::WeakRef<Engine::Navigation::NavMeshSurface> m_navMeshBuilder;
    Engine::WeakRef<Engine::GameObject> m_stationParent;
    Engine::WeakRef<Engine::GameObject> m_parkingLotParent;
    Engine::WeakRef<Engine::GameObject> m_enviromentParent;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_instaniatedObjects;
    std::vector<ECustomEventPrefabType> m_instaniatedObjectsType;

protected:
    void Awake() override;
    void Start() override;

private:
    std::shared_ptr<Engine::AsyncOperation> m_navMeshOperation;
    std::vector<std::function<void()>> m_callbacksToRegisterWhenNavOperationIsReady;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_PlacedObjects;
    bool m_PrefabsLoaded = false;
    bool m_NavmeshLoaded = false;
};
