/*
 * Gives a surface component its region and ties its life cycle to the navigation module, which
 * holds the mesh under the surface's instance id. Enabling reuses a held mesh or makes one,
 * disabling only switches it off, and destroying removes it.
 */
#include "Engine/Navigation/NavMeshSurface.h"

#include "Engine/Debug.h"
#include "Engine/Transform.h"

#include "NavigationModule.h"

#include <cmath>

namespace Engine::Navigation
{
Bounds NavMeshSurface::GetRegion() const
{
    const Transform* transform = GetTransform();
    const Vector3 scale = transform->GetLossyScale();
    // Absolute values, as a mirrored scale would give a negative size. The box stays axis-aligned:
    // rotation moves its centre but does not turn it.
    const Vector3 size{std::fabs(m_Size.x * scale.x), std::fabs(m_Size.y * scale.y),
                       std::fabs(m_Size.z * scale.z)};
    return Bounds(transform->TransformPoint(m_Center), size);
}

bool NavMeshSurface::BuildNavMesh()
{
    NavigationModule& navigation = NavigationModule::Get();
    BuildOutput output = BuildNavMeshData(navigation.Collect(*this));
    // Read before the output is moved away. Installing can still fail afterwards, hence the
    // HasData check in the result.
    const bool built = output.Problem.empty();
    navigation.Install(*this, std::move(output));
    return built && HasData();
}

std::shared_ptr<AsyncOperation> NavMeshSurface::UpdateNavMeshAsync()
{
    return NavigationModule::Get().StartBuild(*this);
}

void NavMeshSurface::RemoveData()
{
    if (NavigationModule* navigation = RuntimeModule::Find<NavigationModule>())
    {
        navigation->RemoveSurface(GetInstanceID());
    }
}

bool NavMeshSurface::HasData() const
{
    // Find, unlike Get, may give null, which counts as having no data.
    const NavigationModule* navigation = RuntimeModule::Find<NavigationModule>();
    return navigation != nullptr && navigation->SurfaceMesh(GetInstanceID()) != nullptr;
}

int NavMeshSurface::GetPolygonCount() const
{
    const NavigationModule* navigation = RuntimeModule::Find<NavigationModule>();
    const MeshInstance* mesh = navigation != nullptr ? navigation->SurfaceMesh(GetInstanceID()) : nullptr;
    return mesh != nullptr ? mesh->Polygons : 0;
}

void NavMeshSurface::OnEnable()
{
    NavigationModule& navigation = NavigationModule::Get();
    // A disabled surface keeps its mesh, so enabling it again needs no new build.
    if (HasData())
    {
        navigation.SetSurfaceActive(GetInstanceID(), true);
    }
    else if (m_BuildOnEnable)
    {
        navigation.InstallBakedOrBuild(*this);
    }
}

void NavMeshSurface::OnDisable()
{
    if (NavigationModule* navigation = RuntimeModule::Find<NavigationModule>())
    {
        navigation->SetSurfaceActive(GetInstanceID(), false);
    }
}

void NavMeshSurface::OnDestroy()
{
    RemoveData();
}
} // namespace Engine::Navigation
