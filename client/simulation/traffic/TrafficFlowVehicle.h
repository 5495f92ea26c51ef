#pragma once

// TrafficFlowVehicle: every vehicle of the traffic network (customer cars, the bus, the VIP car,
// ambient cars and boats). It drives a route, an ordered list of traffic paths, node by node at a
// constant speed, turning toward each next node; queues at its stopping place while its path is
// stopped; waits for a gap before merging into a road; and at path ends runs the path's callbacks,
// which choose its next route, park it or remove it. Ticked by the Updater while it drives.
//
//   vehicle->SpawnVehicle(manager, manager->GetPathToParkingLotEntrance(), 0.0f, false);
//   vehicle->LeaveParkingSpotAndExitMap();     // out of its place, one car of the row at a time
//
// Speeds are world units per second; the turning speed is a slerp factor per second.

#include "core/Updateable.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "world/IObjectPoolInitializer.h"

#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class Animator;
}
class ActiveToggler;
class ExoticVehicleAnimation;
class TrafficFlowManager;
class TrafficFlowParkingRow;
class TrafficFlowParkingSpot;
class TrafficFlowVehicleLine;

class TrafficFlowVehicle : public Updateable, public IObjectPoolInitializer
{
public:
    using Callback = TrafficFlowPath::ETrafficPathCallback;
    using PathType = TrafficFlowPath::ETrafficPathType;

    // ---- starting and leaving ------------------------------------------------------------------

    // Starts on a copy of `paths` at `progressOverride` of the first segment (clamped to 1 by the
    // first move). An empty route, or a first path with fewer than two nodes, is reported and the
    // vehicle is not started.
    void SpawnVehicle(TrafficFlowManager* manager, const std::vector<TrafficFlowPath*>& paths,
                      float progressOverride, bool isParkedUnderground);
    // Placed parked in the front free place of `row` (after a load or in a tutorial).
    void SpawnParkedVehicle(TrafficFlowManager* manager, TrafficFlowParkingRow* row);
    // Leaves its above-ground place; while another car of the row is leaving it waits parked. A car
    // that holds no place has nothing to leave.
    virtual void LeaveParkingSpotAndExitMap();
    // Leaves the VIP place along the manager's VIP exit route.
    void VIPLeaveParkingSpotAndExitMap();

    // ---- state ---------------------------------------------------------------------------------

    bool IsParked() const { return m_isVehicleParked; }
    virtual bool IsParkedUnderground() const { return m_isParkedUnderground; }
    void SetParkedUnderground(bool underground) { m_isParkedUnderground = underground; }
    // The car was asked to leave its place (by its group, the drive-in or the row).
    bool HasLeftParkingSpot() const { return m_LeftParkingSpot; }
    bool CanDrive() const { return m_canDrive; }
    bool IsStopped() const { return m_isStopped; }
    bool IsMerging() const { return m_isMerging; }
    float GetVehicleLength() const { return m_vehicleLength; }
    // Distance counted on the current path ÷ its length.
    float GetProgressOnPath() const;
    void SetAddedToPathIndex(int index) { m_addedToPathIndex = index; }
    int GetAddedToPathIndex() const { return m_addedToPathIndex; }
    void SetSpeed(float speed) { m_speed = speed; }
    float GetSpeed() const { return m_speed; }
    void SetRotationSpeed(float speed) { m_rotationSpeed = speed; }
    TrafficFlowPath* GetCurrentTrafficPath() const { return m_currentTrafficPath.Get(); }
    const std::vector<Engine::WeakRef<TrafficFlowPath>>& GetRoute() const { return m_allTrafficPaths; }
    TrafficFlowParkingRow* GetParkingRow() const;
    TrafficFlowParkingSpot* GetParkingSpot() const;
    TrafficFlowVehicleLine* GetVehicleLine() const;
    TrafficFlowManager* GetTrafficFlowManager() const;
    // The light switch is on (lights shown).
    bool AreLightsOn() const;

    // Lights on only on a night map; off otherwise and when parking.
    void ToggleLights(bool on);

    // ---- path callbacks ------------------------------------------------------------------------

    // Runs the operation of `callback`; None (and a value without an operation) does nothing.
    void RunCallback(Callback callback);

