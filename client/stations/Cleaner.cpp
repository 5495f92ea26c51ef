#include "stations/Cleaner.h"

#include "simulation/PersonFieldTypes.h"

#include "Engine/ComponentRegistry.h"

void Cleaner::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Cleaner>("Cleaner");
    Person::RegisterFields<Cleaner>(builder);
}
