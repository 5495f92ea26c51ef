#pragma once

// TrafficFlowPath: one road of the map's traffic network, a polyline of nodes in driving order, with
// the callbacks a vehicle runs at its end, an optional linked path (stop propagation, ambient chains,
// parking-row entrances), an optional intersecting road it merges into, and the stopping points where
// vehicles queue while the path is stopped. Two shapes derive from it: TrafficFlowStraightPath and
// TrafficFlowCurvedPath.
//
//   path->SetPathStopped(true);          // vehicles drive to their queue places and wait
//   path->AddVehicleToPath(vehicle);     // queue index = place in arrival order
//   path->CanJoinIntersectingPath();     // the gap test of a merge
//
// Lengths are in world units. A path measures itself and places its stopping points when it starts
// (or on the first question about them).

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

class TrafficFlowVehicle;

class TrafficFlowPath : public Engine::Behaviour
{
public:
    enum class ETrafficPathType : std::int32_t
    {
        GenericPath = 0,
        ParkingRowExitPath = 1,
        ParkingSpaceBackInPath = 2,
        ParkingSpacePullInPath = 3,
        AmbientPathEntrance = 4,
        AmbientPath = 5,
        AmbientWaterPathEntrance = 6,
        AmbientWaterPath = 7,
        ParkingLineExitPath = 8,
    };

    // Each value but None makes the driving vehicle run its own operation of the same name.
    enum class ETrafficPathCallback : std::int32_t
    {
        None = 0,
        FindParkingSpot = 1,
        ParkInParkingLot = 2,
        ParkUnderground = 3,
        ParkVIP = 4,
        LeaveParkingRow = 5,
        ExitMapFromUndergroundParking = 6,
        ExitMapFromAboveGroundParking = 7,
        DespawnVehicle = 8,
        DespawnAmbientVehicle = 9,
        CheckTicketsAvailable = 10,
        CheckTicketBoothCapacity = 11,
        WaitForTicketBoothTransaction = 12,
        DecideOnDriveThru = 13,
        PlaceDriveThruOrder = 14,
        WaitForDriveThruFood = 15,
        GetPathToDriveIn = 16,
        ExitMapFromDriveInA = 17,
        ExitMapFromDriveInB = 18,
        GetPathToDriveThruWindow = 19,
        ExitTicketBooth = 20,
        ExitDriveThru = 21,
        SpawnNextUndergroundVehicle = 22,
    };
    static constexpr int CallbackCount = 23;

    // ---- geometry ------------------------------------------------------------------------------

    // The node list in driving order (a straight path refills it from its end points first).
    virtual const std::vector<Engine::Vector3>& GetNodesInTrafficPath();
    float GetTotalDistanceOfPath();
    virtual void CalculateTotalDistanceOfPath() = 0;
    virtual void CalculateStoppingPoints() = 0;
    // Where the vehicle with this queue index waits while the path is stopped.
    virtual Engine::Vector3 GetStoppingPointPosition(int indexOfVehicle) = 0;
    virtual Engine::Vector3 GetIntersectionMarkerPosition() = 0;
    int GetNumberOfStoppingPoints() const { return m_numberOfStoppingPoints; }
    virtual bool IsStraight() const { return false; }

    // ---- stopping ------------------------------------------------------------------------------

    // Nothing on a path that cannot stop. Stopping backs the stop up into the linked path when the
    // queue has reached the last stopping place; releasing releases the whole chain of linked paths
    // that can stop.
    void SetPathStopped(bool stopped);
    bool IsPathStopped() const { return m_isPathStopped; }
    // Stops the linked path when `indexOfVehicle` has reached the last stopping place.
    void UpdateLinkedPathStoppedState(int indexOfVehicle);

    // ---- vehicles on the path -------------------------------------------------------------------

    // Appends the vehicle and writes its queue index into it.
    void AddVehicleToPath(TrafficFlowVehicle* vehicle);
    // Removes it (its index becomes -1) and renumbers the others by their new place.
    void RemoveVehicleFromPath(TrafficFlowVehicle* vehicle);
    int GetNumberOfCarsOnPath() const { return static_cast<int>(m_vehiclesOnPath.size()); }
    const std::vector<Engine::WeakRef<TrafficFlowVehicle>>& GetVehiclesOnPath() const
    {
        return m_vehiclesOnPath;
    }
    bool KeepTrackOfVehiclesOnPath() const { return m_keepTrackOfVehiclesOnPath || m_canStopOnPath; }
    bool CanStopOnPath() const { return m_canStopOnPath; }

