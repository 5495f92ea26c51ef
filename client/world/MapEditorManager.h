#pragma once

// MapEditorManager: the custom map's editor ("Map_Custom"). It owns the station templates by build
// item key, the building plots and the stations placed on them. The build screen reaches it through
// MapEditorManagerReference:
//
//   manager->SpawnItem("Bar");      // a copy of the template on the first free plot; the camera glides
//   manager->BuildItem();           // the plot is taken and the station joins the built ones
//   manager->DespawnItem();         // or: the station being placed goes away (hidden below ground)
//
// One copy is kept per key and reused: choosing a key again, built or not, moves that copy to the
// first free plot (a built copy leaves its plot taken). Placed stations go on the "Ignore Raycast"
// layer, so that taps and ground casts pass through them.

#include "core/BaseReference.h"
#include "core/UDictionary.h"

#include "Engine/Behaviour.h"
#include "Engine/GameObject.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CameraHandlerReference;
class MapEditorBounds;
class MapEditorManagerReference;
class MapEditorStationBlockout;

class MapEditorManager final : public Engine::Behaviour
{
public:
    class StationDictionary : public UDictionary<std::string, Engine::WeakRef<Engine::GameObject>>
    {
    public:
        using UDictionary::UDictionary;
    };

    enum class BuildCategory
    {
        EStation = 0,
    };

    // Template keys in the dictionary's order.
    std::vector<std::string> GetBuildItemKeys();
    // Places the station of that key (see above); an unknown key places nothing, with a warning.
    void SpawnItem(const std::string& key);
    // Hides the station being placed at (0, -10, 0) and forgets it.
    void DespawnItem();
    // Takes the chosen plot and adds the station being placed to the built ones (once).
    void BuildItem();
    // The next placement glides the camera again.
    void ResetCameraFocus() { m_shouldFocusCamera = true; }

    const std::map<std::string, Engine::WeakRef<Engine::GameObject>>& GetSpawnedStations() const
    {
        return m_spawnedStations;
    }
    // Live built stations, in build order.
    std::vector<Engine::GameObject*> GetBuiltStations() const;
    std::vector<MapEditorStationBlockout*> GetStationBlockouts() const;
    // The station being placed, or null.
    Engine::GameObject* GetCurrentlySpawnedItem() const { return m_currentlySpawnedItem.Get(); }
    MapEditorStationBlockout* GetSelectedStationBlockout() const;

    // Registers the component type "MapEditorManager" and its fields for scene and prefab files.
    static void RegisterType();

    StationDictionary m_stationsDict;
    Engine::WeakRef<MapEditorBounds> m_mapBounds;
    Engine::WeakRef<CameraHandlerReference> m_cameraHandlerReference;
    int m_buildItemFocusZoomLevel = 40;
    Engine::WeakRef<MapEditorManagerReference> m_mapEditorManagerReference;
    Engine::WeakRef<Engine::Transform> m_stationParent;
    Engine::WeakRef<Engine::Transform> m_stationBlockoutParent;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The first free plot becomes the chosen one and its position is the answer; with none free, the
    // plot parent's position (the chosen plot is left as it was).
    Engine::Vector3 GetVacantStationBlockout();

    std::unique_ptr<BaseReference<MapEditorManager>> m_mapEditorManager;
    std::map<std::string, Engine::WeakRef<Engine::GameObject>> m_spawnedStations;
    std::vector<Engine::WeakRef<Engine::GameObject>> m_builtStations;
    std::vector<Engine::WeakRef<MapEditorStationBlockout>> m_stationBlockouts;
    Engine::WeakRef<MapEditorStationBlockout> m_selectedStationBlockout;
    BuildCategory m_activeBuildCategory = BuildCategory::EStation;
    Engine::WeakRef<Engine::GameObject> m_currentlySpawnedItem;
    bool m_shouldFocusCamera = true;
};
