#pragma once

// TrafficFlowParkingSpot: one parking place of a row, with a curved path into it for pulling in and
// one for backing in, and the car that holds it (from hand-out until it leaves).

#include "simulation/traffic/TrafficFlowVehicle.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

class TrafficFlowCurvedPath;
class TrafficFlowParkingRow;
class TrafficFlowPath;

class TrafficFlowParkingSpot : public Engine::Behaviour
{
public:
    enum class EParkingSpotType : std::int32_t
    {
        PullOrBackIn = 0,
        PullInOnly = 1,
        BackInOnly = 2,
    };

    // The chain of paths after the row's entrance, farthest first, then the entrance and the place's
    // path. A chain that comes back to a path already taken is reported and cut there.
    std::vector<TrafficFlowPath*> GetPathToEnterParkingSpot();
    // The pull-in or back-in path by the place's type (drawn for PullOrBackIn), stamped with its type;
    // null for an unknown type or a missing path.
    TrafficFlowPath* GetParkingSpotPath();
    TrafficFlowPath* GetPathToExitParkingSpot() const;
    EParkingSpotType GetParkingSpotType() const { return m_parkingSpotType; }
    TrafficFlowVehicle* GetVehicle() const { return m_currentVehicle.Get(); }
    void SetVehicle(TrafficFlowVehicle* vehicle) { m_currentVehicle = vehicle; }
    TrafficFlowParkingRow* GetParkingRow() const;

    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<TrafficFlowCurvedPath> m_backInPath;
    Engine::WeakRef<TrafficFlowCurvedPath> m_pullInPath;
    EParkingSpotType m_parkingSpotType = EParkingSpotType::PullOrBackIn;

private:
    mutable Engine::WeakRef<TrafficFlowParkingRow> m_parkingRow;
    Engine::WeakRef<TrafficFlowVehicle> m_currentVehicle;
};
