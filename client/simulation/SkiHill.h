#pragma once

// SkiHill: skiers ride the chair lift, ski down a run picked stage by stage and walk back to the lift.
// At start the hill makes m_numberOfSkiers skiers from the template (hidden at the spawn point, in the
// idle queue), starts its chairs spread evenly along their "Loop" and, after 1 s and then every
// m_skierSpawnRate seconds, sends the front idle skier down. Each tick it shows a chair's riders while
// the chair is near the bottom of its loop (progress below 0.1) and hides them past half of it.
//
//   hill->SpawnSkier();                          // nothing when every skier is out
//   std::vector<Engine::Vector3> run = hill->GetSkiRoute();
//
// A run takes one position per stage; the index drawn is never the one drawn last by the hill (for the
// previous stage or the last stage of the previous run) when the stage has a choice. Nothing is saved.

#include "core/Updateable.h"

#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace Engine
{
class GameObject;
class Transform;
} // namespace Engine

class AmbientSkier;
class SkiHillLiftChair;
class Waypoint;

class SkiHill : public Updateable
{
public:
    // One stage of a run: the positions to choose from.
    struct SkiHillWaypoints
    {
        std::vector<Engine::WeakRef<Engine::Transform>> m_waypoints;
    };

    // The front idle skier starts a run; nothing when the queue is empty.
    void SpawnSkier();
    // Back into the idle queue (a skier already queued is not queued twice).
    void ReturnSkierToQueue(AmbientSkier* skier);
    Waypoint* GetChairliftWaypoint() const;
    Engine::Transform* GetSpawnPoint() const;
    // One position per stage, in stage order (see the class comment).
    std::vector<Engine::Vector3> GetSkiRoute();

    void OnUpdate() override;

    std::size_t GetIdleSkierCount() const { return m_skiers.size(); }
    // Every skier the hill made, in creation order.
    const std::vector<Engine::WeakRef<AmbientSkier>>& GetAllSkiers() const { return m_allSkiers; }

    // Registers "SkiHill" and its fields (and the stage struct) for scene and prefab files.
    static void RegisterType();

    std::vector<Engine::WeakRef<SkiHillLiftChair>> m_LiftChairs;
    Engine::WeakRef<Engine::GameObject> m_skierPrefab;
    std::int32_t m_numberOfSkiers = 10;
    std::vector<SkiHillWaypoints> m_skiHillWaypoints;
    Engine::WeakRef<Waypoint> m_chairLiftWaypoint;
    Engine::WeakRef<Engine::Transform> m_spawnPoint;
    float m_skierSpawnRate = 5.0f;

protected:
    void Start() override;

private:
    std::deque<Engine::WeakRef<AmbientSkier>> m_skiers;
    std::vector<Engine::WeakRef<AmbientSkier>> m_allSkiers;
    std::int32_t previousIndex = -1;
    // Seconds to the next SpawnSkier.
    float m_spawnTimer = 0.0f;
    bool m_LoggedEmptyStage = false;
};
