#pragma once

// BuffetEmployee: a buffet waiter. It waits at its home spot by the counter for 3.5 to 5 s, walks to
// a free waiter spot (marking it occupied), stays 2 to 3.5 s, frees the spot, walks home and starts
// again, for the life of the map. One cycle runs per waiter: the level changes that call
// UpdateWaypoints keep the cycle under way. With no free spot it waits another round at home.

#include "stations/Employee.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

class Buffet;
class Station;
class Waypoint;

class BuffetEmployee final : public Employee
{
public:
    enum class EEmployeeState : int
    {
        WaitingAtBuffet = 0,
        MovingToWaypoint = 1,
        WaitingAtWaypoint = 2,
    };

    void UpdateWaypoints(Station* station) override;
    // The arrival callback of its walks (and the end of a wait at a spot).
    void OnStateComplete();

    EEmployeeState GetState() const { return m_state; }
    Waypoint* GetCurrentWaypoint() const;
    bool IsCycleRunning() const { return m_cycleRunning; }

    // Registers the component type "BuffetEmployee" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartCycle();
    Engine::Coroutine MoveToWaypoint();
    Engine::Coroutine WaitAtWaypoint();
    void ReleaseWaypoint();

    Engine::Vector3 m_startPos;
    Engine::Quaternion m_startRot;
    Engine::WeakRef<Buffet> m_buffet;
    EEmployeeState m_state = EEmployeeState::WaitingAtBuffet;
    Engine::WeakRef<Waypoint> m_currentWaypoint;
    bool m_cycleRunning = false;
};
