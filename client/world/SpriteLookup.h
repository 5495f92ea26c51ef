/*
 * Puts a string-keyed table of weak sprite references behind the LookupObject interface, whose
 * code reaches the table through the virtual Dictionary().
 */
#pragma once

#include "core/LookupObject.h"
#include "core/UDictionary.h"

#include "Engine/WeakRef.h"
#include "Engine/World/Sprite.h"
#include "Engine/World/Texture.h"

#include <string>

// Text key -> sprite (icon sets of managers, powers, preferences and maps).
class SpriteDictionary : public UDictionary<std::string, Engine::WeakRef<Engine::World::Sprite>>
{
public:
    using UDictionary::UDictionary;
};

class SpriteLookup : public LookupObject<std::string, Engine::WeakRef<Engine::World::Sprite>>
{
public:
    // Returns the member itself by reference, so edits made through it change m_LookupTable.
    UDictionary<std::string, Engine::WeakRef<Engine::World::Sprite>>& Dictionary() override
    {
        return m_LookupTable;
    }
    SpriteDictionary m_LookupTable;
};
