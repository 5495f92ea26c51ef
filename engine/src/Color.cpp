/*
 * Blends and compares float colours and converts them to and from 8-bit channels.
 */
#include "Engine/Color.h"

#include "Engine/Mathf.h"

#include <cmath>

namespace Engine
{
Color Color::Lerp(Color from, Color to, float t)
{
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

bool operator==(Color x, Color y)
{
    // Near values count as equal, so equality is not transitive: a chain of small steps can drift
    // apart.
    constexpr float tolerance = 1e-5f;
    return std::fabs(x.r - y.r) < tolerance && std::fabs(x.g - y.g) < tolerance &&
           std::fabs(x.b - y.b) < tolerance && std::fabs(x.a - y.a) < tolerance;
}

Color32 Color32::FromColor(Color c)
{
    // Clamped before scaling to fit a byte; 0.5 gives 127.5, which lround takes to 128.
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color Color32::ToColor() const
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}
} // namespace Engine
