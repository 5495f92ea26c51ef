#pragma once

#include "core/AssetDictionary.h"
#include "world/AssetLookupObject.h"
#include "world/SpriteAssetLookup.h"

#include <string>

// Text key -> the asset key of a SpriteAssetLookup, loaded on demand.
class SpriteAssetLookupAssetDictionary : public AssetDictionary<std::string, SpriteAssetLookup>
{
public:
    using AssetDictionary::AssetDictionary;
};

class SpriteAssetLookupAssetLookup : public AssetLookupObject<std::string, SpriteAssetLookup>
{
public:
    UDictionary<std::string, std::string>& Dictionary() override { return m_LookupTable; }
    SpriteAssetLookupAssetDictionary m_LookupTable;
};
