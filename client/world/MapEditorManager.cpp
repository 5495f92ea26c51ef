/*
 * Places station copies on plots and keeps the lists of copies, plots and built stations. Awake
 * gathers the plots, OnEnable publishes the editor to the reference asset and OnDisable withdraws
 * it. SpawnItem chooses a plot and makes the copy the one being placed; BuildItem or DespawnItem
 * then ends that placement, BuildItem by marking the chosen plot taken. These three share the
 * station being placed, so BuildItem without an earlier SpawnItem logs a warning and does nothing.
 */
#include "world/MapEditorManager.h"

#include "world/CameraHandlerReference.h"
#include "world/MapEditorBounds.h"
#include "world/MapEditorManagerReference.h"
#include "world/MapEditorManagerUtils.h"
#include "world/MapEditorStationBlockout.h"

#include "core/GameEvents/CameraEvents.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Transform.h"
#include "Engine/World/LayerMask.h"

#include <algorithm>

namespace
{
// Where a station that stops being placed waits, out of sight.
constexpr Engine::Vector3 kHiddenPosition{0.0f, -10.0f, 0.0f};
constexpr float kFocusTime = 0.5f;
} // namespace

void MapEditorManager::Awake()
{
    m_stationBlockouts.clear();
    if (Engine::Transform* parent = m_stationBlockoutParent.Get())
    {
        // The order found here is the order in which GetVacantStationBlockout offers the plots.
        for (MapEditorStationBlockout* plot :
             parent->GetGameObject()->GetComponentsInChildren<MapEditorStationBlockout>(true))
            m_stationBlockouts.emplace_back(plot);
    }
    else
    {
        Engine::Debug::LogWarning("Map editor: no plot parent is set; stations are placed at the origin");
    }
}

void MapEditorManager::OnEnable()
{
    m_mapEditorManager = std::make_unique<BaseReference<MapEditorManager>>(this);
    if (MapEditorManagerReference* holder = m_mapEditorManagerReference.Get())
        holder->SetReference(m_mapEditorManager.get());
}

void MapEditorManager::OnDisable()
{
    // The holder lets go of the reference before the reference is destroyed. The other way round
    // it would be handed a null pointer and could keep a dangling one.
    if (MapEditorManagerReference* holder = m_mapEditorManagerReference.Get())
        holder->UnsetReference(m_mapEditorManager.get());
    m_mapEditorManager.reset();
}

std::vector<std::string> MapEditorManager::GetBuildItemKeys()
{
    std::vector<std::string> keys;
    for (const auto& entry : m_stationsDict.Dictionary())
        keys.push_back(entry.first);
    return keys;
}

// Scans from the start at each call, so a free plot early in the list is offered first. Choosing
// does not mark the plot taken: a second call before BuildItem gives the same plot.
Engine::Vector3 MapEditorManager::GetVacantStationBlockout()
{
    for (const Engine::WeakRef<MapEditorStationBlockout>& ref : m_stationBlockouts)
    {
        MapEditorStationBlockout* plot = ref.Get();
        if (plot != nullptr && plot->GetIsVacant())
        {
            m_selectedStationBlockout = plot;
            return plot->GetTransform()->GetPosition();
        }
    }
    // Without a parent Awake found no plots, so a station lands at the origin.
    const Engine::Transform* parent = m_stationBlockoutParent.Get();
    return parent != nullptr ? parent->GetPosition() : Engine::Vector3::Zero();
}

