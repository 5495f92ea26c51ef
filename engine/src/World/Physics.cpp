/*
 * Answers ray queries by testing the ray against each collider registered in WorldModule. The
 * public casts share CollectHits, which filters by liveness, layer and trigger setting and sorts
 * by distance; they differ in how much of that list they hand back. Raycast and RaycastNonAlloc
 * work in a buffer kept per thread, while RaycastAll fills a vector of its own.
 */
#include "Engine/World/Physics.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/World/Collider.h"
#include "Engine/World/LayerMask.h"

#include "WorldModule.h"

#include <algorithm>
#include <cmath>

namespace Engine::World
{
namespace
{
// Every hit of the ray, nearest first; equal distances keep the order of enabling. False (with a
// warning line) for a ray or distance that cannot hit anything.
bool CollectHits(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                 std::vector<RaycastHit>& hits)
{
    // The buffer may still hold the hits of the previous cast; clearing first also leaves it empty
    // when the ray is refused below.
    hits.clear();
    if (!ray.HasDirection())
    {
        Debug::LogWarning("Physics.Raycast: the ray has no direction; nothing is hit");
        return false;
    }
    // NaN needs its own test, since NaN < 0 is false. Infinity passes as an unlimited distance.
    if (std::isnan(maxDistance) || maxDistance < 0.0f)
    {
        Debug::LogWarning("Physics.Raycast: the distance " + std::to_string(maxDistance) +
                          " is not a distance; nothing is hit");
        return false;
    }
    WorldModule& world = WorldModule::Get();
    // An explicit Collide overrides the global switch, which is read only for UseGlobal; any other
    // value leaves triggers out.
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && world.QueriesHitTriggers);
    for (Collider* collider : world.Colliders)
    {
        if (!collider->IsLive() || !LayerMask::Contains(layerMask, collider->GetGameObject()->GetLayer()) ||
            (collider->GetIsTrigger() && !hitTriggers))
        {
            continue;
        }
        RaycastHit hit;
        if (collider->Raycast(ray, hit, maxDistance))
        {
            hits.push_back(hit);
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return true;
}

// Reused by every cast, so that a cast into a caller's buffer allocates nothing once warmed up.
std::vector<RaycastHit>& Scratch()
{
    // One buffer per thread, so casts on different threads don't share it. The next cast on the
    // same thread overwrites it, so callers copy their hits out before returning.
    static thread_local std::vector<RaycastHit> s_Hits;
    return s_Hits;
}
} // namespace

// Collects and sorts all hits even though only the nearest is returned. On a miss the caller's hit
// is left untouched.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit>& hits = Scratch();
    if (!CollectHits(ray, maxDistance, layerMask, triggers, hits) || hits.empty())
    {
        return false;
    }
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask, triggers);
}

// Writes the nearest hits that fit: with 5 hits and room for 3, the nearest 3 are copied and 3 is
// returned. Entries past the returned count keep their old contents.
int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance, int layerMask,
                             QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit>& hits = Scratch();
    if (!CollectHits(ray, maxDistance, layerMask, triggers, hits))
    {
        return 0;
    }
    const std::size_t count = std::min(hits.size(), results.size());
    std::copy_n(hits.begin(), count, results.begin());
    return static_cast<int>(count);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    std::vector<RaycastHit> hits;
    // The result can be ignored, because a refused ray leaves the vector empty.
    CollectHits(ray, maxDistance, layerMask, triggers, hits);
    return hits;
}

bool Physics::GetQueriesHitTriggers()
{
    return WorldModule::Get().QueriesHitTriggers;
}

// Affects later casts that pass UseGlobal, on whichever thread they run.
void Physics::SetQueriesHitTriggers(bool hit)
{
    WorldModule::Get().QueriesHitTriggers = hit;
}
} // namespace Engine::World
