/*
 * Registers the asset type under the name that asset files use for it.
 */
#include "tutorials/TutorialHandlerReference.h"

#include "Engine/ComponentRegistry.h"

void TutorialHandlerReference::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<TutorialHandlerReference>("TutorialHandlerReference");
}
