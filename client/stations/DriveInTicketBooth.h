#pragma once

// DriveInTicketBooth: the booth where drive-in cars buy their tickets. It owns the car lines in front
// of its windows, tells arriving cars whether tickets can still be had and whether a line has room,
// queues each car on a shortest line, and books one transaction per car for its whole group
// ("CommandStationTransaction" with the group size as the count). The car drives the sale (the booth
// wait of TrafficFlowCustomerVehicle); SimManager::GetDriveInTicketBooth gives the map's booth. Its
// sign shows the free drive-in places of every unlocked drive-in, which GameEvents::UpdateTicketCount
// announces too.
//
//   if (booth->TicketsAvailable() && !booth->IsAtCapacity())
//       TrafficFlowVehicleLine* line = booth->AddVehicleToLine(car);
//   double paid = booth->OnActionTimerComplete(car);   // at the window, after the service time

#include "stations/Station.h"

#include "core/GameEvents/StationEvents.h"

#include "Engine/WeakRef.h"

#include <vector>

class TrafficFlowVehicle;
class TrafficFlowVehicleLine;

namespace Engine
{
namespace World
{
class TextMesh;
}
} // namespace Engine

class DriveInTicketBooth : public Station
{
public:
    // Cars queued in the booth's lines are fewer than the unlocked drive-ins' free places plus all
    // their places (a car may queue for the next showing too); false without an unlocked drive-in.
    bool TicketsAvailable() const;
    // No line has room; true without lines.
    bool IsAtCapacity() override;
    // Queues the car on a shortest line and answers it; null (reported) without lines.
    TrafficFlowVehicleLine* AddVehicleToLine(TrafficFlowVehicle* vehicle);
    // A line with the fewest cars, uniformly random among equals; null without lines.
    TrafficFlowVehicleLine* GetShortestVehicleLine();
    // Books the car's tickets: draws its group size, books that many with "CommandStationTransaction"
    // and answers the "Regular" earned (0 without an answer or without a car).
    double OnActionTimerComplete(TrafficFlowVehicle* vehicle);
    using Station::OnActionTimerComplete;
    // Recounts the free drive-in places, announces them and shows them on the sign (when there is
    // one); nothing without a simulation manager.
    void UpdateTicketText();
    // Base levels, the count, then the active car lines under the booth at the station's per-line
    // capacity.
    void UpdateLevels(const std::string& upgradedUpgrade) override;
    const std::vector<Engine::WeakRef<TrafficFlowVehicleLine>>& GetVehicleLines() const
    {
        return m_VehicleLines;
    }
    int GetShownTicketCount() const { return m_TicketCountEvent.m_Count; }

    // Registers the component type "DriveInTicketBooth" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::World::TextMesh> m_TicketText;

private:
    std::vector<Engine::WeakRef<TrafficFlowVehicleLine>> m_VehicleLines;
    GameEvents::UpdateTicketCount m_TicketCountEvent{0};

    // Scratch list shared by all booths, refilled on every call.
    static std::vector<TrafficFlowVehicleLine*> s_ShortestLines;
};
