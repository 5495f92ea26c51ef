/*
 * Measures a path along its node list and picks its stopping points and intersection marker from
 * the nodes themselves, without interpolating between them. The stopping points are derived from
 * the stored total length, so the length has to be computed first. Setting new points clears the
 * measured flag, and the position getter calls EnsureMeasured before it reads the list.
 */
#include "simulation/traffic/TrafficFlowCurvedPath.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Transform.h"

void TrafficFlowCurvedPath::CalculateTotalDistanceOfPath()
{
    float length = 0.0f;
    for (std::size_t i = 1; i < m_trafficPath.size(); ++i)
        length += Engine::Vector3::Distance(m_trafficPath[i - 1], m_trafficPath[i]);
    m_totalDistanceOfPath = length;
}

void TrafficFlowCurvedPath::CalculateStoppingPoints()
{
    m_stoppingPoints.clear();
    // A spacing of zero or less falls back to 1, which keeps the division below finite.
    const float spacing = m_distanceBetweenStoppingPoints > 0.0f ? m_distanceBetweenStoppingPoints : 1.0f;
    const float length = m_totalDistanceOfPath;
    const int count = static_cast<int>(length / spacing) + 1;
    m_numberOfStoppingPoints = count;
    if (m_trafficPath.empty())
        return;
    m_stoppingPoints.push_back(m_trafficPath.back());
    // Walk back from the end; one target served per node at most.
    int target = 1;
    float remaining = length;
    for (std::size_t j = m_trafficPath.size() - 1; j >= 1 && target < count; --j)
    {
        remaining -= Engine::Vector3::Distance(m_trafficPath[j], m_trafficPath[j - 1]);
        // With nodes at 0, 4 and 10 and a spacing of 3, count is 4. The end node goes in first,
        // then remaining 4 meets the mark 7 and remaining 0 meets the mark 4, so the list holds
        // 10, 4, 0.
        if (remaining <= length - spacing * static_cast<float>(target))
        {
            m_stoppingPoints.push_back(m_trafficPath[j - 1]);
            ++target;
        }
    }
}

Engine::Vector3 TrafficFlowCurvedPath::GetStoppingPointPosition(int indexOfVehicle)
{
    EnsureMeasured();
    if (indexOfVehicle >= 0 && indexOfVehicle < static_cast<int>(m_stoppingPoints.size()))
        return m_stoppingPoints[static_cast<std::size_t>(indexOfVehicle)];
    return m_trafficPath.empty() ? GetTransform()->GetPosition() : m_trafficPath.front();
}

Engine::Vector3 TrafficFlowCurvedPath::GetIntersectionMarkerPosition()
{
    if (m_trafficPath.empty())
        return GetTransform()->GetPosition();
    const float wanted = GetTotalDistanceOfPath() * m_intersectionPercentage;
    float running = 0.0f;
    for (std::size_t i = 1; i < m_trafficPath.size(); ++i)
    {
        running += Engine::Vector3::Distance(m_trafficPath[i - 1], m_trafficPath[i]);
        // The node that reaches the wanted length is taken: nodes at 0, 4 and 10 with a share of
        // 0.5 want 5 and give the node at 10.
        if (running >= wanted)
            return m_trafficPath[i];
    }
    return m_trafficPath.front();
}

std::vector<Engine::Vector3> TrafficFlowCurvedPath::GetControlNodePositions() const
{
    std::vector<Engine::Vector3> positions;
    for (const auto& node : m_controlNodes)
        if (const Engine::Transform* transform = node.Get())
            positions.push_back(transform->GetPosition());
    return positions;
}

void TrafficFlowCurvedPath::SetCalcualtedTrafficFlowPath(const std::vector<Engine::Vector3>& points)
{
    m_trafficPath = points;
    // The length and stopping points still belong to the old nodes until they are measured again.
    m_measured = false;
}

void TrafficFlowCurvedPath::RegisterType()
{
    auto builder =
        Engine::ComponentRegistry::RegisterComponent<TrafficFlowCurvedPath>("TrafficFlowCurvedPath");
    TrafficFlowPath::RegisterFields<TrafficFlowCurvedPath>(builder);
    builder.Field("m_controlNodes", &TrafficFlowCurvedPath::m_controlNodes);
}
