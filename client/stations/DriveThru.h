#pragma once

// DriveThru: the food station served to cars. A car on the road network turns in when the station is
// unlocked and has room, orders at the order point for the order stage of the service time, queues at
// the window with the shortest queue and drives off when the window's employee hands the food out;
// each handover books one service with no customer (TrafficFlowCustomerVehicle::ReceiveFood). The
// service time (the SDK's action time) splits into the order stage (x "gameplay" -> "drivethru" ->
// "orderPercentage") and the pickup stage (the rest).
//
//   if (!driveThru->IsAtCapacity()) ...                  // the car's turn-off decision
//   car->SetRoute(driveThru->GetWindowPath(car));        // leaving the order point: queued at a window

#include "stations/Station.h"

#include "Engine/WeakRef.h"

#include <string>
#include <vector>

class DriveThruWindow;
class TrafficFlowCustomerVehicle;
class TrafficFlowPath;

class DriveThru final : public Station
{
public:
    // The base's levels, then the active windows under the station; with two or more windows the
    // paths to the first window lead on to no linked path.
    void UpdateLevels(const std::string& upgradedUpgrade) override;
    // The cars on the order paths plus those queued at windows with room, against the room of those
    // windows (always at capacity when every window is full, or without windows).
    bool IsAtCapacity() override;

    float GetOrderTime() const;
    float GetPickupTime() const;
    // Queues the car at the first window with the shortest queue and answers that window's paths;
    // empty (nothing queued) without windows.
    std::vector<TrafficFlowPath*> GetWindowPath(TrafficFlowCustomerVehicle* vehicle);
    int GetNumDriveThruWindows() const { return static_cast<int>(m_Windows.size()); }
    // Null for an index outside the windows.
    DriveThruWindow* GetWindow(int index) const;
    void TriggerFoodDeliveryParticle(int index);

    // Registers the component type "DriveThru" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set: the paths through the order point.
    std::vector<Engine::WeakRef<TrafficFlowPath>> m_OrderPathes;

private:
    float OrderPercentage() const;

    std::vector<Engine::WeakRef<DriveThruWindow>> m_Windows;
};
