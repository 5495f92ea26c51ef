/*
 * Builds rotations from angles, axes or directions, combines and compares them, and converts them
 * back to Euler angles in degrees. Euler and EulerAngles share one rotation order and must be
 * changed together. Degenerate input, such as a zero axis or zero length, gives the identity.
 */
#include "Engine/Quaternion.h"

#include "Engine/Mathf.h"

#include <cmath>

namespace Engine
{
namespace
{
// Maps an angle to 0 up to but not including 360: fmod keeps the sign, so -90 becomes 270. A tiny
// negative angle plus 360 rounds to 360 itself, which the last line turns into 0.
float NormalizeAngle(float degrees)
{
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f)
    {
        a += 360.0f;
    }
    return a >= 360.0f ? 0.0f : a;
}
} // namespace

Quaternion Quaternion::Euler(Vector3 degrees)
{
    const float hx = degrees.x * Mathf::Deg2Rad * 0.5f;
    const float hy = degrees.y * Mathf::Deg2Rad * 0.5f;
    const float hz = degrees.z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx{std::sin(hx), 0.0f, 0.0f, std::cos(hx)};
    const Quaternion qy{0.0f, std::sin(hy), 0.0f, std::cos(hy)};
    const Quaternion qz{0.0f, 0.0f, std::sin(hz), std::cos(hz)};
    // Z first, then X, then Y.
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis)
{
    const Vector3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    const Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f)
    {
        return Identity();
    }
    // A zero result means up is parallel to forward. The X axis then stands in for up, and the Z
    // axis if forward lies along X too.
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SqrMagnitude() == 0.0f)
    {
        r = Vector3::Cross(Vector3{1.0f, 0.0f, 0.0f}, f).Normalized();
        if (r.SqrMagnitude() == 0.0f)
        {
            r = Vector3::Cross(Vector3{0.0f, 0.0f, 1.0f}, f).Normalized();
        }
    }
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is large enough, so the divisor s stays away
    // from zero. For the identity the trace is 3, s is 4 and w is 1; for a half turn about Y the
    // trace is -1 and the m11 branch gives y = 1.
    if (trace > 0.0f)
    {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

// Dividing by the squared length makes this the true inverse for non-unit quaternions too.
Quaternion Quaternion::Inverse(Quaternion q)
{
    const float n = Dot(q, q);
    if (n == 0.0f)
    {
        return Identity();
    }
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation; flipping b takes the shorter arc.
    if (cosTheta < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    // Near zero angle sinTheta would approach zero, so a normalized linear blend is used. This
    // also keeps the acos argument in range.
    if (cosTheta > 0.9995f)
    {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .Normalized();
    }
    const float theta = std::acos(cosTheta);
    const float sinTheta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sinTheta;
    const float wb = std::sin(t * theta) / sinTheta;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The dot is the cosine of half the angle: 0.7071 gives 45, doubled to 90 degrees.
    const float d = std::fabs(Dot(a.Normalized(), b.Normalized()));
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(std::fmin(d, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Quaternion::EulerAngles() const
{
    const Quaternion q = Normalized();
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    // m12 is -sin(x). Clamping keeps rounding from pushing asin outside its domain.
    const float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    const float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sx) < 0.9999f)
    {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    }
    else
    {
        // Near x = 90 or 270 degrees, y and z turn about the same axis, so z stays 0 and y carries
        // the combined turn.
        y = std::atan2(-m20, m00);
    }
    return {NormalizeAngle(x * Mathf::Rad2Deg), NormalizeAngle(y * Mathf::Rad2Deg),
            NormalizeAngle(z * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Normalized() const
{
    const float squared = Dot(*this, *this);
    if (squared == 1.0f)
    {
        // Already of unit length: dividing by the root of 1 would give back the same values.
        return *this;
    }
    const float n = std::sqrt(squared);
    return n > 0.0f ? Quaternion{x / n, y / n, z / n, w / n} : Identity();
}

bool operator==(Quaternion a, Quaternion b)
{
    // The absolute value makes q equal to -q. Nothing is normalized here, so the threshold means
    // "same rotation" just for unit quaternions.
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
} // namespace Engine
