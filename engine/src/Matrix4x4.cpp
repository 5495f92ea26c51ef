/*
 * Builds, inverts and multiplies 4x4 matrices for column vectors, with the translation in column
 * 3. Identity and TRS write only some entries and rely on a default-constructed matrix being all
 * zero. Inverse works on the flat array m, while the others go through Get and Set by row and
 * column.
 */
#include "Engine/Matrix4x4.h"

namespace Engine
{
Matrix4x4 Matrix4x4::Identity()
{
    Matrix4x4 r;
    r.Set(0, 0, 1.0f);
    r.Set(1, 1, 1.0f);
    r.Set(2, 2, 1.0f);
    r.Set(3, 3, 1.0f);
    return r;
}

// Composes scale first, then rotation, then translation: columns 0 to 2 are the rotated axes, each
// times its own scale factor. A quarter turn about z has z = w = 0.7071, so zz and wz are 0.5, and
// with scale.x = 2 column 0 becomes (0, 2, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale)
{
    // The products below give a pure rotation only for a unit quaternion; another length would
    // leak into the scale.
    const Quaternion q = rotation.Normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.Set(0, 0, (1.0f - 2.0f * (yy + zz)) * scale.x);
    r.Set(1, 0, (2.0f * (xy + wz)) * scale.x);
    r.Set(2, 0, (2.0f * (xz - wy)) * scale.x);
    r.Set(0, 1, (2.0f * (xy - wz)) * scale.y);
    r.Set(1, 1, (1.0f - 2.0f * (xx + zz)) * scale.y);
    r.Set(2, 1, (2.0f * (yz + wx)) * scale.y);
    r.Set(0, 2, (2.0f * (xz + wy)) * scale.z);
    r.Set(1, 2, (2.0f * (yz - wx)) * scale.z);
    r.Set(2, 2, (1.0f - 2.0f * (xx + yy)) * scale.z);
    r.Set(0, 3, position.x);
    r.Set(1, 3, position.y);
    r.Set(2, 3, position.z);
    r.Set(3, 3, 1.0f);
    return r;
}

// Divides the matrix of signed 3x3 cofactors, already transposed, by the determinant. For a scale
// of 2 on x, y and z, inv[0] is 2 * 2 * 1 = 4 and det is 2 * 4 = 8, so entry 0 becomes 0.5.
Matrix4x4 Matrix4x4::Inverse() const
{
    const auto& a = m;
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Expands along the first four elements, reusing the cofactors already in inv[0], inv[4],
    // inv[8] and inv[12].
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 r;
    // A matrix with no inverse yields the default matrix, all zero, instead of a division by zero.
    if (det == 0.0f)
    {
        return r;
    }
    for (std::size_t i = 0; i < 16; ++i)
    {
        r.m[i] = inv[i] / det;
    }
    return r;
}

// Each entry is a row of a times a column of b, so the product applied to a column vector applies
// b first and then a; swapping the operands changes the result.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
            {
                sum += a.Get(row, k) * b.Get(k, column);
            }
            r.Set(row, column, sum);
        }
    }
    return r;
}
} // namespace Engine
