#pragma once
// Physics: ray casts against the enabled colliders of active objects in the loaded scenes.
//
//   Engine::World::RaycastHit hit;
//   if (Engine::World::Physics::Raycast(camera->ScreenPointToRay(touch), hit)) { hit.collider ... }
//   std::array<Engine::World::RaycastHit, 8> hits;
//   int n = Engine::World::Physics::RaycastNonAlloc(ray, hits);   // the 8 nearest, nearest first
//
// Hits are sorted by distance (equal distances in the order the colliders were enabled). The default
// mask leaves out the "Ignore Raycast" layer (2). A ray without a direction, a negative or NaN
// distance hits nothing and logs a warning.

#include "Engine/Ray.h"
#include "Engine/World/RaycastHit.h"

#include <limits>
#include <span>
#include <vector>

namespace Engine::World
{
enum class QueryTriggerInteraction
{
    // As GetQueriesHitTriggers says (true by default).
    UseGlobal,
    Ignore,
    Collide,
};

class Physics
{
public:
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest hits, as many as fit in results, nearest first; answers how many were written.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance = kInfinity,
                               int layerMask = kDefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every hit, nearest first.
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};
} // namespace Engine::World
