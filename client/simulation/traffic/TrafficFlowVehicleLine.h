#pragma once

// TrafficFlowVehicleLine: the queue of cars at the drive-in ticket booth, with its capacity, the
// paths into and out of it, and neighbour lines with which it takes turns to merge.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <vector>

class TrafficFlowPath;
class TrafficFlowVehicle;

class TrafficFlowVehicleLine : public Engine::Behaviour
{
public:
    // Appends the car unless it is already in the line.
    void AddVehicleToLine(TrafficFlowVehicle* vehicle);
    void RemoveVehicleToLine(TrafficFlowVehicle* vehicle);
    void PopFront();
    void SetMaxPerLine(int maximum) { m_MaxPerLine = maximum; }
    // Maximum − cars (negative when the maximum was lowered below the count).
    int GetAvailableCapacity() const { return m_MaxPerLine - NumVehiclesInLine(); }
    int NumVehiclesInLine() const;
    std::vector<TrafficFlowPath*> GetEnterPath() const;
    std::vector<TrafficFlowPath*> GetExitPath() const;
    const std::vector<Engine::WeakRef<TrafficFlowVehicleLine>>& GetNeighbourLines() const
    {
        return m_NeighbourLines;
    }
    void SetVehicleIsMerging(bool merging) { m_isVehicleMerging = merging; }
    bool GetIsVehicleMerging() const { return m_isVehicleMerging; }

    static void RegisterType();

    // Scene-set.
    std::vector<Engine::WeakRef<TrafficFlowPath>> m_EnterPath;
    std::vector<Engine::WeakRef<TrafficFlowPath>> m_ExitPath;
    std::vector<Engine::WeakRef<TrafficFlowVehicleLine>> m_NeighbourLines;
    int m_MaxPerLine = 1;

private:
    std::vector<Engine::WeakRef<TrafficFlowVehicle>> m_Vehicles;
    bool m_isVehicleMerging = false;
};