void MapEditorManager::SpawnItem(const std::string& key)
{
    MapEditorManagerUtils::SetActiveItemId(key);
    switch (m_activeBuildCategory)
    {
    case BuildCategory::EStation:
    {
        Engine::GameObject* station = nullptr;
        const auto spawned = m_spawnedStations.find(key);
        // A cached copy can have been destroyed meanwhile. Its reference then reads null, and the
        // branch below makes a new copy under the same key.
        if (spawned != m_spawnedStations.end() && spawned->second.Get() != nullptr)
        {
            station = spawned->second.Get();
            station->GetTransform()->SetPosition(GetVacantStationBlockout());
            station->SetActive(true);
        }
        else
        {
            Engine::WeakRef<Engine::GameObject> templateRef;
            if (!m_stationsDict.TryGetValue(key, templateRef) || templateRef.Get() == nullptr)
            {
                Engine::Debug::LogWarning("Map editor: no station template for '" + key + "'");
                return;
            }
            // Chosen after the template test, so an unknown key leaves the chosen plot as it was.
            const Engine::Vector3 position = GetVacantStationBlockout();
            station = Engine::Instantiate(templateRef.Get(), m_stationParent.Get());
            station->GetTransform()->SetPosition(position);
            station->SetLayer(Engine::World::LayerMask::kIgnoreRaycastLayer);
            m_spawnedStations[key] = station;
        }
        m_currentlySpawnedItem = station;
        // True for the first placement and again after ResetCameraFocus: choosing further items in
        // between does not move the camera.
        if (m_shouldFocusCamera)
        {
            EventManager::Raise(GameEvents::FocusCameraEvent(station->GetTransform()->GetPosition(),
                                                             static_cast<float>(m_buildItemFocusZoomLevel),
                                                             kFocusTime),
                                "");
            m_shouldFocusCamera = false;
        }
        break;
    }
    }
}

void MapEditorManager::DespawnItem()
{
    Engine::GameObject* station = m_currentlySpawnedItem.Get();
    if (station == nullptr)
        return;
    // The copy is kept, not destroyed: its entry in m_spawnedStations lets SpawnItem bring it
    // back.
    station->GetTransform()->SetPosition(kHiddenPosition);
    station->SetActive(false);
    m_currentlySpawnedItem = nullptr;
}

void MapEditorManager::BuildItem()
{
    Engine::GameObject* station = m_currentlySpawnedItem.Get();
    if (station == nullptr)
    {
        Engine::Debug::LogWarning("Map editor: nothing is being placed; there is nothing to build");
        return;
    }
    // Taking the plot here and not in SpawnItem means that a placement which is given up leaves
    // its plot free.
    if (MapEditorStationBlockout* plot = m_selectedStationBlockout.Get())
        plot->SetVacant(false);
    // The copy of a key that was built before is placed again: it is listed once.
    const bool listed = std::any_of(m_builtStations.begin(), m_builtStations.end(),
                                    [station](const auto& built) { return built.Get() == station; });
    if (!listed)
        m_builtStations.emplace_back(station);
    // The placement is over: a second BuildItem finds nothing to build, and DespawnItem does not
    // hide the station just built.
    m_currentlySpawnedItem = nullptr;
    m_selectedStationBlockout = nullptr;
}

std::vector<Engine::GameObject*> MapEditorManager::GetBuiltStations() const
{
    std::vector<Engine::GameObject*> built;
    // Entries whose station was destroyed stay in the list and are passed over.
    for (const Engine::WeakRef<Engine::GameObject>& ref : m_builtStations)
        if (Engine::GameObject* station = ref.Get())
            built.push_back(station);
    return built;
}

MapEditorStationBlockout* MapEditorManager::GetSelectedStationBlockout() const
{
    return m_selectedStationBlockout.Get();
}

std::vector<MapEditorStationBlockout*> MapEditorManager::GetStationBlockouts() const
{
    std::vector<MapEditorStationBlockout*> plots;
    for (const Engine::WeakRef<MapEditorStationBlockout>& ref : m_stationBlockouts)
        if (MapEditorStationBlockout* plot = ref.Get())
            plots.push_back(plot);
    return plots;
}

void MapEditorManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<MapEditorManager>("MapEditorManager")
        .Field("m_stationsDict", &MapEditorManager::m_stationsDict)
        .Field("m_mapBounds", &MapEditorManager::m_mapBounds)
        .Field("m_cameraHandlerReference", &MapEditorManager::m_cameraHandlerReference)
        .Field("m_buildItemFocusZoomLevel", &MapEditorManager::m_buildItemFocusZoomLevel)
        .Field("m_mapEditorManagerReference", &MapEditorManager::m_mapEditorManagerReference)
        .Field("m_stationParent", &MapEditorManager::m_stationParent)
        .Field("m_stationBlockoutParent", &MapEditorManager::m_stationBlockoutParent);
}
