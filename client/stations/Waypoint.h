#pragma once

// Waypoint: a marker position that people walk to: they stop at a random point within its radius.
// It can be a building entrance or a station's approach point, and the station types that hand out
// waypoints mark them occupied.

#include "Engine/Behaviour.h"

class Waypoint : public Engine::Behaviour
{
public:
    bool IsEntrance() const { return m_Entrance; }
    float GetRadius() const { return m_Radius; }
    bool IsOccupied() const { return m_IsOccupied; }
    void SetIsOccupied(bool occupied) { m_IsOccupied = occupied; }
    bool GetIsStationWaypoint() const { return m_IsStationWaypoint; }

    // Registers the component type "Waypoint" and its fields for scene and prefab files.
    static void RegisterType();
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        builder.Field("m_Entrance", &T::m_Entrance)
            .Field("m_Radius", &T::m_Radius)
            .Field("m_IsStationWaypoint", &T::m_IsStationWaypoint)
            .Field("m_IsOccupied", &T::m_IsOccupied);
    }

    bool m_Entrance = false;
    float m_Radius = 0.0f;
    bool m_IsStationWaypoint = false;
    bool m_IsOccupied = false;
};
