#pragma once

#include "world/SpriteLookup.h"

// Text key -> a sprite lookup (the item icons of the custom-map editor).
class SpriteLookupDictionary : public UDictionary<std::string, Engine::WeakRef<SpriteLookup>>
{
public:
    using UDictionary::UDictionary;
};

class SpriteLookupLookup : public LookupObject<std::string, Engine::WeakRef<SpriteLookup>>
{
public:
    UDictionary<std::string, Engine::WeakRef<SpriteLookup>>& Dictionary() override { return m_LookupTable; }
    SpriteLookupDictionary m_LookupTable;
};
