/*
 * Registers MapCelebrationReference by name as an asset type, not as a component.
 */
#include "hud/MapCelebrationReference.h"

#include "hud/MapCelebration.h"

#include "Engine/ComponentRegistry.h"

void MapCelebrationReference::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<MapCelebrationReference>("MapCelebrationReference");
}