    virtual void FindParkingSpot();
    void ParkInParkingLot();
    void ParkUnderground();
    void ParkVIP();
    void LeaveParkingRow();
    void ExitMapFromUndergroundParking();
    void ExitMapFromAboveGroundParking();
    virtual void DespawnVehicle();
    void DespawnAmbientVehicle();
    void CheckTicketsAvailable();
    void CheckTicketBoothCapacity();
    virtual void WaitForTicketBoothTransaction() {}
    void DecideOnDriveThru();
    virtual void PlaceDriveThruOrder() {}
    void WaitForDriveThruFood();
    virtual void GetPathToDriveIn() {}
    void ExitMapFromDriveInA();
    void ExitMapFromDriveInB();
    virtual void GetPathToDriveThruWindow() {}
    void ExitTicketBooth();
    void ExitDriveThru();
    void SpawnNextUndergroundVehicle();

    void PoolInitialize() override {}
    void OnUpdate() override;

    // Registers the base's fields for a derived type's scene and prefab files.
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        builder.Field("m_animator", &T::m_animator)
            .Field("m_vehicleLength", &T::m_vehicleLength)
            .Field("m_isDebugVehicle", &T::m_isDebugVehicle)
            .Field("m_ActiveToggler", &T::m_ActiveToggler);
    }

    // Scene-set.
    Engine::WeakRef<Engine::Animator> m_animator;
    float m_vehicleLength = 3.0f;
    bool m_isDebugVehicle = false;
    Engine::WeakRef<ActiveToggler> m_ActiveToggler;
    // The exotic model's driving animation among the children (taken at every start), or none.
    Engine::WeakRef<ExoticVehicleAnimation> m_exoticAnim;

protected:
    // Parked: true for an above-ground place (the lot's rows or a drive-in's).
    virtual void OnPark(bool isParkingSpace) { (void)isParkingSpace; }
    virtual void OnNoParking() {}
    virtual void OnEnterUndergroundParking() {}

    // The route the vehicle now drives: a copy of `paths`.
    void SetRoute(const std::vector<TrafficFlowPath*>& paths);
    void StopDriving(bool parked);
    void SetDriving();

    Engine::WeakRef<TrafficFlowManager> m_trafficFlowManager;
    Engine::WeakRef<TrafficFlowParkingRow> m_parkingRow;
    Engine::WeakRef<TrafficFlowParkingSpot> m_parkingSpot;
    Engine::WeakRef<TrafficFlowVehicleLine> m_vehicleLine;
    bool m_isParkedUnderground = false;
    bool m_LeftParkingSpot = false;

private:
    void InitVisuals();
    void MoveAlongPath(float deltaTime);
    // True while the vehicle stands or drives to its queue place.
    void CheckForStoppedPaths(float deltaTime);
    // True: hold this tick before the merge.
    bool CheckForIntersectingPath();
    void MoveToNextTrafficPath();
    void MoveToNextNodeInTrafficPath();
    void ReachedEndOfPath();
    void JoinIntersectingTrafficPath();
    void UpdatePose(float deltaTime);
    void RegisterOnPath(TrafficFlowPath* path);
    void UnregisterFromPath(TrafficFlowPath* path);

    std::vector<Engine::WeakRef<TrafficFlowPath>> m_allTrafficPaths;
    std::vector<Engine::Vector3> m_nodesInCurrentTrafficPath;
    Engine::WeakRef<TrafficFlowPath> m_currentTrafficPath;
    // The path the vehicle is registered on (a path keeps only vehicles that are on it).
    Engine::WeakRef<TrafficFlowPath> m_registeredPath;
    Engine::Vector3 m_currentPos;
    Engine::Vector3 m_nextPos;
    Engine::Vector3 m_stoppingPos;
    Engine::Quaternion m_newRotation;
    Callback m_vehicleStoppedCallback = Callback::None;
    bool m_canDrive = false;
    bool m_isVehicleParked = false;
    bool m_isMerging = false;
    bool m_isMovingBetweenTrafficPaths = false;
    bool m_isMovingToStopPos = false;
    bool m_isStopped = false;
    bool m_lightsOn = false;
    int m_currentTrafficPathIndex = 0;
    int m_currentNodeIndex = 0;
    int m_addedToPathIndex = -1;
    float m_speed = 5.0f;
    float m_rotationSpeed = 0.1f;
    float m_progress = 0.0f;
    float m_currentDistanceTraveledOnPath = 0.0f;
    float m_distance = 0.0f;
};
