/*
 * Registers the component type without fields, so its tree starts empty.
 */
#include "ui/TransformRegistryComponent.h"

#include "Engine/ComponentRegistry.h"

void TransformRegistryComponent::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TransformRegistryComponent>("TransformRegistryComponent");
}
