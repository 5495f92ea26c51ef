/*
 * Keeps who holds a cover and picks random enemy covers seen from it. Players claim and release
 * covers through SetOccupyingPlayer, and the searches of other covers read the resulting flag.
 */
#include "stations/LaserTagWaypoint.h"

#include "stations/LaserTagBehaviour.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Random.h"

void LaserTagWaypoint::SetOccupyingPlayer(LaserTagBehaviour* player)
{
    // Reference and flag change together here, so claims should go through this method; null frees
    // the cover.
    OccupyingPlayer = player;
    SetIsOccupied(player != nullptr);
}

LaserTagBehaviour* LaserTagWaypoint::GetOccupyingPlayer() const
{
    return OccupyingPlayer.Get();
}

LaserTagWaypoint* LaserTagWaypoint::GetRandomTarget() const
{
    std::vector<LaserTagWaypoint*> visible;
    // Covers that no longer exist are dropped before the draw, so the choice is even among the
    // rest. With 3 left the index must be 0 to 2, so Range's upper bound has to be exclusive.
    for (const auto& entry : m_VisibleTargets)
        if (LaserTagWaypoint* cover = entry.Get())
            visible.push_back(cover);
    if (visible.empty())
        return nullptr;
    return visible[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(visible.size())))];
}

LaserTagWaypoint* LaserTagWaypoint::GetRandomOccupiedTarget()
{
    // The list is a member because HasOccupiedVisibleTarget reads it afterwards. Clearing it first
    // makes that answer false when nothing is found. Its raw pointers are refilled by each search.
    m_OccupiedVisibleTargets.clear();
    for (const auto& entry : m_VisibleTargets)
        if (LaserTagWaypoint* cover = entry.Get(); cover != nullptr && cover->IsOccupied())
            m_OccupiedVisibleTargets.push_back(cover);
    if (m_OccupiedVisibleTargets.empty())
        return nullptr;
    return m_OccupiedVisibleTargets[static_cast<std::size_t>(
        Engine::Random::Range(0, static_cast<int>(m_OccupiedVisibleTargets.size())))];
}

LaserTagWaypoint* LaserTagWaypoint::GetTargetByPriority()
{
    if (LaserTagWaypoint* occupied = GetRandomOccupiedTarget())
        return occupied;
    return GetRandomTarget();
}

void LaserTagWaypoint::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<LaserTagWaypoint>("LaserTagWaypoint");
    Waypoint::RegisterFields<LaserTagWaypoint>(builder);
    builder.Field("m_GunArm", &LaserTagWaypoint::m_GunArm)
        .Field("m_VisibleTargets", &LaserTagWaypoint::m_VisibleTargets);
}