    // ---- links and merging ---------------------------------------------------------------------

    bool HasIntersectingPath() const { return m_intersectingPath.Get() != nullptr; }
    TrafficFlowPath* GetIntersectingPath() const { return m_intersectingPath.Get(); }
    // False while a vehicle on the road is inside the window before the merge point.
    bool CanJoinIntersectingPath();
    // Authoring: the merge point as a fraction of the road's length.
    void CalculateIntersectionPoint();
    TrafficFlowPath* GetLinkedPath() const { return m_linkedPath.Get(); }
    void SetLinkedPath(TrafficFlowPath* path) { m_linkedPath = path; }

    ETrafficPathType GetTrafficPathType() const { return m_trafficPathType; }
    void SetTrafficPathType(ETrafficPathType type) { m_trafficPathType = type; }
    ETrafficPathCallback GetTrafficPathCallback() const { return m_trafficPathCallback; }
    ETrafficPathCallback GetVehicleStoppedCallback() const { return m_vehicleStoppedCallback; }
    ETrafficPathCallback GetIndividualPathCallback() const { return m_individualPathCallback; }

    // A uniform random delay in [min, max] seconds (ambient entrances).
    float GetAmbientVehicleSpawnTimer() const;

    void SetRenderPath(bool render) { m_renderTrafficPath = render; }
    bool CanRenderPath() const { return m_renderTrafficPath; }

    // Registers the base's fields for a derived type's scene files.
    template <class T, class Builder> static void RegisterFields(Builder& builder)
    {
        builder.Field("m_trafficPathType", &T::m_trafficPathType)
            .Field("m_trafficPathCallback", &T::m_trafficPathCallback)
            .Field("m_vehicleStoppedCallback", &T::m_vehicleStoppedCallback)
            .Field("m_individualPathCallback", &T::m_individualPathCallback)
            .Field("m_linkedPath", &T::m_linkedPath)
            .Field("m_intersectingPath", &T::m_intersectingPath)
            .Field("m_trafficPath", &T::m_trafficPath)
            .Field("m_keepTrackOfVehiclesOnPath", &T::m_keepTrackOfVehiclesOnPath)
            .Field("m_pointOfIntersection", &T::m_pointOfIntersection)
            .Field("m_intersectionPercentage", &T::m_intersectionPercentage)
            .Field("m_ambientVehicleSpawnMaxTimer", &T::m_ambientVehicleSpawnMaxTimer)
            .Field("m_ambientVehicleSpawnMinTimer", &T::m_ambientVehicleSpawnMinTimer)
            .Field("m_canStopOnPath", &T::m_canStopOnPath)
            .Field("m_distanceBetweenStoppingPoints", &T::m_distanceBetweenStoppingPoints);
    }

    // Scene-set.
    ETrafficPathType m_trafficPathType = ETrafficPathType::GenericPath;
    ETrafficPathCallback m_trafficPathCallback = ETrafficPathCallback::None;
    ETrafficPathCallback m_vehicleStoppedCallback = ETrafficPathCallback::None;
    ETrafficPathCallback m_individualPathCallback = ETrafficPathCallback::None;
    Engine::WeakRef<TrafficFlowPath> m_linkedPath;
    Engine::WeakRef<TrafficFlowPath> m_intersectingPath;
    std::vector<Engine::Vector3> m_trafficPath;
    bool m_keepTrackOfVehiclesOnPath = false;
    float m_intersectionPercentage = 0.0f;
    // Fraction (0..1) of the intersecting road's length at which this path ends.
    float m_pointOfIntersection = 0.0f;
    float m_ambientVehicleSpawnMaxTimer = 1.0f;
    float m_ambientVehicleSpawnMinTimer = 1.0f;
    bool m_canStopOnPath = false;
    float m_distanceBetweenStoppingPoints = 10.0f;

protected:
    TrafficFlowPath() = default;

    // Measures the path and, when it can stop, places its stopping points.
    void Start() override;
    void EnsureMeasured();

    std::vector<Engine::WeakRef<TrafficFlowVehicle>> m_vehiclesOnPath;
    float m_totalDistanceOfPath = 0.0f;
    int m_numberOfStoppingPoints = 0;
    bool m_isPathStopped = false;
    bool m_renderTrafficPath = true;
    bool m_measured = false;
};
