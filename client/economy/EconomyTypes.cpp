/*
 * Binds the names used in asset files to the members of BoostData and BoostLookup, so a string
 * changed here no longer matches files written with it.
 */
#include "economy/EconomyTypes.h"

#include "economy/BoostLookup.h"

#include "Engine/ComponentRegistry.h"

void RegisterEconomyTypes()
{
    Engine::ComponentRegistry::RegisterStruct<BoostData>("BoostData")
        .Field("m_ButtonIcon", &BoostData::m_ButtonIcon)
        .Field("m_StatIcon", &BoostData::m_StatIcon)
        .Field("m_TargetTextID", &BoostData::m_TargetTextID);
    Engine::ComponentRegistry::RegisterAsset<BoostLookup>("BoostLookup")
        .Field("m_LookupTable", &BoostLookup::m_LookupTable);
}
