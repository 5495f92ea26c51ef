/*
 * Picks a walker's next point and the size of a spawned group by random draws over the waypoint's
 * own fields.
 */
#include "simulation/AmbientWaypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Random.h"

AmbientWaypoint* AmbientWaypoint::GetNextWaypoint() const
{
    if (m_NextPoints.empty())
    {
        Engine::Debug::LogWarning(GetName() + " has no next ambient waypoint");
        return nullptr;
    }
    // The result can still be null, when the waypoint behind the drawn reference is gone.
    return m_NextPoints[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(m_NextPoints.size())))]
        .Get();
}

int AmbientWaypoint::GetNumPeopleToSpawn() const
{
    // The integer Range leaves out its upper end, hence the + 1: an m_MaxSpawns of 3 gives 1, 2 or
    // 3.
    return m_MaxSpawns <= 1 ? 1 : Engine::Random::Range(1, m_MaxSpawns + 1);
}

void AmbientWaypoint::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<AmbientWaypoint>("AmbientWaypoint");
    Waypoint::RegisterFields<AmbientWaypoint>(builder);
    builder.Field("m_NextPoints", &AmbientWaypoint::m_NextPoints)
        .Field("m_SpeedOverride", &AmbientWaypoint::m_SpeedOverride)
        .Field("m_MaxSpawns", &AmbientWaypoint::m_MaxSpawns);
}
