/*
 * Manages the lanes and the axe stack that the customers of an axe-throwing station share. A lane
 * is claimed by index through its waypoint's occupied flag and stays claimed until ReleaseLane is
 * called with that index. Axes are popped from the back of m_axes and pushed back on return.
 * Releasing a lane wakes nobody by itself; StartNextCustomerInLine does that as a separate step.
 */
#include "stations/TargetRange.h"

#include "simulation/Customer.h"
#include "stations/AttractionFieldTypes.h"
#include "stations/AttractionTuning.h"
#include "stations/Line.h"
#include "stations/Target.h"
#include "stations/TargetRangeBehaviour.h"
#include "stations/Waypoint.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Random.h"
#include "Engine/Transform.h"

void TargetRange::ThrowingLane::PlayHitEffect() const
{
    // Set on each hit, so an axe left showing by an earlier hit disappears again about three times
    // in four.
    if (Engine::GameObject* stuck = m_hitEffectAxe.Get())
        stuck->SetActive(Engine::Random::Value() < STUCK_AXE_CHANCE);
    if (Engine::ParticleSystem* effect = m_hitEffect.Get())
        effect->Play();
}

void TargetRange::Awake()
{
    Station::Awake();
    // The scale is taken from the first axe at start-up, and ReturnAxe gives it to every axe that
    // comes back.
    if (!m_axes.empty())
        if (const Engine::GameObject* first = m_axes.front().Get())
            m_defaultScale = first->GetTransform()->GetLocalScale();
}

void TargetRange::UpdateLevels(const std::string& upgradedUpgrade)
{
    // The base class applies the upgrade first, so that a lane it switches on can already be found
    // by the customer woken next.
    Station::UpdateLevels(upgradedUpgrade);
    StartNextCustomerInLine();
}

int TargetRange::GetAvaiableThrowingLane()
{
    for (std::size_t i = 0; i < m_throwingLanes.size(); ++i)
    {
        Waypoint* spot = m_throwingLanes[i].m_laneWaypoint.Get();
        if (spot == nullptr || !spot->IsActiveAndEnabled() || spot->IsOccupied())
            continue;
        // Finding and claiming are one step, so two customers asking in turn cannot get the same
        // lane. With lane 0 occupied and lane 1 disabled, a free lane 2 is claimed and 2 is
        // returned.
        spot->SetIsOccupied(true);
        return static_cast<int>(i);
    }
    return -1;
}

TargetRange::ThrowingLane* TargetRange::GetLane(int index)
{
    return index >= 0 && index < static_cast<int>(m_throwingLanes.size())
               ? &m_throwingLanes[static_cast<std::size_t>(index)]
               : nullptr;
}

void TargetRange::ReleaseLane(int index)
{
    if (const ThrowingLane* lane = GetLane(index))
        if (Waypoint* spot = lane->m_laneWaypoint.Get())
            spot->SetIsOccupied(false);
}

Engine::GameObject* TargetRange::GetAxe()
{
    // Entries whose axe no longer exists are dropped on the way, so the stack may shrink by more
    // than one.
    while (!m_axes.empty())
    {
        Engine::GameObject* axe = m_axes.back().Get();
        m_axes.pop_back();
        if (axe != nullptr)
            return axe;
    }
    Engine::Debug::LogError(GetName() + ": no axe is left on the stack");
    return nullptr;
}

void TargetRange::ReturnAxe(Engine::GameObject* axe)
{
    if (axe == nullptr)
        return;
    m_axes.emplace_back(axe);
    Engine::Transform* transform = axe->GetTransform();
    // An axe may come back with another parent or scale, so parent, local position and scale are
    // set anew; its local rotation is left as it is.
    transform->SetParent(m_axesParent.Get(), false);
    transform->SetLocalPosition(Engine::Vector3::Zero());
    transform->SetLocalScale(m_defaultScale);
}

void TargetRange::StartNextCustomerInLine()
{
    const int chosen = AttractionTuning::NextLineToServe(
        GetLines(), m_lastLineIndex,
        [](Customer* front)
        {
            // A front customer with no active behaviour, or with one of another type, gives null
            // here and is passed over.
            const auto* waiting = dynamic_cast<TargetRangeBehaviour*>(front->GetActiveStationBehaviour());
            return waiting != nullptr && waiting->IsInControl() &&
                   waiting->GetState() == TargetRangeBehaviour::ETargetRangeState::WaitForLane;
        });
    if (chosen < 0)
        return;
    // Remembered before the wake-up, so a further call made during it already continues from this
    // line.
    m_lastLineIndex = chosen;
    // No lane is reserved here: the customer is only told that its waiting step is over.
    if (Customer* front = GetLines()[static_cast<std::size_t>(chosen)].Get()->GetFrontCustomer())
        front->OnStateComplete();
}

void TargetRange::RegisterType()
{
    // The lane struct is described first because the component's m_throwingLanes field is a list
    // of it.
    Engine::ComponentRegistry::RegisterStruct<ThrowingLane>("TargetRange.ThrowingLane")
        .Field("m_laneWaypoint", &ThrowingLane::m_laneWaypoint)
        .Field("m_target", &ThrowingLane::m_target)
        .Field("m_hitEffect", &ThrowingLane::m_hitEffect)
        .Field("m_hitEffectAxe", &ThrowingLane::m_hitEffectAxe);
    auto builder = Engine::ComponentRegistry::RegisterComponent<TargetRange>("TargetRange");
    Station::RegisterFields<TargetRange>(builder);
    builder.Field("m_throwingLanes", &TargetRange::m_throwingLanes)
        .Field("m_axes", &TargetRange::m_axes)
        .Field("m_axesParent", &TargetRange::m_axesParent)
        .Field("m_throwingSpeed", &TargetRange::m_throwingSpeed)
        .Field("m_rotationSpeed", &TargetRange::m_rotationSpeed)
        .Field("m_axeYRotation", &TargetRange::m_axeYRotation);
}
