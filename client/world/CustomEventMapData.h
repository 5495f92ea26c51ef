#pragma once

// The authored list of event maps: per entry, the map tuning keys it serves and the set of objects
// those maps place (CustomEventMapPrefabData).
//
//   if (CustomEventMapPrefabData* set = data->TryGetCustomEventPrefabData("Map_002"))
//       for (const auto& entry : set->m_prefabData) ... entry.m_prefabPath ...
//
// Asset file:
//   {"type": "CustomEventMapData", "fields": {"m_mapData": [
//       {"m_ids": ["Map_002"], "m_prefabData": {"asset": "Assets/Maps/EventObjects_Map_002.asset"}}]}}

#include "world/CustomEventMapPrefabData.h"

#include "Engine/DataAsset.h"
#include "Engine/WeakRef.h"

#include <string>
#include <vector>

class CustomEventMapData final : public Engine::DataAsset
{
public:
    struct MapData
    {
        std::vector<std::string> m_ids;
        Engine::WeakRef<CustomEventMapPrefabData> m_prefabData;

        // The entry's set when its ids hold the key (exact comparison), else null.
        CustomEventMapPrefabData* GetCustomEventMapPrefabData(const std::string& mapTuningKey) const;
    };

    // The set of the first entry whose ids hold the key and whose set exists; null when none.
    CustomEventMapPrefabData* TryGetCustomEventPrefabData(const std::string& mapTuningKey) const;

    std::vector<MapData> m_mapData;

    // Registers "CustomEventMapData" and its entries for asset files.
    static void RegisterType();
};
