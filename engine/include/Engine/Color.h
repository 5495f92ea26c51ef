/*
 * Two small value types, one with float channels for arithmetic and one with byte channels, linked
 * by FromColor and ToColor; both default to opaque black.
 */
#pragma once
// Color: an RGBA colour with float channels in [0, 1]. Color32 holds the same in bytes.

#include <cstdint>

namespace Engine
{
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static Color Lerp(Color from, Color to, float t);

    // Alpha is scaled too and nothing is clamped: White() * 0.5f is also half transparent, and
    // White() * 2.0f holds 2 in all four channels.
    friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    // Works channel by channel, so White() leaves the other colour unchanged.
    friend constexpr Color operator*(Color x, Color y)
    {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend bool operator==(Color x, Color y);
};

struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;

    static Color32 FromColor(Color c);
    Color ToColor() const;
    // Exact match of all four bytes, so colours differing only in alpha are unequal.
    friend constexpr bool operator==(Color32, Color32) = default;
};
} // namespace Engine
