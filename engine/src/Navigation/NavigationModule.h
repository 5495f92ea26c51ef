#pragma once
// The navigation module's per-runtime state: area names and costs, the meshes of the surfaces, the
// enabled agents, their path requests and the asynchronous builds. Engine-internal; the only place
// that sees Detour.

#include "NavMeshBuild.h"

#include "Engine/AsyncOperation.h"
#include "Engine/InstanceID.h"
#include "Engine/Navigation/NavMeshPath.h"
#include "Engine/RuntimeModule.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <array>
#include <deque>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Navigation
{
class NavMeshAgent;
class NavMeshSurface;

// One surface's mesh in Detour form. A rebuild makes a new one with a new id.
struct MeshInstance
{
    MeshInstance() = default;
    MeshInstance(const MeshInstance&) = delete;
    MeshInstance& operator=(const MeshInstance&) = delete;
    ~MeshInstance();

    int ID = 0;
    dtNavMesh* Mesh = nullptr;
    // Direct queries, and the one that keeps the budgeted search across frames.
    dtNavMeshQuery* Query = nullptr;
    dtNavMeshQuery* Sliced = nullptr;
    int Polygons = 0;
    float CellHeight = 0.0f;
};

// A point on a mesh.
struct MeshPoint
{
    int Mesh = 0;
    dtPolyRef Polygon = 0;
    Vector3 Position;
};

class NavigationModule : public RuntimeModule
{
public:
    NavigationModule();
    ~NavigationModule() override;

    static NavigationModule& Get() { return RuntimeModule::Get<NavigationModule>(); }

    std::array<std::string, 16> AreaNames;
    std::array<float, 16> AreaCosts{};
    int Iterations = 100;
    // -1 for an unknown name.
    int AreaNumber(std::string_view name) const;

    // Queries.
    dtQueryFilter MakeFilter(int areaMask) const;
    const MeshInstance* FindMesh(int id) const;
    // The nearest mesh point within the box of half extents around a point, on the given mesh or
    // (mesh 0) on any; the distance counts heights less the mesh's height accuracy.
    bool Nearest(Vector3 point, Vector3 extents, const dtQueryFilter& filter, int onlyMesh, MeshPoint& out,
                 float* distance = nullptr) const;
    bool FindPath(const MeshPoint& start, const MeshPoint& end, const dtQueryFilter& filter,
                  NavMeshPath& path) const;
    bool HasAnyMesh() const;

    // Surfaces. A surface's build input: its settings and the sources of its own scene.
    BuildInput Collect(const NavMeshSurface& surface) const;
    void Install(const NavMeshSurface& surface, BuildOutput output);
    // Puts the surface's baked mesh from the package in place when it was made from the input the
    // surface collects now, else builds it (a line says why, when the package holds baked meshes).
    void InstallBakedOrBuild(const NavMeshSurface& surface);
    void SetSurfaceActive(InstanceID surface, bool active);
    void RemoveSurface(InstanceID surface);
    const MeshInstance* SurfaceMesh(InstanceID surface) const;
    std::shared_ptr<AsyncOperation> StartBuild(const NavMeshSurface& surface);

    // Agents.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    // Stands the agent on the mesh nearest its transform (or takes it off the mesh).
    void PlaceAgent(NavMeshAgent& agent);
    void RequestPath(NavMeshAgent& agent);
    void CancelRequest(NavMeshAgent& agent);
    Vector3 AgentExtents(const NavMeshAgent& agent) const;

    void OnUpdate() override;

private:
    struct SurfaceEntry
    {
        InstanceID Surface;
        std::shared_ptr<MeshInstance> Mesh;
        bool Active = false;
    };
    struct Job
    {
        WeakRef<NavMeshSurface> Surface;
        std::string Name;
        std::shared_ptr<AsyncOperation> Operation;
        std::future<BuildOutput> Result;
        // The frame it was asked in: it completes in a later one.
        int Frame = 0;
    };

    SurfaceEntry* Entry(InstanceID surface);
    // Agents on a mesh that went away, and agents off the mesh, stand again and ask again.
    void Resettle(int goneMesh);
    void FinishJobs();
    void Search();
    void Move(NavMeshAgent& agent, float delta);
    // The queue of path requests: an agent is in it at most once (its m_Queued says whether).
    void PopRequest();
    void DropRequest(NavMeshAgent& agent);
    void Finish(NavMeshAgent& agent, const std::vector<Vector3>& corners, NavMeshPathStatus status);

    std::vector<SurfaceEntry> m_Surfaces;
    std::vector<NavMeshAgent*> m_Agents;
    std::deque<NavMeshAgent*> m_Requests;
    std::deque<Job> m_Jobs;
    int m_NextMeshID = 1;

    // The budgeted search in progress.
    NavMeshAgent* m_Searching = nullptr;
    std::uint32_t m_SearchingSerial = 0;
    int m_SearchingMesh = 0;
    dtPolyRef m_SearchEnd = 0;
    Vector3 m_SearchEndPosition;
    dtQueryFilter m_SearchFilter;
};
} // namespace Engine::Navigation
