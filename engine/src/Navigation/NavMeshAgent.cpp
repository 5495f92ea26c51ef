/*
 * Keeps one agent's path state and its place on the mesh. SetDestination snaps the target and
 * hands a request to the NavigationModule, with the path pending until an answer arrives;
 * ResetPath drops both path and request. The agent registers with the module while enabled.
 * m_Position is the point on the mesh, and Warp puts the transform m_BaseOffset above it.
 */
#include "Engine/Navigation/NavMeshAgent.h"

#include "Engine/Debug.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Transform.h"

#include "NavigationModule.h"

#include <cstring>
#include <limits>

namespace Engine::Navigation
{
namespace
{
std::string Text(Vector3 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
} // namespace

// An inactive agent is refused with its path untouched, while a refusal for lack of mesh under the
// agent or the target also drops the current path.
bool NavMeshAgent::SetDestination(Vector3 target)
{
    if (!IsActiveAndEnabled() || IsDestroyed())
    {
        Debug::LogError("NavMeshAgent \"" + GetName() +
                        "\": SetDestination needs an active and enabled agent");
        return false;
    }
    NavigationModule& navigation = NavigationModule::Get();
    // Stand where the object is now (code may have moved it) and start from there.
    navigation.PlaceAgent(*this);
    if (!IsOnNavMesh())
    {
        Debug::LogWarning("NavMeshAgent \"" + GetName() + "\": not on a navigation mesh; destination " +
                          Text(target) + " refused");
        ResetPath();
        return false;
    }
    MeshPoint destination;
    if (!navigation.Nearest(target, navigation.AgentExtents(*this), navigation.MakeFilter(m_AreaMask),
                            m_MeshID, destination))
    {
        Debug::LogWarning("NavMeshAgent \"" + GetName() + "\": destination " + Text(target) +
                          " is not on the navigation mesh; the agent stands");
        ResetPath();
        return false;
    }
    // m_Target keeps the point asked for, m_Destination the nearest one on the mesh. The old path
    // is cleared and the agent marked pending before RequestPath receives it.
    m_Target = target;
    m_Destination = destination.Position;
    m_WantsPath = true;
    m_HasPath = false;
    m_Corners.clear();
    m_NextCorner = 0;
    // The cached distance is keyed only by next corner and position, so a new path starting at the
    // same spot would otherwise return the old path's length.
    ForgetRemainingDistance();
    m_PathPending = true;
    ++m_RequestSerial;
    navigation.RequestPath(*this);
    return true;
}

// Infinity in each coordinate means the agent is off the mesh; with neither a path nor a request,
// the agent's own position is the answer.
Vector3 NavMeshAgent::GetDestination() const
{
    if (!IsOnNavMesh())
    {
        const float inf = std::numeric_limits<float>::infinity();
        return {inf, inf, inf};
    }
    return m_HasPath || m_PathPending ? m_Destination : m_Position;
}

void NavMeshAgent::ResetPath()
{
    m_WantsPath = false;
    m_PathPending = false;
    m_HasPath = false;
    m_Corners.clear();
    m_NextCorner = 0;
    ForgetRemainingDistance();
    m_PathStatus = NavMeshPathStatus::PathInvalid;
    // The serial changes on a reset as well as on a request, so a number taken earlier no longer
    // matches.
    ++m_RequestSerial;
    // Without a module there is no request to cancel.
    if (NavigationModule* navigation = RuntimeModule::Find<NavigationModule>())
    {
        navigation->CancelRequest(*this);
    }
}

// Starts at the agent and lists only the corners still ahead, leaving out those already passed.
std::vector<Vector3> NavMeshAgent::GetPathCorners() const
{
    std::vector<Vector3> corners;
    if (!m_HasPath)
    {
        return corners;
    }
    corners.push_back(m_Position);
    for (std::size_t i = m_NextCorner; i < m_Corners.size(); ++i)
    {
        corners.push_back(m_Corners[i]);
    }
    return corners;
}

// Infinity while a path is pending keeps a test for a small remaining distance from passing before
// the path is known. From (0, 0, 0) through (3, 0, 0) to (3, 0, 4) the result is 3 + 4 = 7.
float NavMeshAgent::GetRemainingDistance() const
{
    if (m_PathPending)
    {
        return std::numeric_limits<float>::infinity();
    }
    if (!m_HasPath)
    {
        return 0.0f;
    }
    // Comparing bits means that any change of position recomputes the sum; 0 and -0 count as
    // different, which costs only a recount.
    if (m_RemainingCorner == m_NextCorner && std::memcmp(&m_RemainingFrom, &m_Position, sizeof(Vector3)) == 0)
    {
        return m_Remaining;
    }
    float remaining = 0.0f;
    Vector3 from = m_Position;
    for (std::size_t i = m_NextCorner; i < m_Corners.size(); ++i)
    {
        remaining += Vector3::Distance(from, m_Corners[i]);
        from = m_Corners[i];
    }
    m_RemainingCorner = m_NextCorner;
    m_RemainingFrom = m_Position;
    m_Remaining = remaining;
    return remaining;
}

// Leaves the agent's own path alone. The start is the polygon the agent already stands on, and the
// target is looked up with the agent's mesh.
bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const
{
    path.ClearCorners();
    NavigationModule* navigation = RuntimeModule::Find<NavigationModule>();
    if (navigation == nullptr || !IsOnNavMesh())
    {
        return false;
    }
    const dtQueryFilter filter = navigation->MakeFilter(m_AreaMask);
    MeshPoint end;
    if (!navigation->Nearest(target, navigation->AgentExtents(*this), filter, m_MeshID, end))
    {
        return false;
    }
    return navigation->FindPath(MeshPoint{m_MeshID, static_cast<dtPolyRef>(m_Polygon), m_Position}, end,
                                filter, path);
}

// The lookup accepts all areas, not just those in m_AreaMask. It comes before ResetPath, so a
// failed warp leaves the agent's path and place unchanged.
bool NavMeshAgent::Warp(Vector3 position)
{
    NavigationModule& navigation = NavigationModule::Get();
    MeshPoint point;
    if (!navigation.Nearest(position, navigation.AgentExtents(*this),
                            navigation.MakeFilter(NavMesh::kAllAreas), 0, point))
    {
        return false;
    }
    ResetPath();
    m_MeshID = point.Mesh;
    m_Polygon = point.Polygon;
    m_Position = point.Position;
    m_CurrentSpeed = 0.0f;
    m_Velocity = Vector3{};
    // With a mesh point at height 2 and a base offset of 0.5, the object stands at 2.5.
    GetTransform()->SetPosition(point.Position + Vector3{0.0f, m_BaseOffset, 0.0f});
    return true;
}

void NavMeshAgent::OnEnable()
{
    NavigationModule::Get().AddAgent(*this);
}

void NavMeshAgent::OnDisable()
{
    if (NavigationModule* navigation = RuntimeModule::Find<NavigationModule>())
    {
        navigation->RemoveAgent(*this);
    }
}
} // namespace Engine::Navigation
