#pragma once

// TrafficFlowStraightPath: a path between two scene points. Its node list follows the points, and
// its stopping points are fractions of the way from point1 (1 = point2, the end).

#include "simulation/traffic/TrafficFlowPath.h"

namespace Engine
{
class Transform;
}

class TrafficFlowStraightPath : public TrafficFlowPath
{
public:
    const std::vector<Engine::Vector3>& GetNodesInTrafficPath() override;
    void CalculateTotalDistanceOfPath() override;
    void CalculateStoppingPoints() override;
    // The point at that fraction between the end points; point1 past the list.
    Engine::Vector3 GetStoppingPointPosition(int indexOfVehicle) override;
    Engine::Vector3 GetIntersectionMarkerPosition() override;
    bool IsStraight() const override { return true; }
    const std::vector<float>& GetStoppingPoints() const { return m_stoppingPoints; }

    static void RegisterType();

    Engine::WeakRef<Engine::Transform> point1;
    Engine::WeakRef<Engine::Transform> point2;

private:
    Engine::Vector3 Point1() const;
    Engine::Vector3 Point2() const;

    std::vector<float> m_stoppingPoints;
};
