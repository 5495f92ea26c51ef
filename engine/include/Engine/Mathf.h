#pragma once
// Mathf: float helpers used with the vector types (clamping, interpolation, angles in degrees).

#include <algorithm>
#include <cmath>

namespace Engine::Mathf
{
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

inline float Clamp(float value, float min, float max)
{
    return value < min ? min : (value > max ? max : value);
}
inline int Clamp(int value, int min, int max)
{
    return value < min ? min : (value > max ? max : value);
}
inline float Clamp01(float value)
{
    return Clamp(value, 0.0f, 1.0f);
}
// Interpolates from a to b; t is clamped to [0, 1].
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t)
{
    return a + (b - a) * t;
}
// Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float value)
{
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
}
inline bool Approximately(float a, float b)
{
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
inline float MoveTowards(float current, float target, float maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}
} // namespace Engine::Mathf
