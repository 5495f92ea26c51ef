#pragma once

// CatmullRomSpline: a uniform Catmull-Rom curve through control points, resolution steps per
// segment. A non-looping curve has segments only between the second and the second-to-last control
// point, so fewer than four control points give no points.
//
//   CatmullRomSpline spline(0.25f, false);
//   const std::vector<Engine::Vector3>& points = spline.GenerateSplinePath(controls);  // copy to keep

#include "Engine/Vector3.h"

#include <vector>

class CatmullRomSpline
{
public:
    CatmullRomSpline(float resolution, bool looping);

    // The generator's own list, cleared and refilled on every call.
    const std::vector<Engine::Vector3>& GenerateSplinePath(const std::vector<Engine::Vector3>& controlPoints);
    static int ClampListPos(int pos, int count);
    static Engine::Vector3 GetCatmullRomPosition(float t, Engine::Vector3 p0, Engine::Vector3 p1,
                                                 Engine::Vector3 p2, Engine::Vector3 p3);

private:
    std::vector<Engine::Vector3> m_splinePath;
    float m_resolution = 0.01f;
    bool isLooping = false;
};
