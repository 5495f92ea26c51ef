/*
 * Four-component counterpart of Vector3 with componentwise arithmetic, where w counts like the
 * other components in both length and equality.
 */
#pragma once
// Vector4: a 4D float vector (shader parameters, packed values).

#include <cmath>

namespace Engine
{
struct Vector4
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    // Unlike Vector3's constructor, this one has no default for the last component, so w must be
    // passed explicitly.
    constexpr Vector4(float xValue, float yValue, float zValue, float wValue)
        : x(xValue), y(yValue), z(zValue), w(wValue)
    {
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator*(Vector4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    // The limit is 1e-5 squared, which avoids a root: a difference of 0.000001 in w alone still
    // compares equal, 0.001 doesn't.
    friend bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};
} // namespace Engine
