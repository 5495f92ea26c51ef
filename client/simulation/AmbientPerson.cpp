/*
 * Walks a pooled passer-by from one ambient waypoint to the next. Init gives the person a model if
 * it has none, sets its speed and starts the first walk. Arrival comes back through
 * OnStateComplete, which releases the person to the ambient manager or, for a wanderer, pauses and
 * calls WalkToNext again. Init alone sets m_CurrentWaypoint, so a wanderer's later walks are still
 * chosen from its spawn waypoint.
 */
#include "simulation/AmbientPerson.h"

#include "simulation/AmbientManager.h"
#include "simulation/AmbientWaypoint.h"
#include "simulation/HumanModel.h"
#include "simulation/PersonFieldTypes.h"
#include "simulation/SimManager.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

namespace
{
AmbientManager* Ambient()
{
    // Null without a SimManager; callers then fall back to a fixed speed, or switch the object off
    // instead of releasing it.
    const SimManager* sim = SimManager::Instance();
    return sim != nullptr ? sim->GetAmbientManager() : nullptr;
}
} // namespace

void AmbientPerson::Awake()
{
    Locomotor::Awake();
}

AmbientWaypoint* AmbientPerson::GetCurrentWaypoint() const
{
    return m_CurrentWaypoint.Get();
}

void AmbientPerson::Init(Waypoint* waypoint, bool wanderBehaviour)
{
    const SimManager* sim = SimManager::Instance();
    if (m_CharacterModel.Get() == nullptr && sim != nullptr)
    {
        if (Engine::GameObject* prefab = sim->GetRandomCustomerModelPrefab())
        {
            Engine::Transform* parent = m_CharacterParent.Get();
            Engine::GameObject* model = Engine::Instantiate(prefab, parent != nullptr ? parent : GetTransform());
            m_CharacterModel = model;
            HumanModel* rig = model->GetComponentInChildren<HumanModel>(true);
            sim->AddPeopleAccessory(rig != nullptr ? rig->GetGameObject() : model);
            // Off and on again, so that the person's components take up the new model.
            GetGameObject()->SetActive(false);
            GetGameObject()->SetActive(true);
        }
    }
    InitVisuals();
    m_WanderBehaviour = wanderBehaviour;
    // Has to follow the creation of the model and come before Stand, which poses whatever rig
    // m_HumanModel holds.
    m_HumanModel = GetComponentInChildren<HumanModel>(true);
    Stand();
    const AmbientManager* ambient = Ambient();
    if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
        agent->SetSpeed(ambient != nullptr ? ambient->GetAmbientWalkingSpeed() : 3.5f);

    // Null for a plain Waypoint: the general walking speed then stays and WalkToNext asks the
    // manager for a target. An override of 0 also keeps the general speed, while 1.2 replaces it.
    m_CurrentWaypoint = dynamic_cast<AmbientWaypoint*>(waypoint);
    AmbientWaypoint* current = m_CurrentWaypoint.Get();
    if (current != nullptr && current->GetSpeedOverride() > 0.0f)
        if (Engine::Navigation::NavMeshAgent* agent = GetAgent())
            agent->SetSpeed(current->GetSpeedOverride());
    WalkToNext();
}

void AmbientPerson::WalkToNext()
{
    AmbientManager* ambient = Ambient();
    const AmbientWaypoint* current = m_CurrentWaypoint.Get();
    Waypoint* next = current != nullptr ? current->GetNextWaypoint() : nullptr;
    // A plain spawn waypoint, or an ambient one without next points: any ambient waypoint will do.
    if (next == nullptr && ambient != nullptr)
        next = ambient->GetWaypoint();
    // Without any target no arrival callback would ever come, so the person is given back here.
    if (next == nullptr)
    {
        if (ambient != nullptr)
            ambient->ReleasePerson(this);
        else
            GetGameObject()->SetActive(false);
        return;
    }
    MoveTo(next, [this] { OnStateComplete(); });
}

void AmbientPerson::Stand()
{
    if (HumanModel* rig = m_HumanModel.Get())
    {
        rig->GetTransform()->SetLocalPosition(Engine::Vector3::Zero());
        rig->Stand();
    }
    // Done even without a rig, because Init calls WalkToNext straight afterwards and the walk
    // needs the agent that a pooled person may have had off.
    SetNavAgentEnabled(true);
}

void AmbientPerson::OnStateComplete()
{
    if (m_WanderBehaviour)
    {
        StartCoroutine(MoveToNextWaypoint());
        return;
    }
    if (AmbientManager* ambient = Ambient())
        ambient->ReleasePerson(this);
    else
        GetGameObject()->SetActive(false);
}

Engine::Coroutine AmbientPerson::MoveToNextWaypoint()
{
    co_await Engine::WaitForSeconds{Engine::Random::Range(1.5f, 4.0f)};
    WalkToNext();
}

void AmbientPerson::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<AmbientPerson>("AmbientPerson");
    Person::RegisterFields<AmbientPerson>(builder);
    builder.Field("m_CharacterParent", &AmbientPerson::m_CharacterParent);
}
