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

    Vector3 MultiplyPoint(Vector3 point) const;
    Vector3 MultiplyVector(Vector3 vector) const;
    Matrix4x4 Inverse() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
};
} // namespace Engine
