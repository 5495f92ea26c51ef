/*
 * Registers the lookup asset, exposing its table as a single field.
 */
#include "ui/ColorLookup.h"

#include "Engine/ComponentRegistry.h"

void ColorLookup::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<ColorLookup>("ColorLookup")
        .Field("m_LookupTable", &ColorLookup::m_LookupTable);
}
