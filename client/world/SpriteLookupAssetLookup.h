#pragma once

#include "core/AssetDictionary.h"
#include "world/AssetLookupObject.h"
#include "world/SpriteLookup.h"

#include <string>

// Station id -> the asset key of its set of upgrade icons (a SpriteLookup), loaded on demand.
class SpriteLookupAssetDictionary : public AssetDictionary<std::string, SpriteLookup>
{
public:
    using AssetDictionary::AssetDictionary;
};

class SpriteLookupAssetLookup : public AssetLookupObject<std::string, SpriteLookup>
{
public:
    UDictionary<std::string, std::string>& Dictionary() override { return m_LookupTable; }
    SpriteLookupAssetDictionary m_LookupTable;
};
