#pragma once

// DriveThruWindow: one pickup window of the drive-thru. It holds the paths a car drives from the order
// point to this window and the queue of cars waiting for their food here, front first; the window's
// employee hands the food to the front car only. Cars that no longer exist are dropped from the queue
// whenever it is read.
//
//   window->AddVehicleToQueue(car);            // DriveThru::GetWindowPath chose this window
//   if (TrafficFlowCustomerVehicle* front = window->GetFrontVehicle()) front->ReceiveFood();

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

namespace Engine
{
class ParticleSystem;
}
class TrafficFlowCustomerVehicle;
class TrafficFlowPath;

class DriveThruWindow final : public Engine::Behaviour
{
public:
    // The live paths from the order point to this window, in driving order.
    std::vector<TrafficFlowPath*> GetPathToWindow() const;
    // Plays the handover effect when there is one.
    void TriggerFoodDeliveryParticle();
    int GetNumVehiclessInQueue() const;
    void AddVehicleToQueue(TrafficFlowCustomerVehicle* vehicle);
    // The first queued car; null when the queue is empty.
    TrafficFlowCustomerVehicle* GetFrontVehicle() const;
    // Removes that car; a car that is not queued changes nothing.
    void RemoveVehicleToQueue(TrafficFlowCustomerVehicle* vehicle);

    // Registers the component type "DriveThruWindow" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::ParticleSystem> m_FoodDelivery;
    std::vector<Engine::WeakRef<TrafficFlowPath>> m_PathToWindow;

private:
    void DropGoneVehicles() const;

    mutable std::vector<Engine::WeakRef<TrafficFlowCustomerVehicle>> m_Vehicles;
};
