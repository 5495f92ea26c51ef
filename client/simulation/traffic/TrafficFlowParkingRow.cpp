/*
 * Keeps the books for one row of parking places: which can be handed out, how many count as free,
 * which cars are still parking and which wait to drive off. The place queue and the free count are
 * separate state, so handing out or vacating a place leaves the count alone and the caller must
 * adjust it through the increment and decrement calls. Questions about cars are answered from the
 * vehicle each place currently holds. References are weak, so entries whose object is gone are
 * skipped.
 */
#include "simulation/traffic/TrafficFlowParkingRow.h"

#include "Engine/Debug.h"
#include "simulation/traffic/TrafficFlowParkingSpot.h"
#include "simulation/traffic/TrafficFlowPath.h"
#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/ComponentRegistry.h"

#include <algorithm>

void TrafficFlowParkingRow::InitializeParkingSpots()
{
    m_availableParkingSpots.clear();
    for (const auto& spot : m_parkingSpots)
        if (spot.Get() != nullptr)
            m_availableParkingSpots.push_back(spot);
    m_numberOfAvailableParkingSpots = static_cast<int>(m_availableParkingSpots.size());
}

TrafficFlowParkingSpot* TrafficFlowParkingRow::GetAvailableParkingSpot()
{
    // Places destroyed while queued are dropped here, so the loop ends with a live place or an
    // empty queue. HasAvailableParkingSpot looks only at the queue's size, so a caller must still
    // handle null.
    while (!m_availableParkingSpots.empty())
    {
        TrafficFlowParkingSpot* spot = m_availableParkingSpots.front().Get();
        m_availableParkingSpots.pop_front();
        if (spot != nullptr)
            return spot;
    }
    Engine::Debug::LogError(GetName() + ": a parking place was asked of a row with none free");
    return nullptr;
}

void TrafficFlowParkingRow::VacateParkingSpot(TrafficFlowParkingSpot* spot)
{
    if (spot == nullptr)
        return;
    // A place queued twice would be handed to two cars, so a repeated vacate changes nothing.
    for (const auto& entry : m_availableParkingSpots)
        if (entry.Get() == spot)
            return;
    m_availableParkingSpots.emplace_back(spot);
}

void TrafficFlowParkingRow::IncrementNumberOfAvailableSpots()
{
    // Capped at the row's size, so an extra increment cannot report more free places than exist:
    // in a row of 8, a count of 8 stays 8.
    m_numberOfAvailableParkingSpots =
        std::min(m_numberOfAvailableParkingSpots + 1, GetNumberOfParkingSpotsInRow());
}

void TrafficFlowParkingRow::DecrementNumberOfAvailableSpots()
{
    m_numberOfAvailableParkingSpots = std::max(m_numberOfAvailableParkingSpots - 1, 0);
}

TrafficFlowParkingSpot* TrafficFlowParkingRow::GetOccupiedParkingSpot() const
{
    for (const auto& entry : m_parkingSpots)
        if (TrafficFlowParkingSpot* spot = entry.Get(); spot != nullptr && spot->GetVehicle() != nullptr)
            return spot;
    return nullptr;
}

std::vector<TrafficFlowVehicle*> TrafficFlowParkingRow::GetVehiclesInParkingRow() const
{
    std::vector<TrafficFlowVehicle*> vehicles;
    for (const auto& entry : m_parkingSpots)
        if (const TrafficFlowParkingSpot* spot = entry.Get())
            if (TrafficFlowVehicle* vehicle = spot->GetVehicle())
                vehicles.push_back(vehicle);
    return vehicles;
}

std::vector<TrafficFlowVehicle*> TrafficFlowParkingRow::GetVehiclesParkingInParkingRow() const
{
    std::vector<TrafficFlowVehicle*> vehicles;
    for (TrafficFlowVehicle* vehicle : GetVehiclesInParkingRow())
        if (!vehicle->IsParked())
            vehicles.push_back(vehicle);
    return vehicles;
}

int TrafficFlowParkingRow::GetNumberOfVehiclesParkingInParkingRow() const
{
    // Same test as GetVehiclesParkingInParkingRow, but without building a list.
    // TrafficFlowParkingSpot uses this figure to choose between pulling in and backing in.
    int count = 0;
    for (const auto& entry : m_parkingSpots)
        if (const TrafficFlowParkingSpot* spot = entry.Get())
            if (const TrafficFlowVehicle* vehicle = spot->GetVehicle();
                vehicle != nullptr && !vehicle->IsParked())
                ++count;
    return count;
}

void TrafficFlowParkingRow::AddVehicleToWaitingList(TrafficFlowVehicle* vehicle)
{
    if (vehicle == nullptr)
        return;
    for (const auto& entry : m_vehiclesWaitingToLeave)
        if (entry.Get() == vehicle)
            return;
    m_vehiclesWaitingToLeave.emplace_back(vehicle);
}

bool TrafficFlowParkingRow::AreVehiclesWaitingToLeave() const
{
    // Cars destroyed while waiting do not count here, though they stay in the list until
    // OnNextVehicleLeave reaches them.
    return std::any_of(m_vehiclesWaitingToLeave.begin(), m_vehiclesWaitingToLeave.end(),
                       [](const auto& entry) { return entry.Get() != nullptr; });
}

void TrafficFlowParkingRow::OnNextVehicleLeave()
{
    while (!m_vehiclesWaitingToLeave.empty())
    {
        TrafficFlowVehicle* next = m_vehiclesWaitingToLeave.front().Get();
        // Removed before the car is told to leave, so anything that call triggers on this row
        // already sees the list without it. Destroyed cars are passed over until one live car has
        // been sent.
        m_vehiclesWaitingToLeave.erase(m_vehiclesWaitingToLeave.begin());
        if (next != nullptr)
        {
            next->LeaveParkingSpotAndExitMap();
            return;
        }
    }
}

void TrafficFlowParkingRow::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TrafficFlowParkingRow>("TrafficFlowParkingRow")
        .Field("m_parkingSpots", &TrafficFlowParkingRow::m_parkingSpots)
        .Field("m_parkingRowEntrancePath", &TrafficFlowParkingRow::m_parkingRowEntrancePath)
        .Field("m_parkingRowExitPath", &TrafficFlowParkingRow::m_parkingRowExitPath)
        .Field("m_neighbourParkingRow", &TrafficFlowParkingRow::m_neighbourParkingRow);
}
