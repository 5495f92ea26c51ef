#pragma once

// TrafficFlowCurvedPath: a path whose node list is a baked Catmull-Rom spline through its control
// nodes (baked when the network is laid out, stored with the scene). Its stopping points are nodes,
// walked back from the end at most one per node.

#include "simulation/traffic/TrafficFlowPath.h"

namespace Engine
{
class Transform;
}

class TrafficFlowCurvedPath : public TrafficFlowPath
{
public:
    void CalculateTotalDistanceOfPath() override;
    void CalculateStoppingPoints() override;
    // Entry i of the stopping points; the first node past the list.
    Engine::Vector3 GetStoppingPointPosition(int indexOfVehicle) override;
    Engine::Vector3 GetIntersectionMarkerPosition() override;
    const std::vector<Engine::Vector3>& GetStoppingPoints() const { return m_stoppingPoints; }

    // Authoring.
    std::vector<Engine::Vector3> GetControlNodePositions() const;
    // Stores a copy of the points as the node list.
    void SetCalcualtedTrafficFlowPath(const std::vector<Engine::Vector3>& points);

    static void RegisterType();

    std::vector<Engine::WeakRef<Engine::Transform>> m_controlNodes;

private:
    std::vector<Engine::Vector3> m_stoppingPoints;
};
