/*
 * Ties the field names in asset files to the members of a map's object list; a string changed here
 * no longer matches assets that were saved with the old one.
 */
#include "world/CustomEventMapPrefabData.h"

#include "Engine/ComponentRegistry.h"

ENGINE_STRUCT_FIELDS(CustomEventMapPrefabData::PrefabData)

void CustomEventMapPrefabData::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<PrefabData>("CustomEventMapPrefabData.PrefabData")
        .Field("m_prefabType", &PrefabData::m_prefabType)
        .Field("m_localPosition", &PrefabData::m_localPosition)
        .Field("m_prefabPath", &PrefabData::m_prefabPath);
    Engine::ComponentRegistry::RegisterAsset<CustomEventMapPrefabData>("CustomEventMapPrefabData")
        .Field("m_prefabData", &CustomEventMapPrefabData::m_prefabData);
}
