/*
 * Finds the object set for a map key by going through the authored entries in order, and registers
 * both types so that asset files can fill them.
 */
#include "world/CustomEventMapData.h"

#include "Engine/ComponentRegistry.h"

#include <algorithm>

ENGINE_STRUCT_FIELDS(CustomEventMapData::MapData)

CustomEventMapPrefabData*
CustomEventMapData::MapData::GetCustomEventMapPrefabData(const std::string& mapTuningKey) const
{
    if (std::find(m_ids.begin(), m_ids.end(), mapTuningKey) == m_ids.end())
        return nullptr;
    return m_prefabData.Get();
}

CustomEventMapPrefabData*
CustomEventMapData::TryGetCustomEventPrefabData(const std::string& mapTuningKey) const
{
    // An entry that lists the key but has no set does not end the search, so a later entry with
    // the same key can still serve it.
    for (const MapData& entry : m_mapData)
        if (CustomEventMapPrefabData* set = entry.GetCustomEventMapPrefabData(mapTuningKey))
            return set;
    return nullptr;
}

void CustomEventMapData::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<MapData>("CustomEventMapData.MapData")
        .Field("m_ids", &MapData::m_ids)
        .Field("m_prefabData", &MapData::m_prefabData);
    Engine::ComponentRegistry::RegisterAsset<CustomEventMapData>("CustomEventMapData")
        .Field("m_mapData", &CustomEventMapData::m_mapData);
}
