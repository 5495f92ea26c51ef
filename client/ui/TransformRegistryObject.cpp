/*
 * Registers the asset type with no fields, so registrations aren't serialized.
 */
#include "ui/TransformRegistryObject.h"

#include "Engine/ComponentRegistry.h"

void TransformRegistryObject::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<TransformRegistryObject>("TransformRegistryObject");
}
