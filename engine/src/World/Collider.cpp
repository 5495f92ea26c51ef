/*
 * Casts rays against box, sphere and capsule colliders and computes their world bounds.
 * Collider::Raycast checks the arguments, turns degenerate shapes away and then hands over to the
 * shape's Intersect, which may therefore rely on a usable transform and size. A hit is the first
 * entry from outside: a ray that starts inside a shape does not hit it. Enabled colliders list
 * themselves in WorldModule as raw pointers and leave the list when disabled.
 */
#include "Engine/World/Collider.h"
#include "Engine/World/BoxCollider.h"
#include "Engine/World/CapsuleCollider.h"
#include "Engine/World/RaycastHit.h"
#include "Engine/World/SphereCollider.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"

#include "WorldModule.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::World
{
namespace
{
bool Finite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float AxisOf(Vector3 v, int axis)
{
    // An index other than 0 or 1 reads z, so callers must keep it within 0 to 2.
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Vector3 Axis(int axis, float value)
{
    return axis == 0 ? Vector3{value, 0.0f, 0.0f}
                     : (axis == 1 ? Vector3{0.0f, value, 0.0f} : Vector3{0.0f, 0.0f, value});
}

Vector3 Abs(Vector3 v)
{
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

// A transform that scales an axis to (nearly) nothing cannot be inverted.
bool ScaledToNothing(const Transform& transform)
{
    // Absolute values let mirrored, negative scales through. A NaN or infinite scale counts as
    // unusable too.
    const Vector3 scale = Abs(transform.GetLossyScale());
    return !Finite(scale) || scale.x < 1e-8f || scale.y < 1e-8f || scale.z < 1e-8f;
}

float LargestAxis(Vector3 v)
{
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// Nearest entry of a ray with a unit direction into a sphere; false when the origin is inside.
bool RaySphere(const Ray& ray, Vector3 centre, float radius, float& distance)
{
    const Vector3 oc = ray.origin - centre;
    // With a unit direction the hit distance solves t*t + 2*b*t + c = 0. From (0, 0, -5) along +z
    // towards a unit sphere at the origin, b = -5, c = 24 and disc = 1, so t = 5 - 1 = 4.
    const float b = Vector3::Dot(oc, ray.direction);
    const float c = Vector3::Dot(oc, oc) - radius * radius;
    // An origin exactly on the surface is treated like one inside.
    if (c <= 0.0f)
    {
        return false;
    }
    const float disc = b * b - c;
    if (disc < 0.0f)
    {
        return false;
    }
    const float t = -b - std::sqrt(disc);
    // The origin is known to be outside, so a negative root means the whole sphere lies behind it.
    if (t < 0.0f)
    {
        return false;
    }
    distance = t;
    return true;
}
} // namespace

// Null when the hit holds no collider.
GameObject* RaycastHit::GetGameObject() const
{
    return collider != nullptr ? collider->GetGameObject() : nullptr;
}

Transform* RaycastHit::GetTransform() const
{
    return collider != nullptr ? collider->GetTransform() : nullptr;
}

bool Collider::IsLive() const
{
    // The destroyed check comes first so that IsActiveAndEnabled is not asked of a destroyed
    // collider.
    return !IsDestroyed() && IsActiveAndEnabled();
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const
{
    // NaN needs its own test because it would pass the comparison with 0. An infinite maxDistance
    // is allowed.
    if (!ray.HasDirection() || std::isnan(maxDistance) || maxDistance < 0.0f)
    {
        return false;
    }
    // This must come before Intersect, which uses the transform without a null check and, for
    // boxes, inverts its matrix. The warning is logged once per collider.
    if (IsDegenerate())
    {
        if (!m_DegenerateReported)
        {
            m_DegenerateReported = true;
            Debug::LogWarning(GetTypeName() + " on \"" + GetName() +
                              "\" is degenerate; ray casts pass through it");
        }
        return false;
    }
    float distance = 0.0f;
    Vector3 normal;
    // A hit at exactly maxDistance counts. The caller's hit is written only on success, so a miss
    // leaves it as it was.
    if (!Intersect(ray, distance, normal) || distance > maxDistance)
    {
        return false;
    }
    hit.collider = const_cast<Collider*>(this);
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    hit.normal = normal;
    return true;
}

void Collider::OnEnable()
{
    WorldModule::Get().Colliders.push_back(this);
}

void Collider::OnDisable()
{
    if (WorldModule* world = RuntimeModule::Find<WorldModule>())
    {
        WorldModule::Remove(world->Colliders, this);
    }
}

bool BoxCollider::IsDegenerate() const
{
    const Transform* transform = GetTransform();
    if (transform == nullptr || ScaledToNothing(*transform) || !Finite(m_Center) || !Finite(m_Size))
    {
        return true;
    }
    const Vector3 size = Abs(m_Size);
    // One flat axis is allowed, so a size of (2, 0, 3) still works as a plate. With two or three
    // flat axes, as in (2, 0, 0), only a line or a point is left. Negative sizes count by their
    // absolute value.
    const int flat = (size.x <= 0.0f ? 1 : 0) + (size.y <= 0.0f ? 1 : 0) + (size.z <= 0.0f ? 1 : 0);
    return flat >= 2;
}

Bounds BoxCollider::GetBounds() const
{
    const Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        return Bounds{};
    }
    const Matrix4x4 matrix = transform->GetLocalToWorldMatrix();
    if (IsDegenerate())
    {
        // A degenerate box still reports where it is, as bounds of no size around its centre, or
        // around the transform when the centre is not finite.
        return Bounds(Finite(m_Center) ? matrix.MultiplyPoint(m_Center) : transform->GetPosition(),
                      Vector3::Zero());
    }
    const Vector3 half = Abs(m_Size) * 0.5f;
    Bounds world(matrix.MultiplyPoint(m_Center - half), Vector3::Zero());
    // Corner 0 seeds the bounds. The three bits of the index choose the sign on x, y and z, so
    // corner 5 is (+x, -y, +z). Taking all eight keeps a rotated box fully enclosed.
    for (int corner = 1; corner < 8; ++corner)
    {
        world.Encapsulate(matrix.MultiplyPoint(m_Center + Vector3{(corner & 1) != 0 ? half.x : -half.x,
                                                                  (corner & 2) != 0 ? half.y : -half.y,
                                                                  (corner & 4) != 0 ? half.z : -half.z}));
    }
    return world;
}

bool BoxCollider::Intersect(const Ray& ray, float& distance, Vector3& normal) const
{
    const Matrix4x4 toWorld = GetTransform()->GetLocalToWorldMatrix();
    // Most casts miss most boxes: a sphere round the box (its half diagonal stretched by the
    // longest axis of the transform) turns those away before the matrix is inverted.
    {
        float longest = 0.0f;
        for (int column = 0; column < 3; ++column)
        {
            const Vector3 axis{toWorld.Get(0, column), toWorld.Get(1, column), toWorld.Get(2, column)};
            longest = std::max(longest, axis.SqrMagnitude());
        }
        // The columns of the matrix are the local axes in world space and longest holds a squared
        // length, hence the root. The small margin keeps rounding from rejecting a ray that just
        // grazes the box.
        const float radius = (Abs(m_Size) * 0.5f).Magnitude() * std::sqrt(longest) * 1.001f + 1e-5f;
        const Vector3 toCentre = toWorld.MultiplyPoint(m_Center) - ray.origin;
        const float along = Vector3::Dot(toCentre, ray.direction);
        // This is the offset from the ray's nearest point to the centre. When the centre lies
        // behind the origin, the nearest point is the origin itself. For toCentre (3, 0, 4) and
        // direction +z it is (3, 0, 0).
        const Vector3 offset = along > 0.0f ? toCentre - ray.direction * along : toCentre;
        if (offset.SqrMagnitude() > radius * radius)
        {
            return false;
        }
    }
    const Matrix4x4 toLocal = toWorld.Inverse();
    // Distances along the local ray equal those along the world ray: the map is affine.
    const Vector3 origin = toLocal.MultiplyPoint(ray.origin);
    // The direction must not be normalised here. At scale 2 a unit direction becomes 0.5 long
    // locally, which is what keeps t in world units.
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    const Vector3 half = Abs(m_Size) * 0.5f;
    const Vector3 lo = m_Center - half;
    const Vector3 hi = m_Center + half;

    // Each axis bounds the box with two parallel planes. The ray is inside while it is between all
    // three pairs, from the latest entry to the earliest exit. For a box of size 2 at the origin
    // and a ray from (0, 0, -5) along +z, x and y are skipped and z gives 4 and 6, so the hit is
    // at 4.
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        const float o = AxisOf(origin, axis);
        const float d = AxisOf(direction, axis);
        const float a = AxisOf(lo, axis);
        const float b = AxisOf(hi, axis);
        // A ray parallel to this pair of planes crosses neither, so it misses unless it already
        // runs between them. Skipping the axis also avoids dividing by almost nothing.
        if (std::fabs(d) < 1e-12f)
        {
            if (o < a || o > b)
            {
                return false;
            }
            continue;
        }
        float t1 = (a - o) / d;
        float t2 = (b - o) / d;
        // The sign is that of the outward normal: -1 when the ray enters through the low face, 1
        // when it travels the other way and enters through the high one.
        float sign = -1.0f;
        if (t1 > t2)
        {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        if (t1 > enter)
        {
            enter = t1;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, t2);
        // Equal values still count as a hit, which a box with one flat axis depends on, since its
        // two planes coincide.
        if (enter > leave)
        {
            return false;
        }
    }
    if (enterAxis < 0 || enter < 0.0f)
    {
        return false; // the origin is inside, or the box lies behind the ray
    }
    distance = enter;
    // Normals move with the inverse transpose.
    const Vector3 local = Axis(enterAxis, enterSign);
    // toLocal is already the inverse, so reading it with row and column swapped applies the
    // inverse transpose. Under uneven scale the result is not of unit length, hence the
    // normalising below.
    Vector3 world{toLocal.Get(0, 0) * local.x + toLocal.Get(1, 0) * local.y + toLocal.Get(2, 0) * local.z,
                  toLocal.Get(0, 1) * local.x + toLocal.Get(1, 1) * local.y + toLocal.Get(2, 1) * local.z,
                  toLocal.Get(0, 2) * local.x + toLocal.Get(1, 2) * local.y + toLocal.Get(2, 2) * local.z};
    normal = world.Normalized();
    return true;
}

bool SphereCollider::IsDegenerate() const
{
    const Transform* transform = GetTransform();
    return transform == nullptr || ScaledToNothing(*transform) || !Finite(m_Center) ||
           !std::isfinite(m_Radius) || m_Radius <= 0.0f;
}

Bounds SphereCollider::GetBounds() const
{
    const Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        return Bounds{};
    }
    const Vector3 centre = Finite(m_Center) ? transform->TransformPoint(m_Center) : transform->GetPosition();
    if (IsDegenerate())
    {
        return Bounds(centre, Vector3::Zero());
    }
    // A sphere stays a sphere under uneven scale and takes the largest axis: radius 0.5 at scale
    // (1, 3, 2) becomes 1.5. Intersect uses the same rule, so bounds and hits agree.
    const float radius = m_Radius * LargestAxis(transform->GetLossyScale());
    return Bounds(centre, Vector3::One() * (2.0f * radius));
}

bool SphereCollider::Intersect(const Ray& ray, float& distance, Vector3& normal) const
{
    const Transform* transform = GetTransform();
    const Vector3 centre = transform->TransformPoint(m_Center);
    const float radius = m_Radius * LargestAxis(transform->GetLossyScale());
    if (!RaySphere(ray, centre, radius, distance))
    {
        return false;
    }
    normal = (ray.GetPoint(distance) - centre).Normalized();
    return true;
}

bool CapsuleCollider::IsDegenerate() const
{
    const Transform* transform = GetTransform();
    // The height only has to be finite. WorldShape raises a zero or negative one until the capsule
    // becomes a sphere.
    return transform == nullptr || ScaledToNothing(*transform) || !Finite(m_Center) ||
           !std::isfinite(m_Radius) || !std::isfinite(m_Height) || m_Radius <= 0.0f;
}

// Gives the capsule as a world segment from a to b with a radius around it. The height includes
// both caps: radius 0.5 and height 2 at scale 1 put a and b 0.5 either side of the centre. A
// direction outside 0 to 2 is taken as y.
void CapsuleCollider::WorldShape(Vector3& a, Vector3& b, float& radius) const
{
    const Transform* transform = GetTransform();
    const int axis = m_Direction >= 0 && m_Direction <= 2 ? m_Direction : 1;
    const Vector3 scale = Abs(transform->GetLossyScale());
    const float axisScale = AxisOf(scale, axis);
    const float otherScale = std::max(AxisOf(scale, (axis + 1) % 3), AxisOf(scale, (axis + 2) % 3));
    radius = m_Radius * otherScale;
    // A height below the diameter is raised to it, so a and b coincide and halfHeight - radius
    // cannot go negative.
    const float halfHeight = std::max(m_Height * axisScale * 0.5f, radius);
    const Vector3 centre = transform->TransformPoint(m_Center);
    const Vector3 along = transform->TransformDirection(Axis(axis, 1.0f)).Normalized();
    a = centre - along * (halfHeight - radius);
    b = centre + along * (halfHeight - radius);
}

Bounds CapsuleCollider::GetBounds() const
{
    const Transform* transform = GetTransform();
    if (transform == nullptr)
    {
        return Bounds{};
    }
    if (IsDegenerate())
    {
        return Bounds(Finite(m_Center) ? transform->TransformPoint(m_Center) : transform->GetPosition(),
                      Vector3::Zero());
    }
    Vector3 a;
    Vector3 b;
    float radius = 0.0f;
    WorldShape(a, b, radius);
    const Vector3 r = Vector3::One() * radius;
    Bounds world(a, Vector3::Zero());
    // The box around both end spheres also encloses the cylinder between them.
    world.Encapsulate(a - r);
    world.Encapsulate(a + r);
    world.Encapsulate(b - r);
    world.Encapsulate(b + r);
    return world;
}

bool CapsuleCollider::Intersect(const Ray& ray, float& distance, Vector3& normal) const
{
    Vector3 a;
    Vector3 b;
    float radius = 0.0f;
    WorldShape(a, b, radius);
    const Vector3 ba = b - a;
    const Vector3 oa = ray.origin - a;
    const float baba = Vector3::Dot(ba, ba);

    // An origin inside the capsule hits nothing.
    const float along = baba > 0.0f ? std::clamp(Vector3::Dot(oa, ba) / baba, 0.0f, 1.0f) : 0.0f;
    // This measures the distance to the nearest point of the segment. A segment of no length gives
    // along = 0 and so tests the single sphere.
    if ((ray.origin - (a + ba * along)).SqrMagnitude() <= radius * radius)
    {
        return false;
    }

    float best = std::numeric_limits<float>::infinity();
    Vector3 bestNormal;
    if (baba > 1e-12f)
    {
        // The side: a cylinder around the segment, kept between the caps.
        const float bard = Vector3::Dot(ba, ray.direction);
        const float baoa = Vector3::Dot(ba, oa);
        const float rdoa = Vector3::Dot(ray.direction, oa);
        const float oaoa = Vector3::Dot(oa, oa);
        // These are the terms of k2*t*t + 2*k1*t + k0 = 0 for an endless cylinder around the
        // segment. For a = (0, 0, 0), b = (0, 2, 0), radius 1 and a ray from (-5, 1, 0) along +x,
        // k2 = 4, k1 = -20 and k0 = 96, so h = 16 and t = 4.
        const float k2 = baba - bard * bard;
        const float k1 = baba * rdoa - baoa * bard;
        const float k0 = baba * oaoa - baoa * baoa - radius * radius * baba;
        // A ray parallel to the axis makes k2 vanish and can only enter through a cap.
        if (std::fabs(k2) > 1e-12f)
        {
            const float h = k1 * k1 - k2 * k0;
            if (h >= 0.0f)
            {
                const float t = (-k1 - std::sqrt(h)) / k2;
                // y is the position along the segment times baba, so it runs from 0 at a to baba
                // at b. Hits beyond that range are left to the caps.
                const float y = baoa + t * bard;
                if (t >= 0.0f && y > 0.0f && y < baba)
                {
                    best = t;
                    bestNormal = (oa + ray.direction * t - ba * (y / baba)) / radius;
                }
            }
        }
    }
    for (const Vector3 cap : {a, b})
    {
        float t = 0.0f;
        // Caps are tested as whole spheres, and the smallest distance among side and caps is the
        // point of entry.
        if (RaySphere(ray, cap, radius, t) && t < best)
        {
            best = t;
            bestNormal = (ray.GetPoint(t) - cap) / radius;
        }
    }
    // best is still infinite when neither the side nor a cap was hit.
    if (!std::isfinite(best))
    {
        return false;
    }
    distance = best;
    normal = bestNormal.Normalized();
    return true;
}
} // namespace Engine::World
