/*
 * Finds a map's station icon lookup by scene id; the overloads chain from current map to scene id
 * to table key, so the fallback entry is chosen in one place.
 */
#include "world/MapStationIconsLookup.h"

#include "tuning/MapsTuning.h"

std::string MapStationIconsLookup::GetLookupID(const std::string& mapSceneID)
{
    return Dictionary().ContainsKey(mapSceneID) ? mapSceneID : DEFAULT;
}

SpriteAssetLookup* MapStationIconsLookup::GetLookup(const std::string& mapSceneID, Engine::SourceLocation where)
{
    return Get(GetLookupID(mapSceneID), where);
}

SpriteAssetLookup* MapStationIconsLookup::GetLookup(Engine::SourceLocation where)
{
    return GetLookup(MapsTuning::CurrentMapSceneID(), where);
}
