#pragma once

#include "world/SpriteAssetLookupAssetLookup.h"

#include "Engine/SourceLocation.h"

#include <string>

// Map scene id -> that map's station icon lookup; a scene id without an entry uses "Default".
class MapStationIconsLookup final : public SpriteAssetLookupAssetLookup
{
public:
    static constexpr const char* DEFAULT = "Default";

    // The id itself when the table holds it, else "Default".
    std::string GetLookupID(const std::string& mapSceneID);
    SpriteAssetLookup* GetLookup(const std::string& mapSceneID,
                                 Engine::SourceLocation where = Engine::SourceLocation::current());
    // The lookup of the current map (MapsTuning::CurrentMapSceneID).
    SpriteAssetLookup* GetLookup(Engine::SourceLocation where = Engine::SourceLocation::current());
};
