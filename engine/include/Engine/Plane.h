#pragma once
// Plane: an infinite plane given by a unit normal and its signed distance from the origin, so that
// the points p on it satisfy Dot(normal, p) + distance == 0 (the floor is Plane(Vector3::Up(), 0)).
//
//   Engine::Plane floor(Engine::Vector3::Up(), Engine::Vector3::Zero());   // normal and a point
//   float enter = 0.0f;
//   if (floor.Raycast(ray, enter)) { Engine::Vector3 hit = ray.GetPoint(enter); }

#include "Engine/Ray.h"
#include "Engine/Vector3.h"

#include <cmath>

namespace Engine
{
struct Plane
{
    Vector3 normal = Vector3::Up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // The normal is normalised.
    Plane(Vector3 inNormal, float inDistance) : normal(inNormal.Normalized()), distance(inDistance) {}
    Plane(Vector3 inNormal, Vector3 inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(inNormal.Normalized(), inPoint))
    {
    }

    float GetDistanceToPoint(Vector3 point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(Vector3 point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(Vector3 point) const { return point - normal * GetDistanceToPoint(point); }

    // True when the ray meets the plane in front of its origin; enter is then the distance along the
    // ray. A ray parallel to the plane (or without a direction) answers false with enter 0; a ray
    // pointing away answers false with enter the negative distance behind its origin.
    bool Raycast(const Ray& ray, float& enter) const
    {
        enter = 0.0f;
        if (!ray.HasDirection())
        {
            return false;
        }
        const float along = Vector3::Dot(ray.direction, normal);
        const float offset = -Vector3::Dot(ray.origin, normal) - distance;
        if (std::fabs(along) < 1e-6f)
        {
            return false;
        }
        enter = offset / along;
        return enter > 0.0f;
    }
};
} // namespace Engine
