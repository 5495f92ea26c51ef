/*
 * Maps screen points onto a rectangle's plane, in three steps that build on each other: world
 * point, local point, containment test. The output is written only when the function returns true.
 * A canvas with an event camera is hit along that camera's ray; otherwise screen coordinates are
 * taken as world x and y.
 */
#include "Engine/UI/RectTransformUtility.h"

#include "Engine/Plane.h"
#include "Engine/Ray.h"
#include "Engine/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/World/Camera.h"

#include <cmath>

namespace Engine::UI
{
bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector3& world)
{
    if (rect == nullptr || rect->GetTransform() == nullptr)
    {
        return false;
    }
    (void)rect->GetWorldCorners(); // brings the chain's positions up to date
    const Transform* transform = rect->GetTransform();
    const Vector3 normal = transform->GetRotation() * Vector3{0.0f, 0.0f, -1.0f};
    const Canvas* canvas = Canvas::FindCanvas(rect->GetGameObject());
    if (const World::Camera* camera = canvas != nullptr ? canvas->GetEventCamera() : nullptr)
    {
        // Seen through a camera: its ray through the point, in front of it, meets the plane.
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        float enter = 0.0f;
        // No hit means the plane is not in front of the camera along this ray.
        if (!Plane(normal, transform->GetPosition()).Raycast(ray, enter))
        {
            return false;
        }
        world = ray.GetPoint(enter);
        return true;
    }
    // The screen ray runs along +z through the point; intersect it with the rectangle's plane.
    const Vector3 origin{screenPoint.x, screenPoint.y, 0.0f};
    const Vector3 direction{0.0f, 0.0f, 1.0f};
    const float denominator = Vector3::Dot(direction, normal);
    // The rectangle is seen edge-on, for example turned 90 degrees about y, and the division below
    // would blow up.
    if (std::fabs(denominator) < 1e-6f)
    {
        return false;
    }
    // May be negative, so depth does not matter without a camera: an unrotated rectangle at z = -5
    // gives 5 / -1 = -5 and is still hit.
    const float distance = Vector3::Dot(transform->GetPosition() - origin, normal) / denominator;
    world = origin + direction * distance;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& local)
{
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, world))
    {
        return false;
    }
    const Vector3 scale = rect->GetTransform()->GetLossyScale();
    // A rectangle flattened to zero width or height has no usable inverse; the finite check below
    // catches what else overflows.
    if (std::fabs(scale.x) < 1e-12f || std::fabs(scale.y) < 1e-12f)
    {
        return false;
    }
    const Vector3 point = rect->GetTransform()->InverseTransformPoint(world);
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
    {
        return false;
    }
    local = {point.x, point.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint)
{
    Vector2 local;
    // The conversion must come first, as it fills the point that is tested.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect->GetRect().Contains(local);
}
} // namespace Engine::UI
