#pragma once

// TrampolineWaypoint: one trampoline of a trampoline room, a waypoint reserved (occupied) from the
// moment a customer chooses it until the customer has got off. Its level, read from the player
// document at every level refresh, chooses the customer's jump animation; a sound emitter on the same
// object plays at each bounce.

#include "stations/Waypoint.h"

class TrampolineWaypoint : public Waypoint
{
public:
    // Its number in the player document's "Trampoline<N>" keys.
    int GetWaypointIndex() const { return m_waypointIndex; }
    int TrampolineLevel = 0;

    // Registers the component type "TrampolineWaypoint" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    int m_waypointIndex = 0;
};
