/*
 * Registers a marker component that has no fields or event methods.
 */
#include "devtools/GamePOVPreview.h"

#include "Engine/ComponentRegistry.h"

void GamePOVPreview::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<GamePOVPreview>("GamePOVPreview");
}
