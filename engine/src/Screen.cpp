#include "Engine/Screen.h"

#include "Engine/Debug.h"
#include "Engine/RuntimeModule.h"

#include "RuntimeState.h"

#include <array>
#include <string>
#include <utility>

namespace Engine
{
namespace detail
{
DeviceState& CurrentDevice();
}

namespace
{
// Display values beyond the core's device state; a module so that each runtime starts from the
// defaults.
struct Display : RuntimeModule
{
    int RefreshRate = 60;
    bool FullScreen = true;
    ScreenOrientation Orientation = ScreenOrientation::Portrait;
};

Display& CurrentDisplay()
{
    static Display s_NoRuntime;
    return detail::CurrentStatePtr() != nullptr ? RuntimeModule::Get<Display>() : s_NoRuntime;
}

constexpr std::array<std::pair<ScreenOrientation, const char*>, 5> kOrientationNames{{
    {ScreenOrientation::Portrait, "Portrait"},
    {ScreenOrientation::PortraitUpsideDown, "PortraitUpsideDown"},
    {ScreenOrientation::LandscapeLeft, "LandscapeLeft"},
    {ScreenOrientation::LandscapeRight, "LandscapeRight"},
    {ScreenOrientation::AutoRotation, "AutoRotation"},
}};
} // namespace

const char* ToString(ScreenOrientation orientation)
{
    for (const auto& [entry, name] : kOrientationNames)
    {
        if (entry == orientation)
        {
            return name;
        }
    }
    return "Portrait";
}

std::optional<ScreenOrientation> ParseScreenOrientation(std::string_view text)
{
    for (const auto& [entry, name] : kOrientationNames)
    {
        if (text == name)
        {
            return entry;
        }
    }
    return std::nullopt;
}

int Screen::GetWidth()
{
    return detail::CurrentDevice().ScreenWidth;
}
int Screen::GetHeight()
{
    return detail::CurrentDevice().ScreenHeight;
}

void Screen::SetResolution(int width, int height)
{
    if (width < 1 || height < 1)
    {
        Debug::LogError("Screen.SetResolution: refused " + std::to_string(width) + "x" +
                        std::to_string(height) + "; the resolution stays " + std::to_string(GetWidth()) +
                        "x" + std::to_string(GetHeight()));
        return;
    }
    detail::DeviceState& device = detail::CurrentDevice();
    device.ScreenWidth = width;
    device.ScreenHeight = height;
    device.SafeArea = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
}

void Screen::SetResolution(int width, int height, bool fullScreen)
{
    if (width < 1 || height < 1)
    {
        SetResolution(width, height); // the refusal line
        return;
    }
    SetResolution(width, height);
    CurrentDisplay().FullScreen = fullScreen;
}

bool Screen::GetFullScreen()
{
    return CurrentDisplay().FullScreen;
}
void Screen::SetFullScreen(bool fullScreen)
{
    CurrentDisplay().FullScreen = fullScreen;
}

Resolution Screen::GetCurrentResolution()
{
    return Resolution{GetWidth(), GetHeight(), GetRefreshRate()};
}

int Screen::GetRefreshRate()
{
    return CurrentDisplay().RefreshRate;
}
void Screen::SetRefreshRate(int hertz)
{
    if (hertz < 1)
    {
        Debug::LogError("Screen.SetRefreshRate: refused " + std::to_string(hertz) + " Hz");
        return;
    }
    CurrentDisplay().RefreshRate = hertz;
}

ScreenOrientation Screen::GetOrientation()
{
    return CurrentDisplay().Orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation)
{
    CurrentDisplay().Orientation = orientation;
}

float Screen::GetDpi()
{
    return detail::CurrentDevice().Dpi;
}
void Screen::SetDpi(float dpi)
{
    detail::CurrentDevice().Dpi = dpi;
}
Rect Screen::GetSafeArea()
{
    return detail::CurrentDevice().SafeArea;
}
void Screen::SetSafeArea(Rect area)
{
    detail::CurrentDevice().SafeArea = area;
}
} // namespace Engine
