/*
 * Does plain value arithmetic on a pair of floats: operators take and return copies, only the
 * compound assignments change their left operand, and Distance, Lerp and Normalized are built from
 * the other members.
 */
#pragma once
// Vector2: a 2D float vector (screen positions, UI sizes).

#include <cmath>

namespace Engine
{
struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, so it suits comparing lengths, provided the limit is squared too:
    // (3, 4) gives 25, not 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const
    {
        const float length = Magnitude();
        // A length of 1e-5 or less yields (0, 0) instead of dividing by nearly nothing, so the
        // result is not always of unit length; (3, 4) gives about (0.6, 0.8).
        return length > 1e-5f ? Vector2{x / length, y / length} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t)
    {
        // Clamping keeps the result between the end points: from (0, 0) to (10, 20), t = 1.5
        // becomes 1 and gives (10, 20).
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return a + (b - a) * t;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 b) { return *this = *this + b; }
    Vector2& operator-=(Vector2 b) { return *this = *this - b; }
    // Equal when closer than 1e-5 (as the engine compares vectors).
    friend bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
};
} // namespace Engine
