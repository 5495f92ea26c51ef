/*
 * Holds the navigation mesh of each surface and walks the agents over them. For a mesh, the
 * sources of a scene are collected into a build input, built at once, on a worker thread or read
 * from baked data, and installed as a Detour mesh with two queries. When meshes come, go or
 * switch, the agents that lost theirs are placed again and their paths asked for anew. Path
 * requests wait in one queue, searched in slices under a budget per update, and the corners found
 * are what agents then walk along. Each update finishes builds first, then searches, then moves.
 */
#include "NavigationModule.h"

#include "NavMeshBakedData.h"

#include "Engine/Application.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Mathf.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshSource.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/Quaternion.h"
#include "Engine/Scene.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/World/Mesh.h"
#include "Engine/World/MeshFilter.h"

#include <DetourCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>

namespace Engine::Navigation
{
namespace
{
// Longest polygon corridor a search returns; a longer one is cut, no longer ends at the goal
// polygon and so counts as partial.
constexpr int kMaxPathPolygons = 2048;
constexpr int kMaxCorners = 512;
// Node pool of each query. A search that runs out of nodes can end at the nearest polygon it
// reached, as a partial path.
constexpr int kSearchNodes = 8192;
// Index into AreaNames. Collect turns this area into kBlocking, so it never becomes a polygon
// area.
constexpr int kNotWalkableArea = 1;

void ToFloats(Vector3 v, float* out)
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

Vector3 FromFloats(const float* f)
{
    return {f[0], f[1], f[2]};
}

bool Finite(Vector3 v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::string Text(Vector3 v)
{
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

// The corners of a polygon corridor from start to end.
std::vector<Vector3> StraightPath(const MeshInstance& mesh, const dtPolyRef* polygons, int count,
                                  Vector3 start, Vector3 end)
{
    float startPos[3];
    float endPos[3];
    ToFloats(start, startPos);
    ToFloats(end, endPos);
    std::vector<float> points(static_cast<std::size_t>(kMaxCorners) * 3);
    int cornerCount = 0;
    // With options 0 Detour returns only the start, the turning points and the end, not a point
    // for each polygon crossed.
    const dtStatus status = mesh.Query->findStraightPath(startPos, endPos, polygons, count, points.data(),
                                                         nullptr, nullptr, &cornerCount, kMaxCorners, 0);
    std::vector<Vector3> corners;
    // An empty list is how the callers learn that there is no path.
    if (dtStatusFailed(status))
    {
        return corners;
    }
    corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
    {
        corners.push_back(FromFloats(&points[static_cast<std::size_t>(i) * 3]));
    }
    return corners;
}

// The sources of the surface's own scene, in the order FindObjectsOfType finds them there. A map loaded
// while the one it replaces is still there builds from its own geometry only, as the package's bake
// did, and keeps no walkable ground of a map that is about to go away.
std::vector<NavMeshSource*> SceneSources(const NavMeshSurface& surface)
{
    std::vector<NavMeshSource*> sources;
    for (const GameObject* sceneRoot : surface.GetGameObject()->GetScene().GetRootGameObjects())
    {
        const std::vector<NavMeshSource*> found = sceneRoot->GetComponentsInChildren<NavMeshSource>();
        sources.insert(sources.end(), found.begin(), found.end());
    }
    return sources;
}

// Adds 8 vertices, 12 triangles and 12 areas, keeping one area per triangle. Each corner is
// transformed by itself, so a rotated or skewed box keeps its true shape.
void AddBox(BuildInput& input, const Matrix4x4& toWorld, Vector3 center, Vector3 size, std::uint8_t area)
{
    // A negative size would swap opposite corners; the box is the same either way.
    const Vector3 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f, std::fabs(size.z) * 0.5f};
    // Indices count from the vertices already there, as all sources share one list.
    const int base = static_cast<int>(input.Vertices.size() / 3);
    for (int corner = 0; corner < 8; ++corner)
    {
        // Corner 5 is 1 + 4, so it lies at (+x, -y, +z) from the centre.
        const Vector3 local = center + Vector3{(corner & 1) != 0 ? h.x : -h.x, (corner & 2) != 0 ? h.y : -h.y,
                                               (corner & 4) != 0 ? h.z : -h.z};
        const Vector3 world = toWorld.MultiplyPoint(local);
        input.Vertices.insert(input.Vertices.end(), {world.x, world.y, world.z});
    }
    // Corner bits: 1 = +x, 2 = +y, 4 = +z.
    static constexpr int kFaces[12][3] = {{2, 6, 7}, {2, 7, 3}, {0, 1, 5}, {0, 5, 4}, {0, 4, 6}, {0, 6, 2},
                                          {1, 3, 7}, {1, 7, 5}, {0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6}};
    for (const auto& face : kFaces)
    {
        input.Triangles.insert(input.Triangles.end(), {base + face[0], base + face[1], base + face[2]});
        input.Areas.push_back(area);
    }
}
} // namespace

// The queries point at the mesh, so they are freed before it. The mesh also frees its tile data,
// which was handed over with DT_TILE_FREE_DATA.
MeshInstance::~MeshInstance()
{
    dtFreeNavMeshQuery(Query);
    dtFreeNavMeshQuery(Sliced);
    dtFreeNavMesh(Mesh);
}

NavigationModule::NavigationModule()
{
    // The position in this list is the area number, which ends up in built meshes and in area
    // masks, so entries must keep their order.
    const char* names[] = {"Walkable",    "Not Walkable",  "Jump",       "WalkablePreMovie", "TheaterSeats",
                           "EscalatorUp", "EscalatorDown", "DanceFloor", "DanceMachine"};
    for (std::size_t i = 0; i < std::size(names); ++i)
    {
        AreaNames[i] = names[i];
    }
    AreaCosts.fill(1.0f);
    // Ground of area 2 counts double in a search: 3 units across it weigh as much as 6 on an area
    // of cost 1.
    AreaCosts[2] = 2.0f;
}

NavigationModule::~NavigationModule()
{
    // Builds still running finish before their results are dropped.
    for (Job& job : m_Jobs)
    {
        if (job.Result.valid())
        {
            job.Result.wait();
        }
    }
}

// Gives the first match, or -1. An empty name is refused, so it cannot match a slot that has no
// name.
int NavigationModule::AreaNumber(std::string_view name) const
{
    for (std::size_t i = 0; i < AreaNames.size(); ++i)
    {
        if (!name.empty() && AreaNames[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Bit n of the mask admits area n, matching the flag each polygon got in the build: mask 5 admits
// areas 0 and 2. Costs are copied in, so a filter made earlier does not see later changes to
// AreaCosts.
dtQueryFilter NavigationModule::MakeFilter(int areaMask) const
{
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    for (int area = 0; area < 16; ++area)
    {
        filter.setAreaCost(area, AreaCosts[static_cast<std::size_t>(area)]);
    }
    return filter;
}

// Finds only meshes of active surfaces, so switching a surface off makes its id unknown here. Id 0
// stands for no mesh. The pointer is good only until that surface's mesh is replaced or removed.
const MeshInstance* NavigationModule::FindMesh(int id) const
{
    if (id == 0)
    {
        return nullptr;
    }
    for (const SurfaceEntry& entry : m_Surfaces)
    {
        if (entry.Active && entry.Mesh && entry.Mesh->ID == id)
        {
            return entry.Mesh.get();
        }
    }
    return nullptr;
}

bool NavigationModule::HasAnyMesh() const
{
    return std::any_of(m_Surfaces.begin(), m_Surfaces.end(),
                       [](const SurfaceEntry& entry) { return entry.Active && entry.Mesh; });
}

// Searches a box around the point on each active mesh, or on onlyMesh if it is not 0, and keeps
// the closest hit; on a tie the earlier surface wins. A point that is not finite returns false
// before out or distance is written.
bool NavigationModule::Nearest(Vector3 point, Vector3 extents, const dtQueryFilter& filter, int onlyMesh,
                               MeshPoint& out, float* distance) const
{
    if (!Finite(point))
    {
        return false;
    }
    float best = std::numeric_limits<float>::infinity();
    for (const SurfaceEntry& entry : m_Surfaces)
    {
        if (!entry.Active || !entry.Mesh || (onlyMesh != 0 && entry.Mesh->ID != onlyMesh))
        {
            continue;
        }
        const MeshInstance& mesh = *entry.Mesh;
        // Built heights are rounded to cells, so two cells of height difference are forgiven. With
        // a cell height of 0.1, a hit 0.3 above the point counts as only 0.1 away in height.
        const float tolerance = mesh.CellHeight * 2.0f;
        float centre[3];
        float half[3] = {extents.x, extents.y + tolerance, extents.z};
        float found[3] = {0.0f, 0.0f, 0.0f};
        ToFloats(point, centre);
        dtPolyRef polygon = 0;
        // Detour reports success with polygon 0 when the box holds nothing, so both have to be
        // tested.
        if (dtStatusFailed(mesh.Query->findNearestPoly(centre, half, &filter, &polygon, found)) ||
            polygon == 0)
        {
            continue;
        }
        const Vector3 position = FromFloats(found);
        const float dx = position.x - point.x;
        const float dz = position.z - point.z;
        const float dy = std::max(0.0f, std::fabs(position.y - point.y) - tolerance);
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (d < best)
        {
            best = d;
            out = MeshPoint{mesh.ID, polygon, position};
        }
    }
    if (distance != nullptr)
    {
        *distance = best;
    }
    // Still infinite when no mesh had a hit.
    return std::isfinite(best);
}

// Searches the whole path at once, unlike the queued search for agents. It uses Query and leaves
// Sliced alone, which may be halfway through an agent's search.
bool NavigationModule::FindPath(const MeshPoint& start, const MeshPoint& end, const dtQueryFilter& filter,
                                NavMeshPath& path) const
{
    path.ClearCorners();
    const MeshInstance* mesh = FindMesh(start.Mesh);
    // Meshes of different surfaces are not linked, so there is no path from one to another.
    if (mesh == nullptr || start.Mesh != end.Mesh)
    {
        return false;
    }
    float startPos[3];
    float endPos[3];
    ToFloats(start.Position, startPos);
    ToFloats(end.Position, endPos);
    std::vector<dtPolyRef> polygons(kMaxPathPolygons);
    int count = 0;
    const dtStatus status = mesh->Query->findPath(start.Polygon, end.Polygon, startPos, endPos, &filter,
                                                  polygons.data(), &count, kMaxPathPolygons);
    if (dtStatusFailed(status) || count == 0)
    {
        return false;
    }
    // Also partial when the corridor was cut short: its last polygon is then not the one asked
    // for.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) ||
                         polygons[static_cast<std::size_t>(count - 1)] != end.Polygon;
    Vector3 goal = end.Position;
    if (partial)
    {
        float closest[3];
        // The straight path must end inside the corridor, so the goal becomes the point of the
        // last polygon nearest to the wanted end.
        if (dtStatusSucceed(mesh->Query->closestPointOnPoly(polygons[static_cast<std::size_t>(count - 1)],
                                                            endPos, closest, nullptr)))
        {
            goal = FromFloats(closest);
        }
    }
    path.m_Corners = StraightPath(*mesh, polygons.data(), count, start.Position, goal);
    if (path.m_Corners.empty())
    {
        return false;
    }
    path.m_Status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

NavigationModule::SurfaceEntry* NavigationModule::Entry(InstanceID surface)
{
    for (SurfaceEntry& entry : m_Surfaces)
    {
        if (entry.Surface == surface)
        {
            return &entry;
        }
    }
    return nullptr;
}

// Ignores Active, unlike FindMesh: a disabled surface still has its mesh, and enabling it depends
// on finding it here.
const MeshInstance* NavigationModule::SurfaceMesh(InstanceID surface) const
{
    for (const SurfaceEntry& entry : m_Surfaces)
    {
        if (entry.Surface == surface)
        {
            return entry.Mesh.get();
        }
    }
    return nullptr;
}

// Copies all that a build needs out of the scene into plain vectors, so that the build itself can
// run on another thread. A source that cannot be used is logged and skipped; the rest still build.
BuildInput NavigationModule::Collect(const NavMeshSurface& surface) const
{
    BuildInput input;
    BuildSettings& settings = input.Settings;
    settings.Region = surface.GetRegion();
    settings.AgentRadius = std::max(0.0f, surface.m_AgentRadius);
    settings.AgentHeight = std::max(0.1f, surface.m_AgentHeight);
    settings.AgentClimb = std::max(0.0f, surface.m_AgentClimb);
    // Kept below 90 degrees, where the limit on the normal would fall to zero and even vertical
    // walls would count as walkable.
    settings.AgentSlope = std::clamp(surface.m_AgentSlope, 0.0f, 89.0f);
    // Without a voxel size set, three cells span the agent's radius: 0.5 gives about 0.167. The
    // floor of 0.01 keeps a zero radius from giving empty cells.
    settings.CellSize =
        surface.m_VoxelSize > 0.0f ? surface.m_VoxelSize : std::max(0.01f, settings.AgentRadius / 3.0f);

    const Transform* root = surface.GetTransform();
    for (const NavMeshSource* source : SceneSources(surface))
    {
        const Transform* transform = source->GetTransform();
        // The surface's own object counts as well as those below it.
        if (!source->IsActiveAndEnabled() ||
            (surface.m_CollectChildrenOnly && transform != root && !transform->IsChildOf(root)))
        {
            continue;
        }
        std::uint8_t area = BuildInput::kBlocking;
        const int number = AreaNumber(source->GetArea());
        if (number < 0)
        {
            Debug::LogError("NavMeshSource \"" + source->GetName() + "\": unknown area \"" +
                            source->GetArea() + "\"; left out of the build");
            continue;
        }
        // Other areas keep their number; this one leaves kBlocking in place, so its triangles only
        // take space away.
        if (number != kNotWalkableArea)
        {
            area = static_cast<std::uint8_t>(number);
        }
        const Matrix4x4 toWorld = transform->GetLocalToWorldMatrix();
        // Marks where this source's vertices begin, so they can be taken out again below.
        const std::size_t before = input.Vertices.size();
        if (source->GetShape() == NavMeshSourceShape::Box)
        {
            if (!Finite(source->GetCenter()) || !Finite(source->GetSize()))
            {
                Debug::LogWarning("NavMeshSource \"" + source->GetName() +
                                  "\": its box is not finite; left out");
                continue;
            }
            AddBox(input, toWorld, source->GetCenter(), source->GetSize(), area);
        }
        else
        {
            const auto* filter = source->GetComponent<World::MeshFilter>();
            const World::Mesh* mesh = filter != nullptr ? filter->GetSharedMesh() : nullptr;
            if (mesh == nullptr || !mesh->HasValidTriangles())
            {
                Debug::LogWarning("NavMeshSource \"" + source->GetName() +
                                  "\": a mesh source needs a mesh filter with a valid mesh; left out");
                continue;
            }
            // Mesh indices start at 0 for each mesh and are moved up behind the vertices of
            // earlier sources.
            const int base = static_cast<int>(input.Vertices.size() / 3);
            for (const Vector3& vertex : mesh->GetVertices())
            {
                const Vector3 world = toWorld.MultiplyPoint(vertex);
                input.Vertices.insert(input.Vertices.end(), {world.x, world.y, world.z});
            }
            for (int index : mesh->GetTriangles())
            {
                input.Triangles.push_back(base + index);
            }
            input.Areas.insert(input.Areas.end(), mesh->GetTriangles().size() / 3, area);
        }
        // Checked after the transform, since a bad matrix spoils good vertices as well as the
        // other way round. One bad number would ruin the bounds of the whole build.
        if (!std::all_of(input.Vertices.begin() + static_cast<std::ptrdiff_t>(before), input.Vertices.end(),
                         [](float f) { return std::isfinite(f); }))
        {
            Debug::LogWarning("NavMeshSource \"" + source->GetName() +
                              "\": its placement is not finite; left out");
            const int firstVertex = static_cast<int>(before / 3);
            input.Vertices.resize(before);
            // The source's triangles lie at the end and use only its own vertices, so they are
            // peeled off from the back. If 24 floats were there before, its first vertex is 8:
            // triangles with a last index of 8 or more go, three indices and one area at a time.
            while (!input.Triangles.empty() && input.Triangles.back() >= firstVertex)
            {
                input.Triangles.resize(input.Triangles.size() - 3);
                input.Areas.pop_back();
            }
        }
    }
    return input;
}

// Replaces the surface's mesh, even when the new build failed: the old one is dropped first and
// the entry then stays without a mesh. Every way out calls Resettle, as agents may still hold the
// id and polygon of the old mesh.
void NavigationModule::Install(const NavMeshSurface& surface, BuildOutput output)
{
    SurfaceEntry* entry = Entry(surface.GetInstanceID());
    if (entry == nullptr)
    {
        m_Surfaces.push_back(SurfaceEntry{surface.GetInstanceID(), nullptr, false});
        entry = &m_Surfaces.back();
    }
    // Noted before the reset, since the id goes with the mesh.
    const int gone = entry->Mesh ? entry->Mesh->ID : 0;
    entry->Mesh.reset();
    // Taken from the surface as it is now: one disabled while its build ran gets its mesh, but
    // inactive.
    entry->Active = surface.IsActiveAndEnabled();
    if (!output.Problem.empty())
    {
        Debug::LogWarning("NavMeshSurface \"" + surface.GetName() + "\": " + output.Problem +
                          "; its navigation mesh is empty");
        Resettle(gone);
        return;
    }
    auto mesh = std::make_shared<MeshInstance>();
    mesh->Mesh = dtAllocNavMesh();
    mesh->Query = dtAllocNavMeshQuery();
    mesh->Sliced = dtAllocNavMeshQuery();
    const int size = output.Size;
    // Ownership leaves the output here. If init succeeds the tile owns the bytes and frees them;
    // if it fails they still belong to this method, hence the dtFree below.
    unsigned char* data = output.Release();
    if (mesh->Mesh == nullptr || dtStatusFailed(mesh->Mesh->init(data, size, DT_TILE_FREE_DATA)))
    {
        dtFree(data);
        Debug::LogError("NavMeshSurface \"" + surface.GetName() +
                        "\": the navigation data could not be loaded");
        Resettle(gone);
        return;
    }
    // On this return the shared_ptr destroys the half-made instance, with its mesh and whichever
    // query exists.
    if (mesh->Query == nullptr || mesh->Sliced == nullptr ||
        dtStatusFailed(mesh->Query->init(mesh->Mesh, kSearchNodes)) ||
        dtStatusFailed(mesh->Sliced->init(mesh->Mesh, kSearchNodes)))
    {
        Debug::LogError("NavMeshSurface \"" + surface.GetName() +
                        "\": the navigation queries could not be made");
        Resettle(gone);
        return;
    }
    // A fresh id for each install, so an agent or search holding the old id can tell that its
    // polygons are no longer valid.
    mesh->ID = m_NextMeshID++;
    mesh->Polygons = output.Polygons;
    mesh->CellHeight = output.CellHeight;
    entry->Mesh = std::move(mesh);
    Resettle(gone);
}

// Uses the baked mesh only if its fingerprint matches the geometry found now, so the sources are
// collected even when no build follows. In all other cases it builds on the spot from that same
// input.
void NavigationModule::InstallBakedOrBuild(const NavMeshSurface& surface)
{
    BuildInput input = Collect(surface);
    const GameObject* go = surface.GetGameObject();
    const std::string path = NavMeshBakedData::PackagePath(go->GetScene().GetName(), go->GetName());
    std::string bytes;
    if (!path.empty() && Application::ReadPackageFile(path, bytes))
    {
        NavMeshBakedData::ReadResult baked = NavMeshBakedData::Read(bytes, BuildFingerprint(input));
        if (baked.Status == NavMeshBakedData::ReadStatus::Loaded)
        {
            Install(surface, std::move(baked.Output));
            return;
        }
        // A stale file is news, not trouble: the geometry at load may differ from the bake's for good
        // reasons (a scene's sources moved or switched off before its surface was enabled).
        if (baked.Status == NavMeshBakedData::ReadStatus::Stale)
        {
            Debug::Log("NavMeshSurface \"" + surface.GetName() + "\": the baked navigation mesh " + path +
                       " is stale (" + baked.Problem + "); building it at load");
        }
        else
        {
            Debug::LogWarning("NavMeshSurface \"" + surface.GetName() + "\": the baked navigation mesh " + path +
                              " is unreadable (" + baked.Problem + "); building it at load");
        }
    }
    else
    {
        // A package without baked meshes (a test's, a tool's) builds every mesh at load, silently.
        std::error_code error;
        // The error_code form does not throw when the directory is missing.
        if (std::filesystem::is_directory(std::filesystem::path(Application::GetPackagePath()) / "navmesh", error))
        {
            Debug::Log("NavMeshSurface \"" + surface.GetName() + "\": no baked navigation mesh " +
                       (path.empty() ? std::string("(its scene or object name names no file)") : path) +
                       " in the package; building it at load");
        }
    }
    Install(surface, BuildNavMeshData(input));
}

void NavigationModule::SetSurfaceActive(InstanceID surface, bool active)
{
    if (SurfaceEntry* entry = Entry(surface))
    {
        // An unchanged state is skipped, as resettling walks over every agent and searches anew
        // for those off the mesh.
        if (entry->Active != active)
        {
            entry->Active = active;
            // Switching off moves agents away from this mesh, since FindMesh no longer finds it;
            // switching on gives agents that stand off the mesh a chance to get on it.
            Resettle(entry->Mesh ? entry->Mesh->ID : 0);
        }
    }
}

void NavigationModule::RemoveSurface(InstanceID surface)
{
    for (auto it = m_Surfaces.begin(); it != m_Surfaces.end(); ++it)
    {
        if (it->Surface == surface)
        {
            // Read before the erase, which destroys the mesh; Resettle comes after it so that
            // agents cannot be put back on the removed one.
            const int gone = it->Mesh ? it->Mesh->ID : 0;
            m_Surfaces.erase(it);
            Resettle(gone);
            return;
        }
    }
}

// Starts a build on a worker and returns an operation that FinishJobs completes in a later frame.
// The surface keeps its present mesh until then.
std::shared_ptr<AsyncOperation> NavigationModule::StartBuild(const NavMeshSurface& surface)
{
    Job job;
    job.Surface = &surface;
    job.Name = surface.GetName();
    job.Operation = std::make_shared<AsyncOperation>();
    // Collect runs here, on the calling thread, when the lambda is made; the worker sees only its
    // own copy of the input and touches no scene object. The async policy makes the build start at
    // once rather than wait for get().
    job.Result =
        std::async(std::launch::async, [input = Collect(surface)] { return BuildNavMeshData(input); });
    std::shared_ptr<AsyncOperation> operation = job.Operation;
    job.Frame = Time::GetFrameCount();
    m_Jobs.push_back(std::move(job));
    return operation;
}

// Takes up the builds started in earlier frames, oldest first, so the last one started for a
// surface is the one that stays.
void NavigationModule::FinishJobs()
{
    const int frame = Time::GetFrameCount();
    while (!m_Jobs.empty() && m_Jobs.front().Frame < frame)
    {
        Job job = std::move(m_Jobs.front());
        m_Jobs.pop_front();
        BuildOutput output;
        try
        {
            // Blocks until the worker is done. A build thus lands in the first update of a later
            // frame, however fast the machine is.
            output = job.Result.get();
        }
        catch (const std::exception& failure)
        {
            // An exception such as a failed allocation crosses the thread through get(); as a
            // problem text it takes the same way as any failed build.
            output = BuildOutput{};
            output.Problem = std::string("the build failed (") + failure.what() + ")";
        }
        // The surface may have gone while its mesh was being built; the result is then dropped,
        // but the operation still completes.
        if (NavMeshSurface* surface = job.Surface.Get())
        {
            Install(*surface, std::move(output));
        }
        // Comes after the install, so code waiting on the operation finds the new mesh in place.
        job.Operation->Complete();
    }
}

// Half-sizes of the search box around an agent: a radius of 0.5 reaches 1.5 to each side. The
// lower limits keep the box from closing up on zero or negative settings.
Vector3 NavigationModule::AgentExtents(const NavMeshAgent& agent) const
{
    const float across = std::max(0.0f, agent.m_Radius) + 1.0f;
    return {across, std::max(0.1f, agent.m_Height), across};
}

void NavigationModule::AddAgent(NavMeshAgent& agent)
{
    // The agent stores its own place in the list, so that removal need not search for it.
    agent.m_AgentIndex = m_Agents.size();
    agent.m_Transform = agent.GetTransform();
    m_Agents.push_back(&agent);
    PlaceAgent(agent);
    // Silent while no mesh exists at all: Resettle places the agent when one is installed.
    if (!agent.IsOnNavMesh() && HasAnyMesh())
    {
        Debug::LogWarning("NavMeshAgent \"" + agent.GetName() + "\": no navigation mesh near " +
                          Text(agent.GetTransform()->GetPosition()) + "; it is off the mesh");
    }
}

void NavigationModule::RemoveAgent(NavMeshAgent& agent)
{
    // Each agent walks on its own, so the order of the list does not matter: the last one takes the
    // removed one's place.
    const std::size_t index = agent.m_AgentIndex;
    // The stored index is trusted only if the list really has this agent there; otherwise the list
    // is searched.
    if (index < m_Agents.size() && m_Agents[index] == &agent)
    {
        m_Agents[index] = m_Agents.back();
        // The agent moved into the gap must learn its new index. For the last agent this writes to
        // itself, and the reset below then overrides it.
        m_Agents[index]->m_AgentIndex = index;
        m_Agents.pop_back();
    }
    else
    {
        std::erase(m_Agents, &agent);
    }
    agent.m_AgentIndex = NavMeshAgent::kNotListed;
    // The queue and m_Searching hold plain pointers, so both must let go of the agent before it
    // can be destroyed.
    DropRequest(agent);
    if (m_Searching == &agent)
    {
        m_Searching = nullptr;
    }
    agent.m_MeshID = 0;
    agent.m_Polygon = 0;
    agent.m_WantsPath = false;
    agent.m_PathPending = false;
    agent.m_HasPath = false;
    agent.m_Corners.clear();
    agent.m_NextCorner = 0;
    agent.ForgetRemainingDistance();
    agent.m_CurrentSpeed = 0.0f;
    agent.m_Velocity = Vector3{};
}

// Snaps the agent to the nearest mesh point of any area, not only those in its own mask, and on
// any active surface. If none is near, the transform stays where it is and mesh id 0 marks the
// agent as off the mesh.
void NavigationModule::PlaceAgent(NavMeshAgent& agent)
{
    Transform* transform = agent.GetTransform();
    // The transform sits m_BaseOffset above the mesh point: taken off to search, put back on to
    // place.
    const Vector3 offset{0.0f, agent.m_BaseOffset, 0.0f};
    MeshPoint point;
    if (Nearest(transform->GetPosition() - offset, AgentExtents(agent), MakeFilter(NavMesh::kAllAreas), 0,
                point))
    {
        agent.m_MeshID = point.Mesh;
        agent.m_Polygon = point.Polygon;
        agent.m_Position = point.Position;
        transform->SetPosition(point.Position + offset);
    }
    else
    {
        agent.m_MeshID = 0;
        agent.m_Polygon = 0;
    }
}

// An agent is in the queue at most once and keeps its turn. A changed destination shows through
// m_RequestSerial, not through a second entry.
void NavigationModule::RequestPath(NavMeshAgent& agent)
{
    if (!agent.m_Queued)
    {
        agent.m_Queued = true;
        m_Requests.push_back(&agent);
    }
}

// Needs a non-empty queue. The flag is cleared with the entry, or RequestPath would never queue
// this agent again.
void NavigationModule::PopRequest()
{
    m_Requests.front()->m_Queued = false;
    m_Requests.pop_front();
}

void NavigationModule::DropRequest(NavMeshAgent& agent)
{
    if (agent.m_Queued)
    {
        std::erase(m_Requests, &agent);
        agent.m_Queued = false;
    }
}

// Also gives up a search already under way; the next request then starts its own from the
// beginning.
void NavigationModule::CancelRequest(NavMeshAgent& agent)
{
    DropRequest(agent);
    if (m_Searching == &agent)
    {
        m_Searching = nullptr;
    }
}

// Must run after each change to the meshes. Agents whose mesh is still active walk on undisturbed;
// the others are placed again, stopped and, if they still want to go somewhere, queued for a new
// path.
void NavigationModule::Resettle(int goneMesh)
{
    for (NavMeshAgent* agent : m_Agents)
    {
        // Covers agents that never had a mesh, those on the one just dropped and those whose
        // surface was switched off.
        const bool lost = agent->m_MeshID == 0 || (goneMesh != 0 && agent->m_MeshID == goneMesh) ||
                          FindMesh(agent->m_MeshID) == nullptr;
        if (!lost)
        {
            continue;
        }
        PlaceAgent(*agent);
        agent->m_HasPath = false;
        agent->m_Corners.clear();
        agent->m_NextCorner = 0;
        agent->ForgetRemainingDistance();
        agent->m_CurrentSpeed = 0.0f;
        agent->m_Velocity = Vector3{};
        MeshPoint destination;
        // The destination is found anew from m_Target, and only on the mesh the agent now stands
        // on, because no path leads to another.
        if (agent->IsOnNavMesh() && agent->m_WantsPath &&
            Nearest(agent->m_Target, AgentExtents(*agent), MakeFilter(agent->m_AreaMask), agent->m_MeshID,
                    destination))
        {
            agent->m_Destination = destination.Position;
            agent->m_PathPending = true;
            // Tells Search that a sliced search begun for the old request is out of date.
            ++agent->m_RequestSerial;
            RequestPath(*agent);
        }
        else
        {
            agent->m_PathPending = false;
            // Off the mesh it asks again once a mesh is there; a destination gone from the mesh is dropped.
            agent->m_WantsPath = agent->m_WantsPath && !agent->IsOnNavMesh();
            DropRequest(*agent);
        }
    }
}

// Hands a search result to the agent. An empty corner list gives PathInvalid whatever status was
// passed.
void NavigationModule::Finish(NavMeshAgent& agent, const std::vector<Vector3>& corners,
                              NavMeshPathStatus status)
{
    agent.m_Corners = corners;
    // Corner 0 is the start, where the agent already is, so it heads for corner 1. With one corner
    // or none the index lies past the end and there is nothing to walk.
    agent.m_NextCorner = corners.size() > 1 ? 1 : corners.size();
    agent.ForgetRemainingDistance();
    agent.m_HasPath = !corners.empty();
    agent.m_PathPending = false;
    agent.m_PathStatus = corners.empty() ? NavMeshPathStatus::PathInvalid : status;
}

// Serves the queue from the front, one search at a time, until the iterations for this call are
// used up. An unfinished search stays at the front and goes on in the next call, so long paths
// spread over frames. With a budget of 100, a search that takes 60 leaves 40 to the next agent.
void NavigationModule::Search()
{
    // At least 1, so the queue moves on even if Iterations is set to zero or less.
    int budget = std::max(1, Iterations);
    while (!m_Requests.empty() && budget > 0)
    {
        NavMeshAgent& agent = *m_Requests.front();
        const MeshInstance* mesh = FindMesh(agent.m_MeshID);
        if (mesh == nullptr)
        {
            PopRequest();
            m_Searching = nullptr;
            Finish(agent, {}, NavMeshPathStatus::PathInvalid);
            continue;
        }
        // Starts anew unless the search in hand is for this very agent, request and mesh;
        // otherwise the slices already done are carried on.
        if (m_Searching != &agent || m_SearchingSerial != agent.m_RequestSerial ||
            m_SearchingMesh != mesh->ID)
        {
            // Kept as a member because Detour holds a pointer to the filter between slices; a
            // local would be gone by the next call.
            m_SearchFilter = MakeFilter(agent.m_AreaMask);
            MeshPoint end;
            float startPos[3];
            float endPos[3];
            ToFloats(agent.m_Position, startPos);
            // The destination may lie on ground this agent's mask does not admit, or have left the
            // mesh; the request then ends as invalid.
            if (!Nearest(agent.m_Destination, AgentExtents(agent), m_SearchFilter, mesh->ID, end))
            {
                PopRequest();
                m_Searching = nullptr;
                Finish(agent, {}, NavMeshPathStatus::PathInvalid);
                continue;
            }
            ToFloats(end.Position, endPos);
            if (dtStatusFailed(mesh->Sliced->initSlicedFindPath(static_cast<dtPolyRef>(agent.m_Polygon),
                                                                end.Polygon, startPos, endPos,
                                                                &m_SearchFilter, 0)))
            {
                PopRequest();
                m_Searching = nullptr;
                Finish(agent, {}, NavMeshPathStatus::PathInvalid);
                continue;
            }
            m_Searching = &agent;
            m_SearchingSerial = agent.m_RequestSerial;
            m_SearchingMesh = mesh->ID;
            // Kept for later calls, where the search resumes without finding the end again.
            m_SearchEnd = end.Polygon;
            m_SearchEndPosition = end.Position;
        }
        int done = 0;
        const dtStatus progress = mesh->Sliced->updateSlicedFindPath(budget, &done);
        // Charges at least one, so that searches ending without an iteration still use up the
        // budget.
        budget -= std::max(1, done);
        if (dtStatusInProgress(progress))
        {
            // Still in progress means this slice used its budget; the request is left at the
            // front.
            break;
        }
        std::vector<dtPolyRef> polygons(kMaxPathPolygons);
        int count = 0;
        const dtStatus status =
            mesh->Sliced->finalizeSlicedFindPath(polygons.data(), &count, kMaxPathPolygons);
        // The request is over whether it succeeded or not, so it leaves the queue before the
        // result is looked at.
        PopRequest();
        m_Searching = nullptr;
        if (dtStatusFailed(status) || count == 0)
        {
            Finish(agent, {}, NavMeshPathStatus::PathInvalid);
            continue;
        }
        const dtPolyRef last = polygons[static_cast<std::size_t>(count - 1)];
        // Here too the corridor may stop short of the goal; the agent then walks to the nearest
        // point of the last polygon reached.
        const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || last != m_SearchEnd;
        Vector3 goal = m_SearchEndPosition;
        if (partial)
        {
            float target[3];
            float closest[3];
            ToFloats(m_SearchEndPosition, target);
            if (dtStatusSucceed(mesh->Query->closestPointOnPoly(last, target, closest, nullptr)))
            {
                goal = FromFloats(closest);
            }
        }
        Finish(agent, StraightPath(*mesh, polygons.data(), count, agent.m_Position, goal),
               partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete);
    }
}

namespace
{
// Two flat headings point the same way within about 1e-4 radians (no root taken): the sine of the
// angle between them, squared, is their cross product squared over their lengths squared. A zero
// heading (nothing faced yet) matches none.
bool SameHeading(Vector3 a, Vector3 b)
{
    // The square of 1e-4, as the sine is compared squared.
    constexpr float kSineSquared = 1e-8f;
    const float dot = a.x * b.x + a.z * b.z;
    // Opposite headings have a zero cross product as well: (1, 0, 0) and (-1, 0, 0) would pass
    // without this test. Written as a negation, it also turns away NaN.
    if (!(dot > 0.0f))
    {
        return false;
    }
    const float cross = a.x * b.z - a.z * b.x;
    const float lengths = (a.x * a.x + a.z * a.z) * (b.x * b.x + b.z * b.z);
    return cross * cross <= kSineSquared * lengths;
}
} // namespace

// Walks one agent along its corners for one time step: sets its speed, moves its position, then
// turns it towards its heading. Position and transform are written only while it has a way to go.
void NavigationModule::Move(NavMeshAgent& agent, float delta)
{
    if (!agent.IsOnNavMesh() || !agent.m_HasPath || agent.m_IsStopped || delta <= 0.0f)
    {
        agent.m_CurrentSpeed = 0.0f;
        agent.m_Velocity = Vector3{};
        return;
    }
    const float remaining = agent.GetRemainingDistance();
    const float stopping = std::max(0.0f, agent.m_StoppingDistance);
    // Negated so that a remaining distance of NaN stops the agent as well.
    if (!(remaining > stopping))
    {
        agent.m_CurrentSpeed = 0.0f;
        agent.m_Velocity = Vector3{};
        return;
    }
    const float speed = std::isfinite(agent.m_Speed) ? std::max(0.0f, agent.m_Speed) : 0.0f;
    const float acceleration =
        std::isfinite(agent.m_Acceleration) ? std::max(0.0f, agent.m_Acceleration) : 0.0f;
    float goal = speed;
    if (agent.m_AutoBraking)
    {
        // The speed from which the given deceleration stops exactly in the distance left: with
        // acceleration 8 and 1 unit to go, the square root of 16 allows 4 units per second.
        goal = std::min(goal, std::sqrt(2.0f * acceleration * (remaining - stopping)));
    }
    // Speeding up is limited by the acceleration; slowing down goes straight to the goal, which
    // already falls smoothly while braking.
    agent.m_CurrentSpeed =
        agent.m_CurrentSpeed < goal ? std::min(goal, agent.m_CurrentSpeed + acceleration * delta) : goal;
    // Braking brings the gap to the stopping distance down ever more slowly, and a step of a
    // float's rounding is lost in the position: a walk that gets within the tolerance of its
    // stopping distance ends just inside it, so the remaining distance reads at most the stopping
    // distance and the agent counts as arrived.
    constexpr float kArrivalTolerance = 1e-3f; // world units
    const float gap = remaining - stopping;
    float step = std::min(agent.m_CurrentSpeed * delta, gap);
    // With 0.01 to go and a step of 0.0095, the 0.0005 left is within the tolerance, so the step
    // becomes 0.011 and ends just past the stopping distance.
    if (gap - step <= kArrivalTolerance && agent.m_CurrentSpeed > 0.0f)
    {
        step = gap + kArrivalTolerance;
    }
    const Vector3 before = agent.m_Position;
    Vector3 heading;
    // One step may pass several corners. If the next is 0.3 away and the step is 1.0, the agent
    // lands on it and spends the other 0.7 on the leg after it. Past the last corner the loop
    // ends, so a step that is too long cannot overshoot the path.
    while (step > 0.0f && agent.m_NextCorner < agent.m_Corners.size())
    {
        const Vector3 corner = agent.m_Corners[agent.m_NextCorner];
        const Vector3 toCorner = corner - agent.m_Position;
        const float length = toCorner.Magnitude();
        // A corner the agent already stands on has no direction; the heading of the leg before it
        // is kept and the division by zero avoided.
        if (length > 1e-6f)
        {
            heading = toCorner / length;
        }
        if (length <= step)
        {
            agent.m_Position = corner;
            step -= length;
            ++agent.m_NextCorner;
        }
        else
        {
            agent.m_Position = agent.m_Position + toCorner * (step / length);
            step = 0.0f;
        }
    }
    // The real displacement over time, so it is shorter than the speed in a step that turns a
    // corner or ends the path.
    agent.m_Velocity = (agent.m_Position - before) / delta;
    Transform* transform = agent.m_Transform;
    transform->SetPosition(agent.m_Position + Vector3{0.0f, agent.m_BaseOffset, 0.0f});
    const Vector3 flat{heading.x, 0.0f, heading.z};
    // A heading that goes almost straight up or down has no flat direction to face.
    if (agent.m_UpdateRotation && flat.SqrMagnitude() > 1e-8f)
    {
        // Walking on to the same corner, the heading changes only by the rounding of each step: a
        // heading within a hundredth of a degree of the one last faced keeps that facing, so an agent
        // that already faces its way is left as it is, as turning it to the rotation it has would.
        if (!SameHeading(flat, agent.m_FacedHeading))
        {
            agent.m_FacedHeading = flat;
            agent.m_Facing = Quaternion::LookRotation(flat.Normalized());
        }
        const Quaternion facing = agent.m_Facing;
        const Quaternion current = transform->GetRotation();
        // Skips writing a rotation that the transform already has.
        if (current.x == facing.x && current.y == facing.y && current.z == facing.z && current.w == facing.w)
            return;
        const float angle = Quaternion::Angle(current, facing);
        const float turn = std::max(0.0f, agent.m_AngularSpeed) * delta;
        // Turns by at most this step's share: with an angle of 90 and a turn of 6, a fifteenth of
        // the way. Tiny angles snap to the facing, which also keeps the division away from zero.
        transform->SetRotation(
            angle <= turn || angle < 1e-4f ? facing : Quaternion::Slerp(current, facing, turn / angle));
    }
}

// The order lets a change take effect within one update: a finished build resettles agents and
// queues their paths, the search may answer them, and the agents then walk on the new corners.
void NavigationModule::OnUpdate()
{
    FinishJobs();
    Search();
    const float delta = Time::GetDeltaTime();
    // The agents lie apart in memory and each step is short: the ones a step or two ahead are
    // fetched while this one walks.
    const std::size_t count = m_Agents.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + 2 < count)
        {
            const NavMeshAgent* later = m_Agents[i + 2];
            __builtin_prefetch(&later->m_MeshID);
            __builtin_prefetch(&later->m_Corners);
            __builtin_prefetch(&later->m_Transform);
        }
        if (i + 1 < count)
        {
            // Reading these two pointers touches the agent itself, which was fetched one step
            // earlier as the agent two ahead; what they point to can now be fetched without
            // waiting.
            __builtin_prefetch(m_Agents[i + 1]->m_Corners.data());
            __builtin_prefetch(m_Agents[i + 1]->m_Transform);
        }
        Move(*m_Agents[i], delta);
    }
}
} // namespace Engine::Navigation
