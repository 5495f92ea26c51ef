#pragma once

#include "core/AssetDictionary.h"
#include "world/AssetLookupObject.h"

#include "Engine/World/Sprite.h"
#include "Engine/World/Texture.h"

#include <string>

// Text key -> the asset key of a sprite (catalog, collectible and poster icons; a map's station
// icons), loaded on demand.
class SpriteAssetDictionary : public AssetDictionary<std::string, Engine::World::Sprite>
{
public:
    using AssetDictionary::AssetDictionary;
};

class SpriteAssetLookup : public AssetLookupObject<std::string, Engine::World::Sprite>
{
public:
    UDictionary<std::string, std::string>& Dictionary() override { return m_LookupTable; }
    SpriteAssetDictionary m_LookupTable;
};
