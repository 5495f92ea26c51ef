#pragma once

// RectTransformExtension::ToScreen: a UI element's screen rectangle with the origin at the top left
// of the screen, for elements laid out in screen space (their world position is in pixels, y up).
//
//   Engine::Rect r = RectTransformExtension::ToScreen(button);   // x, y from the top left; pixels
//
// Size = the rectangle's size times the element's world scale (x and y); x = world x - width x
// pivot.x; y = (screen height - world y) - height x (1 - pivot.y). A null element gives an empty
// rectangle.

#include "Engine/Rect.h"

namespace Engine::UI
{
class RectTransform;
}

class RectTransformExtension
{
public:
    RectTransformExtension() = delete;

    static Engine::Rect ToScreen(const Engine::UI::RectTransform* transform);
};
