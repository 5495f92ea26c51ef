/*
 * Registers the lookup asset with its table, so that asset files can fill it in.
 */
#include "tutorials/TutorialLookup.h"

#include "tutorials/TutorialBase.h"

#include "Engine/ComponentRegistry.h"

void TutorialLookup::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<TutorialLookup>("TutorialLookup")
        .Field("m_LookupTable", &TutorialLookup::m_LookupTable);
}
