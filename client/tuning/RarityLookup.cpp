/*
 * Binds the lookup's private table to its field name in asset files.
 */
#include "tuning/RarityLookup.h"

#include "Engine/ComponentRegistry.h"

void RarityLookup::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<RarityLookup>("RarityLookup")
        .Field("m_LookupTable", &RarityLookup::m_LookupTable);
}
