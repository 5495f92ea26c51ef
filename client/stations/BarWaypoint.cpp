/*
 * Makes the waypoint's role loadable from scene data, next to the fields inherited from Waypoint.
 */
#include "stations/BarWaypoint.h"

#include "Engine/ComponentRegistry.h"

void BarWaypoint::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<BarWaypoint>("BarWaypoint");
    Waypoint::RegisterFields<BarWaypoint>(builder);
    builder.Field("m_waypointType", &BarWaypoint::m_waypointType);
}
