#include "Engine/Screen.h"

#include "RuntimeState.h"

namespace Engine
{
namespace detail
{
DeviceState& CurrentDevice();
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
    detail::DeviceState& device = detail::CurrentDevice();
    device.ScreenWidth = width;
    device.ScreenHeight = height;
    device.SafeArea = Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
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
