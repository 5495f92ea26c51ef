/*
 * Turns two scene points into a path of one segment and measures it for the traffic code. Point1
 * and Point2 supply the ends to the other methods, so nodes and positions follow the points each
 * time they are asked for. Stopping places are kept as fractions and computed from the stored
 * length, so CalculateTotalDistanceOfPath has to run before CalculateStoppingPoints.
 */
#include "simulation/traffic/TrafficFlowStraightPath.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Transform.h"

#include <algorithm>

Engine::Vector3 TrafficFlowStraightPath::Point1() const
{
    const Engine::Transform* point = point1.Get();
    return point != nullptr ? point->GetPosition() : GetTransform()->GetPosition();
}

Engine::Vector3 TrafficFlowStraightPath::Point2() const
{
    const Engine::Transform* point = point2.Get();
    return point != nullptr ? point->GetPosition() : GetTransform()->GetPosition();
}

const std::vector<Engine::Vector3>& TrafficFlowStraightPath::GetNodesInTrafficPath()
{
    m_trafficPath.clear();
    m_trafficPath.push_back(Point1());
    m_trafficPath.push_back(Point2());
    return m_trafficPath;
}

void TrafficFlowStraightPath::CalculateTotalDistanceOfPath()
{
    m_totalDistanceOfPath = Engine::Vector3::Distance(Point1(), Point2());
}

void TrafficFlowStraightPath::CalculateStoppingPoints()
{
    m_stoppingPoints.clear();
    const float spacing = m_distanceBetweenStoppingPoints > 0.0f ? m_distanceBetweenStoppingPoints : 1.0f;
    const int count = static_cast<int>(m_totalDistanceOfPath / spacing);
    m_numberOfStoppingPoints = count;
    // A length of 10 with spacing 4 gives count 2, step 0.5 and the fractions 1, 0.5 and 0, so
    // index 0 is at point2 and there is one entry more than count. A path shorter than the spacing
    // has count 0; max keeps the division valid and the list holds just the 1.
    const float step = 1.0f / static_cast<float>(std::max(count, 1));
    for (int i = 0; i <= count; ++i)
        m_stoppingPoints.push_back(1.0f - static_cast<float>(i) * step);
}

Engine::Vector3 TrafficFlowStraightPath::GetStoppingPointPosition(int indexOfVehicle)
{
    EnsureMeasured();
    if (indexOfVehicle >= 0 && indexOfVehicle < static_cast<int>(m_stoppingPoints.size()))
        return Engine::Vector3::Lerp(Point1(), Point2(),
                                     m_stoppingPoints[static_cast<std::size_t>(indexOfVehicle)]);
    return Point1();
}

Engine::Vector3 TrafficFlowStraightPath::GetIntersectionMarkerPosition()
{
    return Engine::Vector3::Lerp(Point1(), Point2(), m_intersectionPercentage);
}

void TrafficFlowStraightPath::RegisterType()
{
    auto builder =
        Engine::ComponentRegistry::RegisterComponent<TrafficFlowStraightPath>("TrafficFlowStraightPath");
    TrafficFlowPath::RegisterFields<TrafficFlowStraightPath>(builder);
    builder.Field("point1", &TrafficFlowStraightPath::point1)
        .Field("point2", &TrafficFlowStraightPath::point2);
}
