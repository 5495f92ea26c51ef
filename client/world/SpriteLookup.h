#pragma once

#include "core/LookupObject.h"
#include "core/UDictionary.h"

#include "Engine/Bundles/Texture2D.h"
#include "Engine/WeakRef.h"

#include <string>

// Text key -> sprite (icon sets of managers, powers, preferences and maps).
class SpriteDictionary : public UDictionary<std::string, Engine::WeakRef<Engine::Sprite>>
{
public:
    using UDictionary::UDictionary;
};

class SpriteLookup : public LookupObject<std::string, Engine::WeakRef<Engine::Sprite>>
{
public:
    UDictionary<std::string, Engine::WeakRef<Engine::Sprite>>& Dictionary() override { return m_LookupTable; }
    SpriteDictionary m_LookupTable;
};
