/*
 * Registers the waypoint component together with its four fields.
 */
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"

void Waypoint::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Waypoint>("Waypoint");
    RegisterFields<Waypoint>(builder);
}
