#pragma once

// TrafficFlowManager: owns a map's traffic network. Its paths and parking rows are its child objects;
// it collects them when it starts, holds the named routes the scene gives it, builds the ambient road
// and water routes with their spawn clocks, counts the underground parking, keeps the parking counter
// and starts vehicles: arriving customer cars, the VIP car, the bus, ambient cars and boats, cars
// placed parked after a load and cars leaving the underground park one after another. The parking
// lot drives its clocks.
//
//   manager->SpawnVehicle(0.0f);                       // a customer car on the entrance route
//   manager->GetTotalNumberOfAvailableParkingSpots();   // the rows' free counts
//
// A route getter answers the live paths of that route, in order (a copy: vehicles keep their own).

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class GameObject;
}
class ParkingCounter;
class TrafficFlowCurvedPath;
class TrafficFlowCustomerVehicle;
class TrafficFlowParkingRow;
class TrafficFlowPath;
class TrafficFlowVehicle;

class TrafficFlowManager : public Engine::Behaviour
{
public:
    using Route = std::vector<Engine::WeakRef<TrafficFlowPath>>;

    // ---- spawning ------------------------------------------------------------------------------

    void SpawnVehicle(float progressOverride);
    void SpawnUndergroundVehicle();
    void SpawnNextUndergroundVehicle();
    void SpawnVIPVehicle();
    void SpawnBusService();
    void SpawnAmbientVehicle(int pathIndex);
    void SpawnAmbientWaterVehicle(int pathIndex);
    // Placed parked in a random row with a free place (and leaving at once when asked); nothing when
    // no row has one.
    void SpawnVehicleInParkingSpot(TrafficFlowVehicle* vehicle, bool leaveAfterParking);

    // ---- parking -------------------------------------------------------------------------------

    // A uniformly random row whose free-place queue is not empty; null when none.
    TrafficFlowParkingRow* GetParkingRowWithAvailableParkingSpot() const;
    int GetTotalNumberOfAvailableParkingSpots() const;
    int GetTotalNumberOfParkingSpots() const;
    void IncrementNumberOfOccupiedUndergroundParkingSpots();
    // Never below 0 (a leaver of a park emptied by a new load is reported, not counted).
    void DecrementNumberOfOccupiedUndergroundParkingSpots();
    int GetNumberOfOccupiedUndergroundParkingSpots() const
    {
        return m_numberOfOccupiedUndergroundParkingSpots;
    }
    int GetTotalNumberOfAvailableUndergroundParkingSpots() const
    {
        return m_numberOfUndergroundParkingSpots - m_numberOfOccupiedUndergroundParkingSpots;
    }
    int GetNumberOfUndergroundParkingSpots() const { return m_numberOfUndergroundParkingSpots; }
    void SetNumberOfUndergroundParkingSpots(int spots);
    int GetNumberOfUndergroundVehiclesWaitingToLeave() const
    {
        return static_cast<int>(m_undergroundParkedVehiclesWaitingToLeave.size());
    }
    std::vector<TrafficFlowParkingRow*> GetAllParkingRows() const;
    // Collects the active rows again.
    void UpdateParkingRows();
    void UpdateParkingCounter(ParkingCounter* counter);
    // The counter shows the free above-ground places plus the free underground places.
    void UpdateParkingCounterText();

    // ---- speeds ----------------------------------------------------------------------------------

    void SetVehicleSpeed(float speed) { m_vehicleSpeed = speed; }
    void SetVehicleRotationSpeed(float speed) { m_vehicleRotationSpeed = speed; }
    float GetVehicleSpeed() const { return m_vehicleSpeed; }
    float GetVehicleRotationSpeed() const { return m_vehicleRotationSpeed; }

    // ---- ambient traffic ------------------------------------------------------------------------

    std::vector<TrafficFlowPath*> GetAmbientTrafficPath(int index) const;
    std::vector<TrafficFlowPath*> GetAmbientWaterPath(int index) const;
    float GetAmbientVehicleSpawnTimer(int index) const;
    float GetAmbientWaterVehicleSpawnTimer(int index) const;
    std::vector<float>& GetAmbientVehicleSpawnTimers() { return m_ambientVehicleSpawnTimers; }
    std::vector<float>& GetAmbientWaterVehilceSpawnTimers() { return m_ambientWaterVehicleSpawnTimers; }

    // ---- collection (at start) -----------------------------------------------------------------

    void PopulateTrafficPathsList(bool forceUpdate);
    void UpdateAmbientTrafficPathEntrancesAndTimers();
    void UpdateAmbientWaterPathEntrancesAndTimers();
    void GenerateAmbientTrafficPaths();
    void GenerateAmbientWaterPaths();
    void SetTrafficPathsVisible(bool visible);
    std::vector<TrafficFlowPath*> GetAllTrafficPaths() const { return Resolve(m_allTrafficPaths); }
    // Starts once (Start does it; a caller that needs the network earlier may call it first).
    void Initialize();

    // ---- routes --------------------------------------------------------------------------------

