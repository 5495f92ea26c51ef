/*
 * Runs a closed cycle of skiers and chairs. Start creates the skiers and chair offsets, then joins
 * the updater; from then on OnUpdate drives both the spawn clock and the visibility of chair
 * riders. Idle skiers wait in m_skiers: SpawnSkier takes one from the front and ReturnSkierToQueue
 * puts it at the back, so they go out in turn. GetSkiRoute draws a fresh run on each call and
 * remembers its last index between calls.
 */
#include "simulation/SkiHill.h"

#include "core/Updater.h"
#include "simulation/AmbientSkier.h"
#include "simulation/SkiHillLiftChair.h"
#include "stations/Waypoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

#include <algorithm>

ENGINE_STRUCT_FIELDS(SkiHill::SkiHillWaypoints)

namespace
{
// A sum of frame lengths that should reach a whole second lands within this of it.
constexpr float kTimerSlack = 1e-4f;
} // namespace

void SkiHill::Start()
{
    if (Engine::GameObject* prefab = m_skierPrefab.Get())
    {
        for (std::int32_t i = 0; i < m_numberOfSkiers; ++i)
        {
            Engine::GameObject* copy = Engine::Instantiate(prefab, GetTransform());
            AmbientSkier* skier = copy->GetComponent<AmbientSkier>();
            // All copies come from the same template, so one without the component means the
            // others would lack it too: the copy is removed and the loop ends after a single
            // error.
            if (skier == nullptr)
            {
                Engine::Debug::LogError(GetName() + ": the skier template has no AmbientSkier");
                Engine::Destroy(copy);
                break;
            }
            // The hill is set before Despawn, so the skier already knows its owner when it is put
            // away.
            skier->SkilHill = this;
            m_allSkiers.emplace_back(skier);
            skier->Despawn();
        }
    }
    else if (m_numberOfSkiers > 0)
    {
        Engine::Debug::LogError(GetName() + ": the ski hill has no skier template");
    }

    const std::size_t chairs = m_LiftChairs.size();
    // The phase is the slot number over the slot count, so five chairs start at 0, 0.2, 0.4, 0.6
    // and 0.8, and an empty slot leaves a gap instead of shifting the rest.
    for (std::size_t i = 0; i < chairs; ++i)
        if (SkiHillLiftChair* chair = m_LiftChairs[i].Get())
            chair->PlayAnim(static_cast<float>(i) / static_cast<float>(chairs));

    // Written as a negated comparison so that NaN is caught as well. The rate must be positive
    // because the loop in OnUpdate ends only when adding it lifts the timer above the slack.
    if (!(m_skierSpawnRate > 0.0f))
    {
        Engine::Debug::LogWarning(GetName() + ": skier spawn rate " + std::to_string(m_skierSpawnRate) +
                                  " is not positive, 5 s used");
        m_skierSpawnRate = 5.0f;
    }
    m_spawnTimer = 1.0f;
    Updater::Instance()->RegisterForUpdate(this);
}

void SkiHill::OnUpdate()
{
    // The spawn clock keeps its own time, so the spawns do not drift with the frame length.
    m_spawnTimer -= Engine::Time::GetDeltaTime();
    // The rate is added to the timer, not assigned, so an overshoot is carried on: at a rate of 5,
    // a timer of -0.2 becomes 4.8. One long frame can cover several spawns: a timer of 1 less an
    // 11 s frame gives -10, then -5, 0 and 5, which is three skiers.
    while (m_spawnTimer <= kTimerSlack)
    {
        SpawnSkier();
        m_spawnTimer += m_skierSpawnRate;
    }
    for (const Engine::WeakRef<SkiHillLiftChair>& ref : m_LiftChairs)
    {
        SkiHillLiftChair* chair = ref.Get();
        if (chair == nullptr)
            continue;
        // From 0.1 to 0.5 neither branch applies and the riders stay as they are, so a chair that
        // begins at 0.3 keeps the visibility it found in Awake until it passes the middle.
        const float progress = chair->GetAnimProgrss();
        if (progress < 0.1f)
            chair->EnableSkiers(true);
        else if (progress > 0.5f)
            chair->EnableSkiers(false);
    }
}

void SkiHill::SpawnSkier()
{
    // References whose skier no longer exists are thrown away until a live one turns up, so a
    // destroyed skier does not cost a spawn turn. The entry is popped before Spawn, which leaves
    // the skier free to be queued again later.
    while (!m_skiers.empty())
    {
        AmbientSkier* skier = m_skiers.front().Get();
        m_skiers.pop_front();
        if (skier != nullptr)
        {
            skier->Spawn();
            return;
        }
    }
}

void SkiHill::ReturnSkierToQueue(AmbientSkier* skier)
{
    if (skier == nullptr)
        return;
    const bool queued =
        std::any_of(m_skiers.begin(), m_skiers.end(),
                    [skier](const Engine::WeakRef<AmbientSkier>& ref) { return ref.Get() == skier; });
    if (!queued)
        m_skiers.emplace_back(skier);
}

Waypoint* SkiHill::GetChairliftWaypoint() const
{
    return m_chairLiftWaypoint.Get();
}

Engine::Transform* SkiHill::GetSpawnPoint() const
{
    return m_spawnPoint.Get();
}

std::vector<Engine::Vector3> SkiHill::GetSkiRoute()
{
    std::vector<Engine::Vector3> route;
    route.reserve(m_skiHillWaypoints.size());
    for (const SkiHillWaypoints& stage : m_skiHillWaypoints)
    {
        const std::int32_t count = static_cast<std::int32_t>(stage.m_waypoints.size());
        if (count == 0)
        {
            if (!m_LoggedEmptyStage)
                Engine::Debug::LogWarning(GetName() + ": a ski run stage has no positions; it is left out");
            m_LoggedEmptyStage = true;
            continue;
        }
        // The upper bound is exclusive, so the index runs from 0 to count - 1.
        std::int32_t index = Engine::Random::Range(0, count);
        // A stage with one position is exempt, since redrawing could never give another index. If
        // the last index was 2 and this stage has three positions, the draw repeats until it gives
        // 0 or 1. The comparison is between indices, not places, and the initial -1 leaves the
        // first draw free.
        while (count >= 2 && index == previousIndex)
            index = Engine::Random::Range(0, count);
        previousIndex = index;
        const Engine::Transform* point = stage.m_waypoints[static_cast<std::size_t>(index)].Get();
        // An empty reference falls back to the hill's own position, so each stage that has entries
        // still adds one point to the route.
        route.push_back(point != nullptr ? point->GetPosition() : GetTransform()->GetPosition());
    }
    return route;
}

void SkiHill::RegisterType()
{
    Engine::ComponentRegistry::RegisterStruct<SkiHillWaypoints>("SkiHill.SkiHillWaypoints")
        .Field("m_waypoints", &SkiHillWaypoints::m_waypoints);
    Engine::ComponentRegistry::RegisterComponent<SkiHill>("SkiHill")
        .Field("m_LiftChairs", &SkiHill::m_LiftChairs)
        .Field("m_skierPrefab", &SkiHill::m_skierPrefab)
        .Field("m_numberOfSkiers", &SkiHill::m_numberOfSkiers)
        .Field("m_skiHillWaypoints", &SkiHill::m_skiHillWaypoints)
        .Field("m_chairLiftWaypoint", &SkiHill::m_chairLiftWaypoint)
        .Field("m_spawnPoint", &SkiHill::m_spawnPoint)
        .Field("m_skierSpawnRate", &SkiHill::m_skierSpawnRate);
}
