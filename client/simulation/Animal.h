#pragma once

// Animal: wanders for as long as the map is open, pausing 1 to 3 s between walks: to a random point
// of its walkable area's disc, or to a random point of each of its waypoints' discs in a shuffled
// order (shuffled again after the last). An animal without a walkable area or waypoints for its
// movement type logs that once and stands still.

#include "simulation/Locomotor.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

class Waypoint;

class Animal : public Locomotor
{
public:
    enum class EMovementType : std::int32_t
    {
        WalkableArea = 0,
        Waypoints = 1,
    };

    // Waits (unless skipTimer) 1 to 3 s, then walks to the next target of the movement type.
    Engine::Coroutine WalkToPosition(bool skipTimer);
    // The arrival callback of a walk: the next walk after a pause.
    void UpdatePosition();

    std::int32_t GetWaypointIndex() const { return m_waypointIndex; }

    static void RegisterType();

    Engine::WeakRef<Waypoint> m_walkableArea;
    std::vector<Engine::WeakRef<Waypoint>> m_waypoints;
    EMovementType m_movementType = EMovementType::WalkableArea;

protected:
    void Start() override;

private:
    void WalkToWaypoint();
    void WalkInArea();
    // The "nowhere to walk" line, once per animal.
    void ReportNoTarget(const char* what);

    std::int32_t m_waypointIndex = 0;
    bool m_LoggedNoTarget = false;
};