    // m_pathToParkingLot when it is not empty, else m_pathToTicketCheck.
    std::vector<TrafficFlowPath*> GetPathToParkingLotEntrance() const;
    std::vector<TrafficFlowPath*> GetPathToExitParkingLot() const { return Resolve(m_pathToExitParkingLot); }
    std::vector<TrafficFlowPath*> GetPathToUndergroundParkingLot() const
    {
        return Resolve(m_pathToUndergroundParkingLot);
    }
    std::vector<TrafficFlowPath*> GetPathToExitParkingLotFromUndergroundParking() const
    {
        return Resolve(m_pathToExitParkingLotFromUndergroundParking);
    }
    std::vector<TrafficFlowPath*> GetPathToVipParking() const { return Resolve(m_pathToVIPParking); }
    std::vector<TrafficFlowPath*> GetPathToExitParkingLotFromVIPParking() const
    {
        return Resolve(m_pathToExitParkingLotFromVIPParking);
    }
    std::vector<TrafficFlowPath*> GetPathToExitMapFromAboveGroundParking() const
    {
        return Resolve(m_pathToExitMapFromAboveGroundParking);
    }
    std::vector<TrafficFlowPath*> GetPathToExitMapFromUndergroundParking() const
    {
        return Resolve(m_pathToExitMapFromUndergroundParking);
    }
    std::vector<TrafficFlowPath*> GetPathToTicketCheck() const { return Resolve(m_pathToTicketCheck); }
    std::vector<TrafficFlowPath*> GetPathNoTicketsToExit() const { return Resolve(m_pathNoTicketsToExit); }
    std::vector<TrafficFlowPath*> GetPathToTicketBoothCheck() const
    {
        return Resolve(m_pathToTicketBoothCheck);
    }
    std::vector<TrafficFlowPath*> GetPathTicketBoothFullToExit() const
    {
        return Resolve(m_pathTicketBoothFullToExit);
    }
    std::vector<TrafficFlowPath*> GetPathToTicketBooth() const { return Resolve(m_pathToTicketBooth); }
    std::vector<TrafficFlowPath*> GetPathFromTicketBoothToDriveThru() const
    {
        return Resolve(m_pathFromTicketBoothToDriveThru);
    }
    std::vector<TrafficFlowPath*> GetPathNoDriveThru() const { return Resolve(m_pathNoDriveThru); }
    std::vector<TrafficFlowPath*> GetPathToDriveThruOrder() const { return Resolve(m_pathToDriveThruOrder); }
    std::vector<TrafficFlowPath*> GetPathToDriveThruExit() const { return Resolve(m_pathToDriveThruExit); }
    std::vector<TrafficFlowPath*> GetPathDriveInAToExit() const { return Resolve(m_pathDriveInAToExit); }
    std::vector<TrafficFlowPath*> GetPathDriveInBToExit() const { return Resolve(m_pathDriveInBToExit); }

    static std::vector<TrafficFlowPath*> Resolve(const Route& route);
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::GameObject> m_trafficFlowPathsContainer;
    Engine::WeakRef<Engine::GameObject> m_trafficFlowParkingRowContainer;
    float m_pointsInPathFactor = 2.0f;
    float m_vehicleSpeed = 5.0f;
    float m_vehicleRotationSpeed = 5.0f;
    Route m_pathToParkingLot;
    Route m_pathToExitParkingLot;
    Route m_pathToUndergroundParkingLot;
    Route m_pathToExitParkingLotFromUndergroundParking;
    Route m_pathToVIPParking;
    Route m_pathToExitParkingLotFromVIPParking;
    Route m_pathToExitMapFromAboveGroundParking;
    Route m_pathToExitMapFromUndergroundParking;
    Route m_pathToTicketCheck;
    Route m_pathNoTicketsToExit;
    Route m_pathToTicketBoothCheck;
    Route m_pathTicketBoothFullToExit;
    Route m_pathToTicketBooth;
    Route m_pathFromTicketBoothToDriveThru;
    Route m_pathNoDriveThru;
    Route m_pathToDriveThruOrder;
    Route m_pathToDriveThruExit;
    Route m_pathDriveInAToExit;
    Route m_pathDriveInBToExit;

protected:
    void Start() override;

private:
    void StartVehicle(TrafficFlowVehicle* vehicle, const std::vector<TrafficFlowPath*>& route, float progress,
                      bool underground);
    // The entrance, its linked path, that path's linked path, ...; a chain that returns to a path
    // already in the route is reported and cut before the repeat.
    static Route BuildAmbientRoute(TrafficFlowPath* entrance);

    Route m_allTrafficPaths;
    std::vector<Engine::WeakRef<TrafficFlowCurvedPath>> m_allCurvedTrafficPaths;
    std::vector<Engine::WeakRef<TrafficFlowParkingRow>> m_allParkingRows;
    std::vector<Engine::WeakRef<TrafficFlowCustomerVehicle>> m_undergroundParkedVehiclesWaitingToLeave;
    std::vector<Route> m_ambientPaths;
    Route m_ambientTrafficPathEntrances;
    std::vector<float> m_ambientVehicleSpawnTimers;
    std::vector<Route> m_ambientWaterPaths;
    Route m_ambientWaterPathEntrances;
    std::vector<float> m_ambientWaterVehicleSpawnTimers;
    Engine::WeakRef<ParkingCounter> m_parkingCounter;
    bool m_pathsVisible = true;
    bool m_initialized = false;
    int m_trafficPathChildCount = 0;
    int m_parkingRowChildCount = 0;
    int m_numberOfUndergroundParkingSpots = 0;
    int m_numberOfOccupiedUndergroundParkingSpots = 0;
};
