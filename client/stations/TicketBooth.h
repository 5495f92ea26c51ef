#pragma once

// TicketBooth: the theaters' ticket booth, element 0 of a theater map's stations (every customer's
// first stop). Here: the escalators the theater behaviour rides when the theaters are upstairs; ticket
// sales and the booth's sign arrive with the movie stations.

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <vector>

class Waypoint;

class TicketBooth : public Station
{
public:
    // Where a customer steps on an escalator, its bottom and top points and its walking speed.
    struct EscalatorWaypointData
    {
        Engine::WeakRef<Waypoint> escalatorBaseWaypoint;
        Engine::WeakRef<Waypoint> lowerEscalatorWaypoint;
        Engine::WeakRef<Waypoint> upperEscalatorWaypoint;
        float escalatorSpeed = 0.0f;
    };

    // The entry waypoint of the next escalator in turn and its index; null (index -1) without one.
    virtual Waypoint* GetNextEscalatorData(int& index)
    {
        index = -1;
        return nullptr;
    }
    const std::vector<Engine::WeakRef<Waypoint>>& GetLowerEscalatorWaypoints() const { return m_LowerEscalatorWaypoints; }
    const std::vector<Engine::WeakRef<Waypoint>>& GetUpperEscalatorWaypoints() const { return m_UpperEscalatorWaypoints; }
    float EscalatorSpeed() const { return m_EscalatorSpeed; }

protected:
    std::vector<Engine::WeakRef<Waypoint>> m_LowerEscalatorWaypoints;
    std::vector<Engine::WeakRef<Waypoint>> m_UpperEscalatorWaypoints;
    float m_EscalatorSpeed = 0.0f;
};
