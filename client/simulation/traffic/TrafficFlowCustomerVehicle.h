#pragma once

// TrafficFlowCustomerVehicle: the car that brings a group of customers. It drives like every traffic
// vehicle and adds what a paying car does: a random model (or a borrowed collectible one), the
// parking fee when it takes a place, the unloading of its group when parked, the group kept so that
// it leaves together, the no-parking report, and the money text and bubble over the car.
//
//   car->Init();                                  // taken from the pool: model and collectible choice
//   car->SetCustomersInVehicle(group);            // the unloading hands its group to the car

#include "simulation/Person.h"
#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/Transform.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Engine
{
class GameObject;
class ParticleSystem;
namespace World
{
class TextMesh;
}
} // namespace Engine
class DriveIn;
namespace Engine
{
class Coroutine;
}
class EmojiData;
class EmojiDisplay;
class WorldRadialFill;

class TrafficFlowCustomerVehicle : public TrafficFlowVehicle
{
public:
    // How a car rebuilt after a load starts.
    enum class EVehicleBootState : std::int32_t
    {
        Parked = 0,
        Parked_Leaving = 1,
        Arriving = 2,
    };

    // Prepares a car just taken from the pool: its model (made once), a collectible model lent by
    // chance.
    virtual void Init();

    // The points where passengers step out, in seat order; entry 0 is also where they get back in.
    const std::vector<Engine::WeakRef<Engine::Transform>>& GetSpawnPoints() const { return m_SpawnPoints; }
    void SetCustomersInVehicle(const std::vector<Person*>& customers);
    const std::vector<Engine::WeakRef<Person>>& GetCustomersInVehicle() const { return m_CustomersInVehicle; }
    void ClearCustomersInVehicle() { m_CustomersInVehicle.clear(); }
    int GetNumberOfCustomersToSpawn() const { return m_NumberOfCustomersToSpawn; }
    void SetNumberOfCustomersToSpawn(int count) { m_NumberOfCustomersToSpawn = count; }
    void SetBootState(EVehicleBootState state) { m_bootState = state; }
    EVehicleBootState GetBootState() const { return m_bootState; }
    // Door 0 (the car's own position without doors).
    Engine::Vector3 GetVehicleEntrance() const;
    // Where a returning passenger walks to: the stairs for an underground car, else door 0.
    virtual Engine::Vector3 GetVehiclePositionForCustomer() const;
    // Shows the money over the car; 0 books the parking fee first. Nothing shown at 0 or less.
    void ShowMoney(double currency);
    // The drive-thru attendant hands over the food: the order is booked and the car drives on.
    void ReceiveFood();
    // At the drive-thru's order point: the car stands for the order time (the radial timer fills at
    // the drive-thru's delta-time modifier), then drives on.
    void PlaceDriveThruOrder() override;
    // Leaving the order point: queued at the drive-thru window with the shortest queue, on its paths;
    // without a window the car takes the drive-thru's exit.
    void GetPathToDriveThruWindow() override;
    // At the drive-in booth's window (its path is stopped meanwhile): waits until a drive-in with room
    // gives the car a clean row (asking again every frame while none has one), takes a place there,
    // waits the booth's service time, books the tickets and drives on.
    void WaitForTicketBoothTransaction() override;
    // From the booth into the drive-in the car holds a ticket for.
    void GetPathToDriveIn() override;
    DriveIn* GetDriveIn() const;
    // Money text shown (seconds left).
    float GetMoneyTimer() const { return m_moneyTimer; }
    Engine::GameObject* GetCollectibleVehicle() const { return m_CollectibleVehicle.Get(); }
    Engine::GameObject* GetVehicleModel() const { return m_VehicleModel.Get(); }

    void PoolInitialize() override;
    void OnUpdate() override;
    void DespawnVehicle() override;

    static void RegisterType();

    // Scene-set.
    std::vector<Engine::WeakRef<Engine::Transform>> m_SpawnPoints;
    Engine::WeakRef<EmojiDisplay> m_emoji;
    Engine::WeakRef<EmojiData> m_noParkingEmoji;
    Engine::WeakRef<Engine::GameObject> m_canvas;
    Engine::WeakRef<Engine::World::TextMesh> m_moneyDisplay;
    Engine::WeakRef<Engine::Transform> m_CashParticleMount;
    Engine::WeakRef<Engine::GameObject> m_Prefab;
    // Service timer over the car (ticket booth, drive-thru order).
    Engine::WeakRef<WorldRadialFill> m_radialFill;

protected:
    void Awake() override;
    void OnPark(bool isParkingSpace) override;
    void OnNoParking() override;
    void OnEnterUndergroundParking() override;

private:
    Engine::Coroutine SpawnCustomers(Engine::WeakRef<TrafficFlowCustomerVehicle> self);
    Engine::Coroutine WaitForTicketBooth(Engine::WeakRef<TrafficFlowCustomerVehicle> self);
    Engine::Coroutine PlaceDriveThruOrderInternal(Engine::WeakRef<TrafficFlowCustomerVehicle> self);

    std::vector<Engine::WeakRef<Person>> m_CustomersInVehicle;
    Engine::WeakRef<Engine::ParticleSystem> m_CashCollectParticle;
    Engine::WeakRef<Engine::GameObject> m_CashCollectObject;
    Engine::WeakRef<Engine::GameObject> m_VehicleModel;
    Engine::WeakRef<Engine::GameObject> m_CollectibleVehicle;
    Engine::WeakRef<DriveIn> m_driveIn;
    EVehicleBootState m_bootState = EVehicleBootState::Parked;
    float m_moneyTimer = 0.0f;
    int m_NumberOfCustomersToSpawn = -1;
};
