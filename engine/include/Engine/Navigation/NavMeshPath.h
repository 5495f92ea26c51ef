#pragma once
// NavMeshPath: a path over the navigation mesh as its corner points, from the start to the end.
//
//   Engine::Navigation::NavMeshPath path;
//   if (agent->CalculatePath(exit, path) && !path.GetCorners().empty()) { ... }
//
// A partial path ends at the reachable point nearest the target.

#include "Engine/Vector3.h"

#include <vector>

namespace Engine::Navigation
{
enum class NavMeshPathStatus
{
    PathComplete,
    PathPartial,
    PathInvalid,
};

class NavMeshPath
{
public:
    const std::vector<Vector3>& GetCorners() const { return m_Corners; }
    NavMeshPathStatus GetStatus() const { return m_Status; }
    // Length along the corners.
    float GetLength() const;
    void ClearCorners()
    {
        m_Corners.clear();
        m_Status = NavMeshPathStatus::PathInvalid;
    }

private:
    friend class NavigationModule;
    std::vector<Vector3> m_Corners;
    NavMeshPathStatus m_Status = NavMeshPathStatus::PathInvalid;
};
} // namespace Engine::Navigation
