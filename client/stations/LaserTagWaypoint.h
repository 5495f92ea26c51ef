#pragma once

// LaserTagWaypoint: a cover of a laser-tag arena: a waypoint that is occupied exactly while a player
// holds it, with the enemy covers visible from it and the hand that holds the gun there.

#include "simulation/HumanModel.h"
#include "stations/Waypoint.h"

#include "Engine/WeakRef.h"

#include <vector>

class LaserTagBehaviour;

class LaserTagWaypoint : public Waypoint
{
public:
    void SetOccupyingPlayer(LaserTagBehaviour* player);
    LaserTagBehaviour* GetOccupyingPlayer() const;
    // Uniformly among the visible covers; null when none.
    LaserTagWaypoint* GetRandomTarget() const;
    // Uniformly among the visible covers that are occupied; null when none.
    LaserTagWaypoint* GetRandomOccupiedTarget();
    // An occupied visible cover when there is one, else any visible cover.
    LaserTagWaypoint* GetTargetByPriority();
    // The last occupied-target search found some.
    bool HasOccupiedVisibleTarget() const { return !m_OccupiedVisibleTargets.empty(); }
    HumanModel::EArms GetGunArm() const { return m_GunArm; }

    // Registers the component type "LaserTagWaypoint" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    HumanModel::EArms m_GunArm = HumanModel::EArms::RightArm;
    std::vector<Engine::WeakRef<LaserTagWaypoint>> m_VisibleTargets;

private:
    Engine::WeakRef<LaserTagBehaviour> OccupyingPlayer;
    std::vector<LaserTagWaypoint*> m_OccupiedVisibleTargets;
};
