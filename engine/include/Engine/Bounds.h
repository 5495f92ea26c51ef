/*
 * Stores a box as centre and half size and derives its corners on demand; growing goes through the
 * corners and back, while the tests compare corners axis by axis.
 */
#pragma once
// Bounds: an axis-aligned 3D box given by its centre and extents (half the size).

#include "Engine/Vector3.h"

#include <algorithm>

namespace Engine
{
struct Bounds
{
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the extents: a size of 4 on an axis is stored as 2.
    constexpr Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    constexpr Vector3 Size() const { return extents * 2.0f; }
    constexpr Vector3 Min() const { return center - extents; }
    constexpr Vector3 Max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max)
    {
        // Extents come first because the centre is built from them: min 2 and max 6 give extents
        // 2, centre 4. A min above max would give negative extents.
        extents = (max - min) * 0.5f;
        center = min + extents;
    }
    // Grows the box so that it holds the point.
    void Encapsulate(Vector3 point)
    {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        SetMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
                  {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
    }
    void Encapsulate(const Bounds& other)
    {
        // Two opposite corners are enough, since the box is axis-aligned.
        Encapsulate(other.Min());
        Encapsulate(other.Max());
    }
    constexpr bool Contains(Vector3 p) const
    {
        const Vector3 lo = Min();
        const Vector3 hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool Intersects(const Bounds& o) const
    {
        const Vector3 a0 = Min(), a1 = Max(), b0 = o.Min(), b1 = o.Max();
        // Touching faces count as intersecting; a gap on one axis is enough to fail.
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
    }
};
} // namespace Engine
