#pragma once

#include "world/SpriteAssetLookupAssetLookup.h"

#include <source_location>
#include <string>

// Map scene id -> that map's station icon lookup; a scene id without an entry uses "Default".
class MapStationIconsLookup final : public SpriteAssetLookupAssetLookup
{
public:
    static constexpr const char* DEFAULT = "Default";

    // The id itself when the table holds it, else "Default".
    std::string GetLookupID(const std::string& mapSceneID);
    SpriteAssetLookup* GetLookup(const std::string& mapSceneID,
                                 std::source_location where = std::source_location::current());
    // The lookup of the current map (MapsTuning::CurrentMapSceneID).
    SpriteAssetLookup* GetLookup(std::source_location where = std::source_location::current());
};
