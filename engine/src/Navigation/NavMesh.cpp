/*
 * Answers navigation queries and keeps area settings, all on the state of the one
 * NavigationModule. Areas are slots in its parallel name and cost arrays, where an empty name
 * marks a free slot. Queries first snap their points to the mesh with a filter made from an area
 * mask, then work on the snapped points.
 */
#include "Engine/Navigation/NavMesh.h"

#include "Engine/Debug.h"

#include "NavigationModule.h"

#include <cmath>

namespace Engine::Navigation
{
// Counting from 1 pairs each corner with the one before it, so a path of no corners or one has
// length 0.
float NavMeshPath::GetLength() const
{
    float length = 0.0f;
    for (std::size_t i = 1; i < m_Corners.size(); ++i)
    {
        length += Vector3::Distance(m_Corners[i - 1], m_Corners[i]);
    }
    return length;
}

int NavMesh::GetAreaFromName(std::string_view name)
{
    const int area = NavigationModule::Get().AreaNumber(name);
    if (area < 0)
    {
        Debug::LogError("NavMesh: no navigation area named \"" + std::string(name) + "\"");
    }
    return area;
}

// Area 3 gives 1 << 3 = 8. An unknown name gives 0, a mask SamplePosition refuses.
int NavMesh::GetAreaMask(std::string_view name)
{
    const int area = GetAreaFromName(name);
    return area < 0 ? 0 : static_cast<int>(1u << area);
}

std::string NavMesh::GetAreaName(int area)
{
    if (area < 0 || area >= kMaxAreas)
    {
        return {};
    }
    return NavigationModule::Get().AreaNames[static_cast<std::size_t>(area)];
}

// Takes the lowest free slot. A name already defined returns its number and leaves its cost as it
// is; -1 means no area was defined.
int NavMesh::DefineArea(std::string name, float cost)
{
    NavigationModule& navigation = NavigationModule::Get();
    if (name.empty())
    {
        Debug::LogError("NavMesh.DefineArea: an area needs a name");
        return -1;
    }
    const int existing = navigation.AreaNumber(name);
    if (existing >= 0)
    {
        return existing;
    }
    for (int area = 0; area < kMaxAreas; ++area)
    {
        std::string& slot = navigation.AreaNames[static_cast<std::size_t>(area)];
        if (slot.empty())
        {
            slot = std::move(name);
            // SetAreaCost may refuse the cost, 0.5 for example, and the new area then keeps this
            // 1.
            navigation.AreaCosts[static_cast<std::size_t>(area)] = 1.0f;
            SetAreaCost(area, cost);
            return area;
        }
    }
    Debug::LogError("NavMesh.DefineArea: all " + std::to_string(kMaxAreas) + " areas are used; \"" + name +
                    "\" is not defined");
    return -1;
}

float NavMesh::GetAreaCost(int area)
{
    if (area < 0 || area >= kMaxAreas)
    {
        return 1.0f;
    }
    return NavigationModule::Get().AreaCosts[static_cast<std::size_t>(area)];
}

void NavMesh::SetAreaCost(int area, float cost)
{
    // The finite test also catches NaN, which the comparison with 1 would let through. A refused
    // cost leaves the old one in place.
    if (area < 0 || area >= kMaxAreas || !std::isfinite(cost) || cost < 1.0f)
    {
        Debug::LogError("NavMesh.SetAreaCost: refused cost " + std::to_string(cost) + " for area " +
                        std::to_string(area));
        return;
    }
    NavigationModule::Get().AreaCosts[static_cast<std::size_t>(area)] = cost;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance, int areaMask)
{
    // Reset first, so a failed sample leaves no earlier result in hit.
    hit = NavMeshHit{};
    if (std::isnan(maxDistance) || maxDistance < 0.0f || !std::isfinite(source.x) ||
        !std::isfinite(source.y) || !std::isfinite(source.z) ||
        (static_cast<unsigned>(areaMask) & 0xffffu) == 0)
    {
        Debug::LogWarning("NavMesh.SamplePosition: refused a sample at (" + std::to_string(source.x) + ", " +
                          std::to_string(source.y) + ", " + std::to_string(source.z) + ") within " +
                          std::to_string(maxDistance) + " in area mask " + std::to_string(areaMask));
        return false;
    }
    NavigationModule& navigation = NavigationModule::Get();
    // An infinite distance is accepted and becomes a large finite reach; only NaN and negative
    // distances were refused above.
    const float reach = std::isfinite(maxDistance) ? maxDistance : 1e6f;
    MeshPoint point;
    float distance = 0.0f;
    // The reach is given per axis, which admits points farther off than maxDistance: with 2, an
    // offset of (1.9, 0, 1.9) is about 2.69 away. The distance test turns those down, with a
    // little slack for rounding.
    if (!navigation.Nearest(source, {reach, reach, reach}, navigation.MakeFilter(areaMask), 0, point,
                            &distance) ||
        distance > reach + 1e-4f)
    {
        return false;
    }
    const MeshInstance* mesh = navigation.FindMesh(point.Mesh);
    unsigned char area = 0;
    if (mesh != nullptr)
    {
        mesh->Mesh->getPolyArea(point.Polygon, &area);
    }
    hit.position = point.Position;
    hit.distance = Vector3::Distance(source, point.Position);
    hit.mask = static_cast<int>(1u << area);
    hit.hit = true;
    return true;
}

// Clears the corners before anything can fail. Both ends must lie near the mesh, with more reach
// allowed vertically than sideways.
bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path)
{
    path.ClearCorners();
    NavigationModule& navigation = NavigationModule::Get();
    const dtQueryFilter filter = navigation.MakeFilter(areaMask);
    const Vector3 reach{1.0f, 2.0f, 1.0f};
    MeshPoint start;
    MeshPoint end;
    // The start is looked up first because its mesh is passed to the lookup of the end.
    if (!navigation.Nearest(source, reach, filter, 0, start) ||
        !navigation.Nearest(target, reach, filter, start.Mesh, end))
    {
        return false;
    }
    return navigation.FindPath(start, end, filter, path);
}

int NavMesh::GetPathfindingIterationsPerFrame()
{
    return NavigationModule::Get().Iterations;
}

void NavMesh::SetPathfindingIterationsPerFrame(int iterations)
{
    // Zero and negative budgets are stored as 1.
    NavigationModule::Get().Iterations = iterations < 1 ? 1 : iterations;
}

bool NavMesh::HasData()
{
    return NavigationModule::Get().HasAnyMesh();
}
} // namespace Engine::Navigation
