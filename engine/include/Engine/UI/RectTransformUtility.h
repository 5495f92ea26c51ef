#pragma once
// RectTransformUtility: conversions between screen points and UI rectangles. On an overlay canvas a
// screen point (pixels, y up) is cast straight into the rectangle's plane; on a canvas seen through a
// camera (Canvas::GetEventCamera) it is cast along that camera's ray through the point.
//
//   Engine::Vector2 local;
//   if (Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, eventData.GetPosition(),
//   local)) ...
//
// A conversion fails (false, out unchanged) for null, for a rectangle seen edge-on or behind the
// camera, and for a rectangle whose world scale is 0 on an axis.

#include "Engine/Vector2.h"
#include "Engine/Vector3.h"

namespace Engine::UI
{
class RectTransform;

class RectTransformUtility
{
public:
    // The point in the rectangle's local space (the space of GetRect()).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector2& local);
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector3& world);
    // Whether the point lies inside the rectangle (minimum edges in, maximum edges out).
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // World space of an overlay canvas is screen pixels: x and y of the point.
    static Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
};
} // namespace Engine::UI
