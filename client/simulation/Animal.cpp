/*
 * Keeps an animal walking through a loop of coroutine and callback: WalkToPosition waits and
 * starts a walk, the arrival calls UpdatePosition, and that starts WalkToPosition again. The
 * movement type decides whether the target comes from the shuffled waypoint list or from the
 * single walkable area. The loop ends when there is nothing to walk to, as no new coroutine is
 * started then.
 */
#include "simulation/Animal.h"

#include "core/ListExtension.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/RandomPoint.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

namespace
{
// A uniformly random point of the waypoint's disc, at the waypoint's height.
Engine::Vector3 PointIn(const Waypoint& waypoint)
{
    const Engine::Vector3 centre = waypoint.GetTransform()->GetPosition();
    // The flat offset's y is laid along the world's z. With a radius of 2, an offset of (0.5,
    // -0.25) in the unit circle becomes 1 along x and -0.5 along z.
    const Engine::Vector2 offset = RandomPoint::InsideUnitCircle() * waypoint.GetRadius();
    return {centre.x + offset.x, centre.y, centre.z + offset.y};
}
} // namespace

void Animal::Start()
{
    ListExtension::Shuffle(m_waypoints);
    m_waypointIndex = 0;
    // The first walk starts without the pause.
    StartCoroutine(WalkToPosition(true));
}

Engine::Coroutine Animal::WalkToPosition(bool skipTimer)
{
    co_await Engine::WaitForSeconds{skipTimer ? 0.0f : Engine::Random::Range(1.0f, 3.0f)};
    switch (m_movementType)
    {
    case EMovementType::Waypoints:
        WalkToWaypoint();
        break;
    case EMovementType::WalkableArea:
        WalkInArea();
        break;
    }
}

void Animal::WalkToWaypoint()
{
    if (m_waypoints.empty())
    {
        ReportNoTarget("no waypoints");
        return;
    }
    // m_waypoints is public and may have become shorter since the last walk, so the index is
    // checked before use.
    if (m_waypointIndex < 0 || m_waypointIndex >= static_cast<std::int32_t>(m_waypoints.size()))
        m_waypointIndex = 0;
    // Fetched before the shuffle below, which reorders the list and would put another waypoint at
    // this index.
    const Waypoint* waypoint = m_waypoints[static_cast<std::size_t>(m_waypointIndex)].Get();
    ++m_waypointIndex;
    if (m_waypointIndex >= static_cast<std::int32_t>(m_waypoints.size()))
    {
        // The new order may begin with the waypoint just drawn, so the same one can come up twice
        // in a row.
        ListExtension::Shuffle(m_waypoints);
        m_waypointIndex = 0;
    }
    if (waypoint == nullptr)
    {
        // A waypoint that is gone: the next one after the usual pause.
        StartCoroutine(WalkToPosition(false));
        return;
    }
    MoveTo(PointIn(*waypoint), [this] { UpdatePosition(); });
}

void Animal::WalkInArea()
{
    const Waypoint* area = m_walkableArea.Get();
    if (area == nullptr)
    {
        ReportNoTarget("no walkable area");
        return;
    }
    MoveTo(PointIn(*area), [this] { UpdatePosition(); });
}

void Animal::UpdatePosition()
{
    StartCoroutine(WalkToPosition(false));
}

void Animal::ReportNoTarget(const char* what)
{
    if (m_LoggedNoTarget)
        return;
    m_LoggedNoTarget = true;
    Engine::Debug::LogWarning(GetName() + ": the animal has " + what + " to walk to; it stands still");
}

void Animal::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<Animal>("Animal");
    Locomotor::RegisterFields<Animal>(builder);
    builder.Field("m_walkableArea", &Animal::m_walkableArea)
        .Field("m_waypoints", &Animal::m_waypoints)
        .Field("m_movementType", &Animal::m_movementType);
}
