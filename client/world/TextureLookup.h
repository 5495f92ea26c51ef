/*
 * Puts a string-keyed table of weak Texture2D references behind the LookupObject interface, with
 * Dictionary() as the way in to the table.
 */
#pragma once

#include "core/LookupObject.h"
#include "core/UDictionary.h"

#include "Engine/WeakRef.h"
#include "Engine/World/Sprite.h"
#include "Engine/World/Texture.h"

#include <string>

// Text key -> texture (texture overrides of people).
class TextureDictionary : public UDictionary<std::string, Engine::WeakRef<Engine::World::Texture2D>>
{
public:
    using UDictionary::UDictionary;
};

class TextureLookup : public LookupObject<std::string, Engine::WeakRef<Engine::World::Texture2D>>
{
public:
    // The reference is to the registered field itself, so entries read from a file show up here.
    UDictionary<std::string, Engine::WeakRef<Engine::World::Texture2D>>& Dictionary() override
    {
        return m_LookupTable;
    }
    TextureDictionary m_LookupTable;
};
