#pragma once
// Collider: a shape that physics ray casts can hit (box, sphere, capsule). Only enabled colliders of
// active objects take part. A trigger is hit unless the cast ignores triggers.
//
//   auto* box = go->AddComponent<Engine::World::BoxCollider>();
//   box->SetSize({2, 1, 2});
//   box->SetEnabled(false); box->SetEnabled(true);   // off and on again
//   Engine::Bounds b = box->GetBounds();             // world, axis-aligned
//
// A degenerate shape (a non-finite value, a box flat in two axes, a radius at or below 0, or an
// object scaled to nothing) is never hit; the first cast that meets one logs a warning naming it.

#include "Engine/Behaviour.h"
#include "Engine/Bounds.h"
#include "Engine/Ray.h"

namespace Engine::World
{
struct RaycastHit;
namespace detail
{
struct WorldRegistration;
}

class Collider : public Behaviour
{
public:
    bool GetIsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger) { m_IsTrigger = trigger; }

    // Enabled, its object active in the hierarchy, and not destroyed.
    bool IsLive() const;
    // The world-space box around the shape (a point at the shape's centre when it is degenerate).
    virtual Bounds GetBounds() const = 0;
    // Casts the ray against this collider alone (enabled or not): the nearest entry point within
    // maxDistance. A ray that starts inside the shape does not hit it.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // Whether the shape is usable (see above).
    virtual bool IsDegenerate() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The entry distance along a ray with a unit direction, and the world normal there.
    virtual bool Intersect(const Ray& ray, float& distance, Vector3& normal) const = 0;

private:
    friend struct detail::WorldRegistration;
    friend class WorldModule;
    bool m_IsTrigger = false;
    mutable bool m_DegenerateReported = false;
};
} // namespace Engine::World
