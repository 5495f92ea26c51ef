/*
 * Places an event map's objects once, has the navigation mesh updated around them and then runs
 * the callbacks waiting for that mesh. Awake first removes the objects listed in the scene;
 * LoadPrefabs, called from Start or from outside, copies the templates of the map's set under
 * their parents. m_PrefabsLoaded blocks a second placement, and m_NavmeshLoaded makes late
 * callbacks run at once. When there is no set or no mesh update to wait for, the callbacks are
 * released straight away.
 */
#include "world/CustomEventMapPrefabManager.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"
#include "simulation/SimManager.h"
#include "tuning/MapsTuning.h"
#include "world/MapLoader.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"

#include <exception>
#include <utility>

CustomEventMapPrefabManager::SimulationHooks& CustomEventMapPrefabManager::Simulation()
{
    // Created on first use and shared by all managers. A hook may be empty, so each one is tested
    // before its call.
    static SimulationHooks hooks;
    return hooks;
}

void CustomEventMapPrefabManager::ResetSimulation()
{
    Simulation() = {};
}

void CustomEventMapPrefabManager::Awake()
{
    DestroyCustomPrefabs();
}

void CustomEventMapPrefabManager::Start()
{
    // The simulation manager asks for the objects when the map has one; without one the map would
    // stay without them.
    if (m_simManger.Get() != nullptr || m_PrefabsLoaded)
        return;
    const GameManager* game = GameManager::Instance();
    const MapLoader* loader = MapLoader::Instance();
    // Leaves m_PrefabsLoaded false, so a later LoadPrefabs can still place the objects.
    if (game == nullptr || !game->BootflowComplete || loader == nullptr)
        return;
    const MapLoader::TemplateMap* prefabs = loader->CustomEventMapPrefabs();
    // Without templates an empty map is passed: nothing is placed, but LoadPrefabs still runs to
    // its end and the mesh callbacks are released.
    LoadPrefabs(MapsTuning::CurrentMapTuningID(), prefabs != nullptr ? *prefabs : TemplateMap{});
}

void CustomEventMapPrefabManager::DestroyCustomPrefabs()
{
    const SimulationHooks& simulation = Simulation();
    for (std::size_t i = 0; i < m_instaniatedObjects.size(); ++i)
    {
        Engine::GameObject* authored = m_instaniatedObjects[i].Get();
        if (authored == nullptr)
            continue;
        // The two lists belong together by index; with three objects and two types, the third
        // object counts as None.
        const ECustomEventPrefabType type =
            i < m_instaniatedObjectsType.size() ? m_instaniatedObjectsType[i] : ECustomEventPrefabType::None;
        // The simulation is told before the destroy, while it can still use the object.
        if (simulation.RemoveCustomEventMapPrefabData)
            simulation.RemoveCustomEventMapPrefabData(authored, type);
        Engine::Destroy(authored);
    }
    m_instaniatedObjects.clear();
    m_instaniatedObjectsType.clear();
}

Engine::Transform*
CustomEventMapPrefabManager::GetParentTransformFromPrefabType(ECustomEventPrefabType type) const
{
    const Engine::WeakRef<Engine::GameObject>* parent = nullptr;
    switch (type)
    {
    case ECustomEventPrefabType::Station:
    case ECustomEventPrefabType::SpecialStation:
    case ECustomEventPrefabType::SpecialTheater:
    case ECustomEventPrefabType::SpecialTicketBooth:
    case ECustomEventPrefabType::Teleporter:
    case ECustomEventPrefabType::ManagersOffice:
        parent = &m_stationParent;
        break;
    case ECustomEventPrefabType::ParkingLot:
        parent = &m_parkingLotParent;
        break;
    case ECustomEventPrefabType::Enviroment:
        parent = &m_enviromentParent;
        break;
    case ECustomEventPrefabType::None:
    case ECustomEventPrefabType::Prop:
        break;
    }
    Engine::GameObject* object = parent != nullptr ? parent->Get() : nullptr;
    // Props, None and kinds whose parent is unset or destroyed go under the manager itself.
    return object != nullptr ? object->GetTransform() : GetTransform();
}

