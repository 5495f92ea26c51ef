/*
 * Builds the rotation from the angle between up and a direction, about the axis perpendicular to
 * both.
 */
#include "stations/AttractionMath.h"

#include <algorithm>
#include <cmath>

namespace AttractionMath
{
Engine::Quaternion UpTowards(Engine::Vector3 direction)
{
    if (direction.SqrMagnitude() <= 0.0f)
        return Engine::Quaternion::Identity();
    const Engine::Vector3 to = direction.Normalized();
    const Engine::Vector3 up = Engine::Vector3::Up();
    // Rounding can push the dot product just past 1, where acos has no result. For direction (1,
    // 0, 0) the cosine is 0 and the turn 90 degrees.
    const float cosine = std::clamp(Engine::Vector3::Dot(up, to), -1.0f, 1.0f);
    const Engine::Vector3 axis = Engine::Vector3::Cross(up, to);
    // Parallel vectors give no usable axis.
    if (axis.SqrMagnitude() < 1e-12f)
        return cosine > 0.0f ? Engine::Quaternion::Identity()
                             : Engine::Quaternion::AngleAxis(180.0f, Engine::Vector3::Right());
    constexpr float kDegrees = 57.29577951308232f;
    return Engine::Quaternion::AngleAxis(std::acos(cosine) * kDegrees, axis.Normalized());
}
} // namespace AttractionMath
