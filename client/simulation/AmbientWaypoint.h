#pragma once

// AmbientWaypoint: a point of the hand-made graph that ambient walkers follow: where a walker may go
// next, a walking speed for walkers starting here, and the largest group spawned here.

#include "stations/Waypoint.h"

#include "Engine/WeakRef.h"

#include <vector>

class AmbientWaypoint : public Waypoint
{
public:
    // A uniformly random next point; null (with a warning) when the waypoint has none.
    AmbientWaypoint* GetNextWaypoint() const;
    float GetSpeedOverride() const { return m_SpeedOverride; }
    // A uniformly random group size from 1 to m_MaxSpawns (1 when that is below 1).
    int GetNumPeopleToSpawn() const;

    // Registers the component type "AmbientWaypoint" and its fields for scene files.
    static void RegisterType();

    std::vector<Engine::WeakRef<AmbientWaypoint>> m_NextPoints;
    float m_SpeedOverride = 0.0f;
    int m_MaxSpawns = 1;
};
