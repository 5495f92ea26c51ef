#pragma once
// Matrix4x4: a column-major 4x4 float matrix (transforms from local to world space).

#include "Engine/Quaternion.h"
#include "Engine/Vector3.h"
#include "Engine/Vector4.h"

#include <array>

namespace Engine
{
struct Matrix4x4
{
    // m[column * 4 + row]
    std::array<float, 16> m{};

    static Matrix4x4 Identity();
    // Translation, rotation and scale: applies scale first, then rotation, then translation.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    float Get(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    void Set(int row, int column, float value) { m[static_cast<std::size_t>(column * 4 + row)] = value; }

    // The products with a point or a vector are defined here so that they are inlined.
    Vector3 MultiplyPoint(Vector3 point) const
    {
        const Vector4 v = *this * Vector4{point.x, point.y, point.z, 1.0f};
        const float w = v.w != 0.0f ? v.w : 1.0f;
        return {v.x / w, v.y / w, v.z / w};
    }
    Vector3 MultiplyVector(Vector3 vector) const
    {
        const Vector4 v = *this * Vector4{vector.x, vector.y, vector.z, 0.0f};
        return {v.x, v.y, v.z};
    }
    Matrix4x4 Inverse() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v)
    {
        const float in[4] = {v.x, v.y, v.z, v.w};
        float out[4] = {};
        for (int row = 0; row < 4; ++row)
        {
            for (int k = 0; k < 4; ++k)
            {
                out[row] += a.Get(row, k) * in[k];
            }
        }
        return {out[0], out[1], out[2], out[3]};
    }
};
} // namespace Engine
