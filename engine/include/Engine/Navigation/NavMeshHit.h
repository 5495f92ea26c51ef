#pragma once
// NavMeshHit: the answer of a navigation mesh sample (NavMesh::SamplePosition).

#include "Engine/Vector3.h"

#include <limits>

namespace Engine::Navigation
{
struct NavMeshHit
{
    // The point on the mesh and its distance from the sampled point.
    Vector3 position;
    float distance = std::numeric_limits<float>::infinity();
    // The bit of the area the point lies in (1 << area).
    int mask = 0;
    bool hit = false;
};
} // namespace Engine::Navigation
