#pragma once

#include "core/AssetDictionary.h"
#include "core/LookupObject.h"

#include "Engine/GameObject.h"

#include <string>

// Text key -> the asset key of a template object; the caller loads it (the loading-screen templates of
// the map loader). A key without an entry is its own asset key.
class PrefabAssetDictionary : public AssetDictionary<std::string, Engine::GameObject>
{
public:
    using AssetDictionary::AssetDictionary;
};

class PrefabAssetLookup : public LookupObject<std::string, std::string>
{
public:
    UDictionary<std::string, std::string>& Dictionary() override { return m_LookupTable; }
    PrefabAssetDictionary m_LookupTable;
};
