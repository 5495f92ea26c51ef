#pragma once

// TrafficFlowParkingRow: a row of parking places with an entrance path, an exit path to a road and
// optionally a neighbour row whose exit joins the same road. It hands out free places first free,
// first used, and lets its cars leave one at a time.
//
// Two free figures: the queue holds places not yet handed out; the count holds places no car has
// parked in. A place leaves the queue when it is handed to a car still driving to it, the count drops
// when that car has parked, and both come back together when a car leaves. Hand-out uses the queue;
// every count shown or compared uses the count. So queue size + places held = row size always.

#include "simulation/traffic/TrafficFlowPath.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <deque>
#include <vector>

class TrafficFlowParkingSpot;
class TrafficFlowVehicle;

class TrafficFlowParkingRow : public Engine::Behaviour
{
public:
    bool HasAvailableParkingSpot() const { return !m_availableParkingSpots.empty(); }
    // The front of the queue; null (reported) when the queue is empty.
    TrafficFlowParkingSpot* GetAvailableParkingSpot();
    // The place goes to the back of the queue (once).
    void VacateParkingSpot(TrafficFlowParkingSpot* spot);
    int GetNumberOfAvailableSpots() const { return m_numberOfAvailableParkingSpots; }
    void IncrementNumberOfAvailableSpots();
    void DecrementNumberOfAvailableSpots();
    int GetNumberOfParkingSpotsInRow() const { return static_cast<int>(m_parkingSpots.size()); }
    int GetNumberOfQueuedParkingSpots() const { return static_cast<int>(m_availableParkingSpots.size()); }
    // First place in row order that holds a car; null when all are free.
    TrafficFlowParkingSpot* GetOccupiedParkingSpot() const;
    std::vector<TrafficFlowVehicle*> GetVehiclesInParkingRow() const;
    // Cars of places whose car has not parked yet.
    std::vector<TrafficFlowVehicle*> GetVehiclesParkingInParkingRow() const;
    int GetNumberOfVehiclesParkingInParkingRow() const;
    const std::vector<Engine::WeakRef<TrafficFlowParkingSpot>>& GetParkingSpots() const
    {
        return m_parkingSpots;
    }

    TrafficFlowPath* GetParkingRowEntrancePath() const { return m_parkingRowEntrancePath.Get(); }
    TrafficFlowPath* GetParkingRowExitPath() const { return m_parkingRowExitPath.Get(); }
    TrafficFlowParkingRow* GetNeighbourParkingRow() const { return m_neighbourParkingRow.Get(); }

    void SetVehicleIsLeaving(bool leaving) { m_isVehicleLeaving = leaving; }
    bool IsVehicleLeaving() const { return m_isVehicleLeaving; }
    void SetVehicleIsMerging(bool merging) { m_isVehicleMerging = merging; }
    bool GetIsVehicleMerging() const { return m_isVehicleMerging; }

    void AddVehicleToWaitingList(TrafficFlowVehicle* vehicle);
    bool AreVehiclesWaitingToLeave() const;
    int GetNumberOfVehiclesWaitingToLeave() const
    {
        return static_cast<int>(m_vehiclesWaitingToLeave.size());
    }
    // The first waiting car (if any) starts leaving.
    void OnNextVehicleLeave();

    // Queue := every place in row order; count := number of places (the row's creation; a row made in
    // code calls it once its places are set).
    void InitializeParkingSpots();

    static void RegisterType();

    // Scene-set.
    std::vector<Engine::WeakRef<TrafficFlowParkingSpot>> m_parkingSpots;
    Engine::WeakRef<TrafficFlowPath> m_parkingRowEntrancePath;
    Engine::WeakRef<TrafficFlowPath> m_parkingRowExitPath;
    Engine::WeakRef<TrafficFlowParkingRow> m_neighbourParkingRow;

protected:
    void Awake() override { InitializeParkingSpots(); }

private:
    std::deque<Engine::WeakRef<TrafficFlowParkingSpot>> m_availableParkingSpots;
    std::vector<Engine::WeakRef<TrafficFlowVehicle>> m_vehiclesWaitingToLeave;
    bool m_isVehicleLeaving = false;
    bool m_isVehicleMerging = false;
    int m_numberOfAvailableParkingSpots = 0;
};
