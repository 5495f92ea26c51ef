#pragma once

// TrafficFlowCustomerVehicle: a car that brings a group of customers, parks and takes them home.
// Here: what the simulation manager and customers ask of it (its set-up when taken from the pool,
// where its passengers step out, who rides in it, where they walk back to); its model, fee and
// unloading arrive with the customer cars.

#include "simulation/Person.h"
#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

#include <vector>

class TrafficFlowCustomerVehicle : public TrafficFlowVehicle
{
public:
    // Prepares a car just taken from the pool.
    virtual void Init() { m_LeftParkingSpot = false; }

    // The points where passengers step out, in seat order.
    const std::vector<Engine::WeakRef<Engine::Transform>>& GetSpawnPoints() const { return m_SpawnPoints; }
    // The group that came in this car.
    void SetCustomersInVehicle(const std::vector<Person*>& customers)
    {
        m_CustomersInVehicle.assign(customers.begin(), customers.end());
    }
    const std::vector<Engine::WeakRef<Person>>& GetCustomersInVehicle() const { return m_CustomersInVehicle; }
    // The group a scripted (tutorial) car brings.
    int GetNumberOfCustomersToSpawn() const { return m_NumberOfCustomersToSpawn; }
    void SetNumberOfCustomersToSpawn(int count) { m_NumberOfCustomersToSpawn = count; }
    // Where a returning passenger walks to.
    virtual Engine::Vector3 GetVehiclePositionForCustomer() const { return GetTransform()->GetPosition(); }

    std::vector<Engine::WeakRef<Engine::Transform>> m_SpawnPoints;

private:
    std::vector<Engine::WeakRef<Person>> m_CustomersInVehicle;
    int m_NumberOfCustomersToSpawn = -1;
};
