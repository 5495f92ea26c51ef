#pragma once
// NavMeshSurface: builds the navigation mesh of a region from the sources in it (NavMeshSource) for
// one kind of agent, and keeps it in the world while enabled. The region is a box around the
// surface's object (its rotation is not used). Only sources of the surface's own scene count: a scene
// loaded beside another (a map loaded while the one it replaces is still there) builds from its own.
//
//   auto* surface = map->AddComponent<Engine::Navigation::NavMeshSurface>();
//   surface->SetRegion({0, 0, 0}, {200, 20, 200});
//   surface->BuildNavMesh();                               // now
//   auto op = surface->UpdateNavMeshAsync();               // rebuilt in the next frame
//   op->OnCompleted([](Engine::AsyncOperation&) { ... });  // the new mesh is in place
//
// With build-on-enable (the default) a surface without a mesh gets one when it is enabled: the mesh
// baked into the package for it ("navmesh/<scene>/<object>.navmesh", written by the navmesh_bake tool
// when the package is made) when that was made from the geometry and settings the surface has now,
// else one built there and then (with a line saying why, when the package holds baked meshes). An asynchronous rebuild collects the sources
// at the call, builds on a worker thread and puts the mesh in place during the next frame's
// navigation pass (waiting for the worker if it is not done), then completes the operation; agents
// on the old mesh move onto the new one and ask again for their paths. Rebuilds complete in the
// order they were asked.
//
// A region without walkable geometry gives an empty mesh: a warning line, no paths, no samples.

#include "Engine/AsyncOperation.h"
#include "Engine/Behaviour.h"
#include "Engine/Bounds.h"
#include "Engine/Vector3.h"

#include <memory>

namespace Engine::Navigation
{
namespace detail
{
struct NavigationRegistration;
}

class NavMeshSurface : public Behaviour
{
public:
    // The region in the object's space: its centre and size.
    void SetRegion(Vector3 center, Vector3 size)
    {
        m_Center = center;
        m_Size = size;
    }
    // The region in world space.
    Bounds GetRegion() const;

    // The agents the mesh is built for: radius and height, the highest step they climb and the
    // steepest slope in degrees they walk.
    float GetAgentRadius() const { return m_AgentRadius; }
    void SetAgentRadius(float radius) { m_AgentRadius = radius; }
    float GetAgentHeight() const { return m_AgentHeight; }
    void SetAgentHeight(float height) { m_AgentHeight = height; }
    float GetAgentClimb() const { return m_AgentClimb; }
    void SetAgentClimb(float climb) { m_AgentClimb = climb; }
    float GetAgentSlope() const { return m_AgentSlope; }
    void SetAgentSlope(float degrees) { m_AgentSlope = degrees; }
    // The horizontal size of the build's cells; 0 or less: a third of the agents' radius.
    float GetVoxelSize() const { return m_VoxelSize; }
    void SetVoxelSize(float size) { m_VoxelSize = size; }
    // Only sources among the surface's own children (and its object) count, not the whole scene's.
    bool GetCollectChildrenOnly() const { return m_CollectChildrenOnly; }
    void SetCollectChildrenOnly(bool childrenOnly) { m_CollectChildrenOnly = childrenOnly; }
    bool GetBuildOnEnable() const { return m_BuildOnEnable; }
    void SetBuildOnEnable(bool build) { m_BuildOnEnable = build; }

    // Builds now and puts the mesh in place; false when the region has no walkable geometry or the
    // build failed (a log line says which).
    bool BuildNavMesh();
    std::shared_ptr<AsyncOperation> UpdateNavMeshAsync();
    // Drops the mesh.
    void RemoveData();
    bool HasData() const;
    // Polygons of the mesh (0 without one).
    int GetPolygonCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct detail::NavigationRegistration;
    friend class NavigationModule;

    Vector3 m_Center;
    Vector3 m_Size{100.0f, 20.0f, 100.0f};
    float m_AgentRadius = 0.5f;
    float m_AgentHeight = 2.0f;
    float m_AgentClimb = 0.4f;
    float m_AgentSlope = 45.0f;
    float m_VoxelSize = 0.0f;
    bool m_CollectChildrenOnly = false;
    bool m_BuildOnEnable = true;
};
} // namespace Engine::Navigation
