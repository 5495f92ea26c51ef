#pragma once

// ColorLookup: text key -> colour asset (the station colours of station rows, for one).

#include "core/LookupObject.h"
#include "core/UDictionary.h"
#include "ui/ColorObject.h"

#include "Engine/WeakRef.h"

#include <string>

class ColorDictionary : public UDictionary<std::string, Engine::WeakRef<ColorObject>>
{
public:
    using UDictionary::UDictionary;
};

class ColorLookup : public LookupObject<std::string, Engine::WeakRef<ColorObject>>
{
public:
    UDictionary<std::string, Engine::WeakRef<ColorObject>>& Dictionary() override { return m_LookupTable; }

    // Registers the asset type "ColorLookup" and its table for asset files.
    static void RegisterType();

    ColorDictionary m_LookupTable;
};
