#pragma once

// TrafficFlowParkingLot: the map's parking-lot station ("ParkingLot"). On its own clock it sends the
// next customer car, the VIP car or the bus along the traffic network's entrance route, and it drives
// the spawn clocks of ambient road and water traffic. Its SDK capacity is every parking place: the
// active rows give the above-ground places, the rest are underground. It books the parking fee (a
// transaction with no customer) when a car takes a place, saves the places taken when the game
// pauses ("CommandSaveParkingLotState"), and rebuilds parked cars after a load.
//
//   lot->SpawnVIP();                              // the next arrival is the VIP car
//   lot->RepopulateParkingLot(parked, leaving);   // after AddVehicleToRepopulateList for each car
//
// A lot without a traffic network (a map that parks its cars itself) sends no arrivals and counts the
// free places its arrivals set with SetTotalNumberOfAvailableParkingsSpots.

#include "core/EventManager.h"
#include "stations/Station.h"
#include "tuning/TuningValue.h"

#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace GameEvents
{
struct ApplicationPaused;
struct ManagersDataUpdated;
} // namespace GameEvents
class TrafficFlowCustomerVehicle;
class TrafficFlowManager;
class TrafficFlowVehicle;

class TrafficFlowParkingLot : public Station
{
public:
    // The least spacing (world units) of cars placed on the entrance road after a load.
    static constexpr int m_minDistanceBetweenCars = 3;
    // Driving and turning speeds the traffic can use (tuning "gameplay"."cars"); outside, the
    // network keeps its own.
    static constexpr TuningValue::Range VEHICLE_SPEED{0.5, 50.0, TuningValue::OutOfRange::UseFallback};

    // ---- arrivals ------------------------------------------------------------------------------

    bool IsNextSpawnVIP() const { return m_nextVehicleIsVIP; }
    bool IsNextSpawnBus() const { return m_nextVehicleIsBus; }
    // By the map's VIP spawn type: the helicopter or the scripted VIP at once, else the VIP car
    // with the next arrival.
    virtual void SpawnVIP();
    virtual void SpawnBus() { m_nextVehicleIsBus = true; }
    // Both marks cleared (tests and the developer menu).
    void ClearNextSpawn()
    {
        m_nextVehicleIsVIP = false;
        m_nextVehicleIsBus = false;
    }
    void SetCanSpawnCustomerVehicles(bool enabled) { m_spawnCustomerVehicles = enabled; }
    bool CanSpawnCustomerVehicles() const { return m_spawnCustomerVehicles; }
    // Seconds between arrivals += amount, stopping at 0.
    void ModifyVehicleSpawnRate(float amount) { m_ActionTime = m_ActionTime + amount > 0.0f ? m_ActionTime + amount : 0.0f; }
    float GetVehicleSpawnRate() const { return GetActionTime(); }
    float GetArrivalTimeModifier() const { return m_arrivalTimeModifier; }
    float GetMinSpawnTime() const { return m_minSpawnTime; }
    void UpdateManagerArrivalTimeBoost();

    // ---- places --------------------------------------------------------------------------------

    // Free above-ground places + underground places − taken underground places.
    virtual int GetTotalNumberOfAvailableParkingsSpots() const;
    void SetTotalNumberOfAvailableParkingsSpots(int spots) { m_availableSpotsWithoutNetwork = spots; }
    int GetTotalNumberOfParkingsSpots() const;
    int GetTotalNumberOfAboveGroundParkingsSpots() const;
    int GetTotalCapacity() const { return m_totalCapacity; }
    int GetUndergroundParkingSpotsTotal() const { return m_undergroundParkingSpotsTotal; }
    // No free above-ground place and every underground place taken.
    bool IsAtCapacity() override;
    bool HasUndergroundParking() const { return m_undergroundParkingSpotsTotal != 0; }
    // A free above-ground place exists now.
    bool HasAboveGroundParking() const;
    // A random stairs position plus a random offset inside a unit circle on the ground.
    Engine::Vector3 GetParkingLotStairs() const;
    Engine::Vector3 GetParkingLotStairsEntrance() const;
    // A car of a leaving underground group drives out.
    virtual void SpawnUndergroundTrafficFlowCustomerVehicle();
    void SpawnVehicleInParkingLot(TrafficFlowVehicle* vehicle);
    void UpdateParkingCounterText();
    TrafficFlowManager* GetTrafficFlowManager() const;

    // ---- repopulation after a load ---------------------------------------------------------------

    void AddVehicleToRepopulateList(TrafficFlowCustomerVehicle* vehicle);
    // Places the prepared cars, counts the underground ones, sends the underground leavers out and
    // fills the entrance road.
    void RepopulateParkingLot(int numOfParkedUndergroundVehicles, int numOfParkedUndergroundVehiclesLeaving);
    // Cars spread along the first path of the entrance route, at least 3 units apart.
    void RepopulateVehiclesArriving();

    // ---- saving --------------------------------------------------------------------------------

    // Places taken = total capacity − free places.
    int GetTakenParkingSpots() const;

    void OnUpdate() override;
    void UpdateLevels(const std::string& upgradedUpgrade) override;

    // Scene-set (registered with the traffic types).
    Engine::WeakRef<TrafficFlowManager> m_trafficFlowManager;
    std::vector<Engine::WeakRef<Engine::Transform>> m_undergroundParkingStairs;
    std::vector<Engine::WeakRef<Engine::Transform>> m_undergroundParkingStairsEntrance;
    std::vector<Engine::WeakRef<Engine::Transform>> m_helicopterVIPWaypoints;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnApplicationPaused(const GameEvents::ApplicationPaused& e);
    void OnManagersDataUpdated(const GameEvents::ManagersDataUpdated& e);
    Engine::Vector3 OffsetInUnitCircle(Engine::Vector3 centre) const;

    std::vector<Engine::WeakRef<TrafficFlowCustomerVehicle>> m_vehiclesToRepopulate;
    EventManager::EventListenerHandle m_handle;
    EventManager::EventListenerHandle m_managersHandle;
    float m_timer = 0.0f;
    float m_timerNoModifications = 0.0f;
    float m_arrivalTimeModifier = 1.0f;
    float m_minSpawnTime = 0.65f;
    int m_totalCapacity = 0;
    int m_undergroundParkingSpotsTotal = 0;
    int m_VIPSpawnType = 0;
    int m_availableSpotsWithoutNetwork = 0;
    bool m_nextVehicleIsVIP = false;
    bool m_nextVehicleIsBus = false;
    bool m_spawnCustomerVehicles = true;
    bool m_created = false;
    bool m_reportedNoNetwork = false;
};
