#pragma once

// BarWaypoint: a waypoint of a bar with a role: a spot behind the counter from which a bartender
// serves, or a spot where an idle bartender tends to bottles and glasses. Occupation is the base
// waypoint's flag.

#include "stations/Waypoint.h"

class BarWaypoint : public Waypoint
{
public:
    enum class EBarWaypointType : int
    {
        Bartender = 0,
        Prop = 1,
    };

    EBarWaypointType GetWaypointType() const { return m_waypointType; }

    // Registers the component type "BarWaypoint" and its fields for scene and prefab files.
    static void RegisterType();

    EBarWaypointType m_waypointType = EBarWaypointType::Bartender;
};
