/*
 * Ties the keys found in asset files to members, so changing a string breaks existing assets.
 */
#include "ui/ScreenLookup.h"

#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/ComponentRegistry.h"

void ScreenLookup::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<ScreenLookup>("ScreenLookup")
        .Field("m_BasePrefab", &ScreenLookup::m_BasePrefab)
        .Field("m_LookupTable", &ScreenLookup::m_LookupTable);
}
