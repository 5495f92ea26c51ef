#pragma once
// Ray: an origin and a direction (camera rays into the world, physics and plane casts).
//
//   Engine::Ray ray(origin, direction);     // direction is normalised; a zero direction stays zero
//   Engine::Vector3 p = ray.GetPoint(2.5f); // origin + direction * distance
//   if (!ray.HasDirection()) { ... }        // casts with such a ray hit nothing

#include "Engine/Vector3.h"

#include <cmath>

namespace Engine
{
struct Ray
{
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(Vector3 rayOrigin, Vector3 rayDirection) : origin(rayOrigin), direction(rayDirection.Normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    // False for a zero or non-finite direction, and for a non-finite origin.
    bool HasDirection() const
    {
        return std::isfinite(origin.x) && std::isfinite(origin.y) && std::isfinite(origin.z) &&
               std::isfinite(direction.x) && std::isfinite(direction.y) && std::isfinite(direction.z) &&
               direction.SqrMagnitude() > 0.5f;
    }
};
} // namespace Engine
