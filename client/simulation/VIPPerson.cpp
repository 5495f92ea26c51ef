/*
 * Registers the VIP figure's component type with the fields that Person itself registers.
 */
#include "simulation/VIPPerson.h"

#include "simulation/PersonFieldTypes.h"

#include "Engine/ComponentRegistry.h"

void VIPPerson::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<VIPPerson>("VIPPerson");
    Person::RegisterFields<VIPPerson>(builder);
}
