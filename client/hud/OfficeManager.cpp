#include "hud/OfficeManager.h"

#include "simulation/PersonFieldTypes.h"
#include "simulation/RandomPoint.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/Navigation/NavMesh.h"
#include "Engine/Navigation/NavMeshHit.h"
#include "Engine/Runtime.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"

void OfficeManager::Awake()
{
    Person::Awake();
    m_PauseTimer = -1.0f;
    m_StartPoint = GetTransform()->GetPosition();
    // The area is named before the first scene; naming it here too keeps a character of a run
    // started without that hook on its feet (it then finds no such area on the mesh and stands).
    const int area = Engine::Navigation::NavMesh::DefineArea(AREA_NAME);
    if (area < 0)
    {
        m_AreaMask = 0;
        Engine::Debug::LogError(GetName() + ": no navigation area \"" + AREA_NAME +
                                "\" to walk in; the office character stands still");
        return;
    }
    m_AreaMask = static_cast<std::int32_t>(1u << (static_cast<unsigned>(area) % 32u));
}

void OfficeManager::OnUpdate()
{
    Person::OnUpdate();
    m_PauseTimer -= Engine::Time::GetDeltaTime();
    if (m_PauseTimer >= 0.0f)
        return;
    const Engine::Vector2 offset = RandomPoint::InsideUnitCircle();
    const Engine::Vector3 target{m_StartPoint.x + offset.x * m_Radius, m_StartPoint.y,
                                 m_StartPoint.z + offset.y * m_Radius};
    Engine::Navigation::NavMeshHit hit;
    if (m_AreaMask != 0 && Engine::Navigation::NavMesh::SamplePosition(target, hit, m_Radius, m_AreaMask))
        MoveTo(target, ArrivalCallback());
    m_PauseTimer = m_PauseLength;
}

void OfficeManager::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<OfficeManager>("OfficeManager");
    Person::RegisterFields<OfficeManager>(builder);
    builder.Field("m_Radius", &OfficeManager::m_Radius).Field("m_PauseLength", &OfficeManager::m_PauseLength);
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, "OfficeManager.Area",
                                    [] { Engine::Navigation::NavMesh::DefineArea(AREA_NAME); });
}