void CustomEventMapPrefabManager::LoadPrefabs(const std::string& mapTuningKey, const TemplateMap& prefabs)
{
    if (m_PrefabsLoaded)
    {
        GameDebug::LogWarning("CustomEventMapPrefabManager: the objects of " + mapTuningKey +
                              " are placed already; not placed again");
        return;
    }
    // Set before the lookup, so even a key without a set uses up the single load.
    m_PrefabsLoaded = true;
    const CustomEventMapData* data = m_customEventMapData.Get();
    const CustomEventMapPrefabData* set =
        data != nullptr ? data->TryGetCustomEventPrefabData(mapTuningKey) : nullptr;
    if (set == nullptr)
    {
        GameDebug::LogWarning("CustomEventMapPrefabManager: no event-map objects for " + mapTuningKey +
                              "; the map keeps its own navigation mesh");
        // Nothing was placed, so the present mesh is final and waiting callbacks need not wait for
        // a build.
        OnNavmeshBuildComplete();
        return;
    }

    const SimulationHooks& simulation = Simulation();
    for (const CustomEventMapPrefabData::PrefabData& entry : set->m_prefabData)
    {
        const auto found = prefabs.find(entry.m_prefabPath);
        Engine::GameObject* prefab = found != prefabs.end() ? found->second.Get() : nullptr;
        // A missing template skips only its own entry; the others are still placed.
        if (prefab == nullptr)
            continue;
        Engine::GameObject* placed =
            Engine::Instantiate(prefab, GetParentTransformFromPrefabType(entry.m_prefabType));
        // The position is relative to the parent given above, and it is set before the hook runs
        // so that the simulation sees the object in place.
        placed->GetTransform()->SetLocalPosition(entry.m_localPosition);
        m_PlacedObjects.emplace_back(placed);
        if (simulation.SetCustomEventMapPrefabData)
            simulation.SetCustomEventMapPrefabData(placed, entry.m_prefabType);
        // Off and on again, so that the collider takes its new place.
        if (auto* box = placed->GetComponent<Engine::World::BoxCollider>())
        {
            box->SetEnabled(false);
            box->SetEnabled(true);
        }
    }

    Engine::Navigation::NavMeshSurface* builder = m_navMeshBuilder.Get();
    // Started after the loop, when all objects are in place for the mesh update.
    m_navMeshOperation = builder != nullptr ? builder->UpdateNavMeshAsync() : nullptr;
    if (m_navMeshOperation == nullptr)
    {
        GameDebug::LogWarning("CustomEventMapPrefabManager: " + mapTuningKey +
                              " has no navigation mesh builder; nothing to wait for");
        OnNavmeshBuildComplete();
        return;
    }
    // The operation may finish after this manager is destroyed; the weak reference then reads null
    // and the callback does nothing.
    Engine::WeakRef<CustomEventMapPrefabManager> self(this);
    m_navMeshOperation->OnCompleted(
        [self](Engine::AsyncOperation&)
        {
            if (CustomEventMapPrefabManager* manager = self.Get())
                manager->OnNavmeshBuildComplete();
        });
}

void CustomEventMapPrefabManager::RegisterOnNavmeshComplete(std::function<void()> callback)
{
    // An empty function is dropped here, as calling it later would throw.
    if (!callback)
        return;
    if (m_NavmeshLoaded)
    {
        // Runs inside the caller's own call, so an exception reaches the caller, unlike one from a
        // queued callback.
        callback();
        return;
    }
    m_callbacksToRegisterWhenNavOperationIsReady.push_back(std::move(callback));
}

void CustomEventMapPrefabManager::OnNavmeshBuildComplete()
{
    m_NavmeshLoaded = true;
    // Taken out first: a callback may register another, which then runs at once.
    std::vector<std::function<void()>> waiting = std::move(m_callbacksToRegisterWhenNavOperationIsReady);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    m_callbacksToRegisterWhenNavOperationIsReady.clear();
    for (const auto& callback : waiting)
    {
        // One callback that throws is logged and does not keep the rest from running.
        try
        {
            callback();
        }
        catch (...)
        {
            Engine::Debug::LogException(std::current_exception());
        }
    }
}

void CustomEventMapPrefabManager::RegisterType()
{
    // The strings have to match the scene files letter by letter, or the saved references and
    // lists are not found.
    Engine::ComponentRegistry::RegisterComponent<CustomEventMapPrefabManager>("CustomEventMapPrefabManager")
        .Field("m_customEventMapData", &CustomEventMapPrefabManager::m_customEventMapData)
        .Field("m_simManger", &CustomEventMapPrefabManager::m_simManger)
        .Field("m_navMeshBuilder", &CustomEventMapPrefabManager::m_navMeshBuilder)
        .Field("m_stationParent", &CustomEventMapPrefabManager::m_stationParent)
        .Field("m_parkingLotParent", &CustomEventMapPrefabManager::m_parkingLotParent)
        .Field("m_enviromentParent", &CustomEventMapPrefabManager::m_enviromentParent)
        .Field("m_instaniatedObjects", &CustomEventMapPrefabManager::m_instaniatedObjects)
        .Field("m_instaniatedObjectsType", &CustomEventMapPrefabManager::m_instaniatedObjectsType);
}
