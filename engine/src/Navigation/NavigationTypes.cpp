/*
 * Registers the navigation components by name together with the fields that can be set from data.
 * RegisterTypes is the entry point: it runs the world's registration first, then the local struct
 * that binds each field name to a member pointer. The object file reader later finds types and
 * fields through these names.
 */
#include "Engine/Navigation/NavigationTypes.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Navigation/NavMeshSource.h"
#include "Engine/Navigation/NavMeshSurface.h"
#include "Engine/World/WorldTypes.h"

namespace Engine::Navigation
{
namespace detail
{
// A component class can name this struct as a friend, which forming pointers to its private
// members needs.
struct NavigationRegistration
{
    static void Register()
    {
        // The strings are what object files must spell: renaming one makes a file with the old
        // name fail as an unknown type or field.
        ComponentRegistry::RegisterComponent<NavMeshSurface>("NavMeshSurface")
            .Field("m_Center", &NavMeshSurface::m_Center)
            .Field("m_Size", &NavMeshSurface::m_Size)
            .Field("m_AgentRadius", &NavMeshSurface::m_AgentRadius)
            .Field("m_AgentHeight", &NavMeshSurface::m_AgentHeight)
            .Field("m_AgentClimb", &NavMeshSurface::m_AgentClimb)
            .Field("m_AgentSlope", &NavMeshSurface::m_AgentSlope)
            .Field("m_VoxelSize", &NavMeshSurface::m_VoxelSize)
            .Field("m_CollectChildrenOnly", &NavMeshSurface::m_CollectChildrenOnly)
            .Field("m_BuildOnEnable", &NavMeshSurface::m_BuildOnEnable);
        ComponentRegistry::RegisterComponent<NavMeshSource>("NavMeshSource")
            .Field("m_Shape", &NavMeshSource::m_Shape)
            .Field("m_Center", &NavMeshSource::m_Center)
            .Field("m_Size", &NavMeshSource::m_Size)
            .Field("m_Area", &NavMeshSource::m_Area);
        // Only settings are listed. Running state such as m_Queued is left out, so a file that
        // names it is refused.
        ComponentRegistry::RegisterComponent<NavMeshAgent>("NavMeshAgent")
            .Field("m_Speed", &NavMeshAgent::m_Speed)
            .Field("m_Acceleration", &NavMeshAgent::m_Acceleration)
            .Field("m_AngularSpeed", &NavMeshAgent::m_AngularSpeed)
            .Field("m_StoppingDistance", &NavMeshAgent::m_StoppingDistance)
            .Field("m_AutoBraking", &NavMeshAgent::m_AutoBraking)
            .Field("m_Radius", &NavMeshAgent::m_Radius)
            .Field("m_Height", &NavMeshAgent::m_Height)
            .Field("m_BaseOffset", &NavMeshAgent::m_BaseOffset)
            .Field("m_AreaMask", &NavMeshAgent::m_AreaMask)
            .Field("m_UpdateRotation", &NavMeshAgent::m_UpdateRotation);
    }
};
} // namespace detail

void RegisterTypes()
{
    World::RegisterTypes();
    detail::NavigationRegistration::Register();
}
} // namespace Engine::Navigation
