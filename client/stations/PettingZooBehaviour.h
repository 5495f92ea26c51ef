#pragma once

// PettingZooBehaviour: a customer's visit of a petting zoo, taken over at the head of the station's
// line. The customer counts itself in, takes its own route from the zoo, leaves the line, pays at once
// (booked through the customer as it starts the route), walks from spot to spot spending the action
// time (read once, at the start) split evenly over the route's spots, shows the zoo's happy emoji at
// every spot after the first, and is handed back after the last, counting itself out. A customer whose
// object is switched off during its visit counts itself out too.

#include "stations/StationBehaviour.h"

#include "Engine/WeakRef.h"

#include <vector>

class PettingZoo;
class Waypoint;

class PettingZooBehaviour final : public StationBehaviour
{
public:
    enum class EPettingZooState : int
    {
        AtFirstWaypoint = 0,
        MovingToWaypoint = 1,
        AtWaypoint = 2,
        Leaving = 3,
    };

    void Init(Station* pettingZoo, Customer* customer, Station::StationBehaviourType behaviourType) override;
    void OnStateComplete() override;
    void OnUpdate() override;

    EPettingZooState GetState() const { return m_state; }
    const std::vector<Engine::WeakRef<Waypoint>>& GetRoute() const { return m_pettingWaypoints; }
    Waypoint* GetCurrentWaypoint() const;
    float GetWaypointTime() const { return m_waypointTime; }
    int GetWaypointIndex() const { return m_waypointIndex; }

    // Registers the component type "PettingZooBehaviour" for prefab files.
    static void RegisterType();

protected:
    void OnDisable() override;

private:
    void FaceCurrentSpot();
    void Leave();
    void CountOut();

    Engine::WeakRef<PettingZoo> m_pettingZoo;
    EPettingZooState m_state = EPettingZooState::AtFirstWaypoint;
    std::vector<Engine::WeakRef<Waypoint>> m_pettingWaypoints;
    Engine::WeakRef<Waypoint> m_currentWaypoint;
    float m_waypointTime = 0.0f;
    float m_timer = 0.0f;
    int m_waypointIndex = 0;
    bool m_counted = false;
    bool m_onSpot = false;
};
