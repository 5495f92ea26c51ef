#pragma once

// TrafficFlowParkingLot: the map's parking-lot station ("ParkingLot"), whose clocks start every
// arrival of the map. Here: what the simulation manager asks of it: the VIP or the bus marked as the
// next arrival, the free places, the underground parking's stairs, a car sent out of the underground
// parking and the arrival rate; the arrival clocks, rows and saved state arrive with the traffic.
// Until then a marked arrival stays marked (nothing consumes it), no place is free and no car drives
// out.

#include "stations/Station.h"

#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

class TrafficFlowParkingLot : public Station
{
public:
    // The VIP or the bus comes with the next arrival.
    bool IsNextSpawnVIP() const { return m_NextSpawnVIP; }
    bool IsNextSpawnBus() const { return m_NextSpawnBus; }
    virtual void SpawnVIP() { m_NextSpawnVIP = true; }
    virtual void SpawnBus() { m_NextSpawnBus = true; }
    // The marked arrival has come (the arrival clock consumes the mark).
    void ClearNextSpawn()
    {
        m_NextSpawnVIP = false;
        m_NextSpawnBus = false;
    }

    virtual int GetTotalNumberOfAvailableParkingsSpots() const { return m_AvailableParkingSpots; }
    void SetTotalNumberOfAvailableParkingsSpots(int spots) { m_AvailableParkingSpots = spots; }

    bool HasUndergroundParking() const { return m_HasUndergroundParking; }
    // The stairs of the underground parking and the point at their entrance; the lot's own position
    // without stairs.
    Engine::Vector3 GetParkingLotStairs() const { return PositionOf(m_ParkingLotStairs); }
    Engine::Vector3 GetParkingLotStairsEntrance() const { return PositionOf(m_ParkingLotStairsEntrance); }
    // A car of a leaving underground group drives out.
    virtual void SpawnUndergroundTrafficFlowCustomerVehicle() { ++m_UndergroundCarsSent; }
    int GetUndergroundCarsSent() const { return m_UndergroundCarsSent; }

    // Arrival rate factor.
    void ModifyVehicleSpawnRate(float amount) { m_VehicleSpawnRate = amount; }
    float GetVehicleSpawnRate() const { return m_VehicleSpawnRate; }

    bool m_HasUndergroundParking = false;
    Engine::WeakRef<Engine::Transform> m_ParkingLotStairs;
    Engine::WeakRef<Engine::Transform> m_ParkingLotStairsEntrance;

private:
    Engine::Vector3 PositionOf(const Engine::WeakRef<Engine::Transform>& point) const
    {
        const Engine::Transform* transform = point.Get();
        return transform != nullptr ? transform->GetPosition() : GetTransform()->GetPosition();
    }

    bool m_NextSpawnVIP = false;
    bool m_NextSpawnBus = false;
    int m_AvailableParkingSpots = 0;
    int m_UndergroundCarsSent = 0;
    float m_VehicleSpawnRate = 1.0f;
};
