#pragma once
// Screen: size in pixels, density and safe area of the (virtual) display; settable, reset by each
// new Runtime. The safe area defaults to the whole screen.

#include "Engine/Rect.h"

namespace Engine
{
class Screen
{
public:
    static int GetWidth();
    static int GetHeight();
    // Also resets the safe area to the whole screen.
    static void SetResolution(int width, int height);
    static float GetDpi();
    static void SetDpi(float dpi);
    static Rect GetSafeArea();
    static void SetSafeArea(Rect area);
};
} // namespace Engine
