#pragma once

// ConcessionEmployee: the employee behind the counter of a station whose walking customers are served
// at the head of its line (the first line under the employee's parent). When a new customer starts
// its head-of-line action there it either walks to a fetch spot in range, waits for what is left of
// the customer's action and brings the spot's prop back, handing it to the customer on arrival, or,
// when the service is too short to walk (3 s or less) or no spot is in range, hands the prop over at
// the counter 0.5 s before the customer's action ends. It books nothing: the customer's own action
// timer ends the service.

#include "stations/Employee.h"

#include "core/EventManager.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class Customer;
class HumanModel;
class Line;
class Station;
class Waypoint;

namespace GameEvents
{
struct StationActionDurationChanged;
}

class ConcessionEmployee final : public Employee
{
public:
    enum class EmployeeState : int
    {
        WaitAtCash = 0,
        MoveToWaypoint = 1,
        WaitAtWayPoint = 2,
        MoveBackToCash = 3,
        ServingAtCash = 4,
    };

    void UpdateWaypoints(Station* station) override;
    void OnUpdate() override;
    // The arrival callback of its walks.
    void OnStateComplete();
    void StationActionDurationChanged(const GameEvents::StationActionDurationChanged& e);
    // The service in real seconds x speed / 2.25.
    void UpdateMaxWaypointDistance();
    void UpdateWaypointsInRange();

    EmployeeState GetState() const { return m_State; }
    Customer* GetCustomer() const;
    Line* GetLine() const;
    Waypoint* GetCurrentWaypoint() const;
    float GetConcessionActionTimeDuration() const { return m_ConcessionActionTimeDuration; }
    float GetMaxWaypointDistance() const { return m_MaxWaypointDistance; }
    std::vector<Waypoint*> GetWaypointsInRange() const;

    // Registers the component type "ConcessionEmployee" and its fields for scene and prefab files.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    float StageDuration() const;
    void Walk(Engine::Vector3 target);
    void WalkBackToCounter();
    void GivePropToCustomer();

    EmployeeState m_State = EmployeeState::WaitAtCash;
    Engine::WeakRef<Customer> m_Customer;
    std::vector<Engine::WeakRef<Waypoint>> m_AllWaypoints;
    std::vector<Engine::WeakRef<Waypoint>> m_WaypointsInRange;
    Engine::WeakRef<Line> m_Line;
    Engine::WeakRef<Waypoint> m_CurrentWaypoint;
    Engine::WeakRef<HumanModel> m_HumanModel;
    Engine::WeakRef<Station> m_ConcessionStation;
    Engine::Vector3 m_EmployeeCounterPosition;
    float m_ConcessionActionTimeDuration = 0.0f;
    float m_MinimumConcessionDurationToWalk = 3.0f;
    float m_Timer = 0.0f;
    float m_MaxWaypointDistance = 7.0f;
    float m_ServeTimeBuffer = 0.5f;
    float m_EmployeeSpeed = 3.5f;
    bool m_IsInitalized = false;
    // Where the employee was last sent (the counter until its first walk), resumed after a pause.
    Engine::Vector3 m_MoveTarget;
    EventManager::EventListenerHandle m_DurationListener;
};
