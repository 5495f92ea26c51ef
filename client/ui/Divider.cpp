/*
 * Makes Divider creatable from scene files under its registered name.
 */
#include "ui/Divider.h"

#include "Engine/ComponentRegistry.h"

void Divider::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<Divider>("Divider");
}
