#pragma once
// Screen: size in pixels, refresh rate, full-screen flag, orientation, density and safe area of the
// (virtual) display; settable, reset by each new Runtime. The safe area defaults to the whole
// screen.
//
//   Engine::Screen::SetResolution(720, 1560, true);         // lowers the render resolution
//   Engine::Resolution r = Engine::Screen::GetCurrentResolution();   // {720, 1560, 60}
//   Engine::Screen::GetOrientation();                        // ScreenOrientation::Portrait

#include "Engine/Rect.h"

#include <optional>
#include <string_view>

namespace Engine
{
struct Resolution
{
    int width = 0;
    int height = 0;
    // Hertz.
    int refreshRate = 0;
    friend constexpr bool operator==(const Resolution&, const Resolution&) = default;
};

enum class ScreenOrientation
{
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation,
};
// "Portrait", "PortraitUpsideDown", "LandscapeLeft", "LandscapeRight", "AutoRotation".
const char* ToString(ScreenOrientation orientation);
std::optional<ScreenOrientation> ParseScreenOrientation(std::string_view name);

class Screen
{
public:
    static int GetWidth();
    static int GetHeight();
    // Also resets the safe area to the whole screen. A width or height below 1 is refused with an
    // error line and changes nothing.
    static void SetResolution(int width, int height);
    static void SetResolution(int width, int height, bool fullScreen);
    static bool GetFullScreen();
    static void SetFullScreen(bool fullScreen);
    // Width, height and refresh rate in force.
    static Resolution GetCurrentResolution();
    // Hertz; a rate below 1 is refused with an error line.
    static int GetRefreshRate();
    static void SetRefreshRate(int hertz);
    static ScreenOrientation GetOrientation();
    static void SetOrientation(ScreenOrientation orientation);
    static float GetDpi();
    static void SetDpi(float dpi);
    static Rect GetSafeArea();
    static void SetSafeArea(Rect area);
};
} // namespace Engine
