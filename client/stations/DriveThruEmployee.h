#pragma once

// DriveThruEmployee: the employee of one drive-thru window. When a car is queued at its window it
// either walks to a fetch spot in range (one it can reach and leave again within the pickup stage),
// waits there for the rest of the stage and brings the spot's prop back to the counter, or, when the
// stage is too short to walk (3 s or less) or no spot is in range, waits at the counter; either way it
// hands the food to the front car of its window when 1 s of the stage is left (or on arrival back).
// A radial timer over the employee shows the stage. Food is handed only to a car that stands at the
// window: one still driving there is served as soon as it stops.
//
// Times: the pickup stage in real seconds is the drive-thru's pickup time / its delta-time modifier.
// The radial timer counts with the modifier, the serving countdown in real seconds (the two agree
// without a modifier).

#include "stations/Employee.h"

#include "core/EventManager.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

class ConcessionWaypoint;
class DriveThru;
class DriveThruWindow;
class HumanModel;
class Station;
class TrafficFlowCustomerVehicle;
class Waypoint;

namespace GameEvents
{
struct StationActionDurationChanged;
}

class DriveThruEmployee final : public Employee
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

    // The fetch spots of the station and those in range of the current pickup stage.
    void UpdateWaypoints(Station* station) override;
    void OnUpdate() override;
    // The arrival callback of its walks.
    void OnStateComplete();
    // Any station's action time or delta-time modifier changed: the stage is recomputed and the
    // running countdown shortened by what the stage lost.
    void StationActionDurationChanged(const GameEvents::StationActionDurationChanged& e);
    // Half the distance walked in the pickup stage.
    void UpdateMaxWaypointDistance();
    void UpdateWaypointsInRange();
    void GetFood() {}

    EmployeeState GetState() const { return m_State; }
    DriveThruWindow* GetWindow() const;
    Waypoint* GetCurrentWaypoint() const;
    float GetDriveThruActionTimeDuration() const { return m_DriveThruActionTimeDuration; }
    float GetMaxWaypointDistance() const { return m_MaxWaypointDistance; }
    std::vector<Waypoint*> GetWaypointsInRange() const;
    Engine::Vector3 GetCounterPosition() const { return m_EmployeeCounterPosition; }

    // Registers the component type "DriveThruEmployee" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set: the window this employee serves.
    Engine::WeakRef<DriveThruWindow> m_DriveThruWindow;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    DriveThru* GetDriveThru();
    float PickupTime() const;
    float StageDuration() const;
    // True once the front car of the window has its food (or there is no car any more); false while
    // the front car is still on its way to the window.
    bool HandOver();
    void ShowRadialTimer();
    void HideRadialTimer();
    void WalkBackToCounter();
    void ArriveAtCounter();

    Engine::WeakRef<DriveThru> m_DriveThru;
    EmployeeState m_State = EmployeeState::WaitAtCash;
    std::vector<Engine::WeakRef<Waypoint>> m_AllWaypoints;
    std::vector<Engine::WeakRef<Waypoint>> m_WaypointsInRange;
    Engine::WeakRef<Waypoint> m_CurrentWaypoint;
    Engine::WeakRef<HumanModel> m_HumanModel;
    Engine::Vector3 m_EmployeeCounterPosition;
    float m_DriveThruActionTimeDuration = 0.0f;
    float m_MinimumDriveThruDurationToWalk = 3.0f;
    float m_TotalTimer = 0.0f;
    float m_Timer = 0.0f;
    float m_MaxWaypointDistance = 7.0f;
    float m_ServeTimeBuffer = 1.0f;
    float m_EmployeeSpeed = 3.5f;
    bool m_IsInitalized = false;
    EventManager::EventListenerHandle m_DurationListener;
};
