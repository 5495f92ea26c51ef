/*
 * Registers the asset type by name; holding the reference is the base class's work.
 */
#include "world/MapCelebrationReference.h"

#include "world/MapCelebration.h"

#include "Engine/ComponentRegistry.h"

void MapCelebrationReference::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<MapCelebrationReference>("MapCelebrationReference");
}
