/*
 * Registers the trampoline component with its base's fields and its index; the level isn't
 * registered, as each refresh reads it anew.
 */
#include "stations/TrampolineWaypoint.h"

#include "Engine/ComponentRegistry.h"

void TrampolineWaypoint::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<TrampolineWaypoint>("TrampolineWaypoint");
    Waypoint::RegisterFields<TrampolineWaypoint>(builder);
    builder.Field("m_waypointIndex", &TrampolineWaypoint::m_waypointIndex);
}
