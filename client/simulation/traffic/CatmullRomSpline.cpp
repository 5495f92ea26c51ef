/*
 * Turns control points into a smooth path by walking the segments, picking four neighbouring
 * points for each and evaluating the curve between the middle two. The returned list is a member
 * that the next call refills.
 */
#include "simulation/traffic/CatmullRomSpline.h"

#include <cmath>

CatmullRomSpline::CatmullRomSpline(float resolution, bool looping)
    : m_resolution(resolution), isLooping(looping)
{
    if (m_resolution > 0.0f)
        m_splinePath.reserve(static_cast<std::size_t>(std::floor(1.0f / m_resolution)));
}

// Wraps an index that runs past either end: with 5 points, -1 gives 4, 5 gives 0 and 6 gives 1.
int CatmullRomSpline::ClampListPos(int pos, int count)
{
    if (pos < 0)
        pos = count - 1;
    if (pos > count)
        pos = 1;
    else if (pos > count - 1)
        pos = 0;
    return pos;
}

Engine::Vector3 CatmullRomSpline::GetCatmullRomPosition(float t, Engine::Vector3 p0, Engine::Vector3 p1,
                                                        Engine::Vector3 p2, Engine::Vector3 p3)
{
    // At t = 0 the sum is p1 and at t = 1 it is p2; p0 and p3 only shape the tangents.
    const Engine::Vector3 a = 2.0f * p1;
    const Engine::Vector3 b = p2 - p0;
    const Engine::Vector3 c = 2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3;
    const Engine::Vector3 d = -1.0f * p0 + 3.0f * p1 - 3.0f * p2 + p3;
    return 0.5f * (a + b * t + c * (t * t) + d * (t * t * t));
}

const std::vector<Engine::Vector3>&
CatmullRomSpline::GenerateSplinePath(const std::vector<Engine::Vector3>& points)
{
    m_splinePath.clear();
    const int count = static_cast<int>(points.size());
    // A resolution that is not positive would never finish a segment.
    if (m_resolution <= 0.0f)
        return m_splinePath;
    const int steps = static_cast<int>(std::floor(1.0f / m_resolution));
    for (int index = 1; index < count; ++index)
    {
        // An open curve needs a neighbour on both sides: with 5 points only indices 1 and 2 start
        // a segment.
        if (!isLooping && (count == 1 || index >= count - 2))
            continue;
        const Engine::Vector3 p0 = points[static_cast<std::size_t>(ClampListPos(index - 1, count))];
        const Engine::Vector3 p1 = points[static_cast<std::size_t>(index)];
        const Engine::Vector3 p2 = points[static_cast<std::size_t>(ClampListPos(index + 1, count))];
        const Engine::Vector3 p3 = points[static_cast<std::size_t>(ClampListPos(index + 2, count))];
        // t = 0 is left out, as it is p1 itself; resolution 0.25 gives t = 0.25, 0.5, 0.75 and 1.
        for (int i = 1; i <= steps; ++i)
            m_splinePath.push_back(
                GetCatmullRomPosition(m_resolution * static_cast<float>(i), p0, p1, p2, p3));
    }
    return m_splinePath;
}
