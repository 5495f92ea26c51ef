/*
 * Runs a VIP visit from animation events instead of a car. OnPark stops the animator and hands
 * over to VIP's walk and wait; when the figure is back, OnArrivedAtVehicle starts the animator
 * again, and the clip's later OnDespawn switches the object off.
 */
#include "simulation/VIPAnimDriven.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/Transform.h"
#include "Engine/World/BoxCollider.h"
#include "simulation/Person.h"
#include "simulation/traffic/TrafficFlowVIPVehicle.h"
#include "ui/ScreenIDObject.h"

void VIPAnimDriven::OnPark()
{
    if (Engine::Animator* animator = m_Animator.Get())
        animator->SetEnabled(false);
    // Without a spawn point the figure gets out at the VIP object's own position.
    const Engine::Transform* point = m_SpawnPoint.Get();
    SpawnPerson(point != nullptr ? point->GetPosition() : GetTransform()->GetPosition());
}

void VIPAnimDriven::OnDespawn()
{
    GetGameObject()->SetActive(false);
}

// Asks about this object rather than m_Vehicle, so the visit counts as active until OnDespawn.
bool VIPAnimDriven::IsActive() const
{
    return GetGameObject()->GetActiveInHierarchy();
}

// Replaces the base version, so no car is sent away here.
void VIPAnimDriven::OnArrivedAtVehicle()
{
    ShowDisableOnParked(true);
    ShowFigure(false);
    // The departure plays from where the arrival held.
    if (Engine::Animator* animator = m_Animator.Get())
        animator->SetEnabled(true);
}

void VIPAnimDriven::RegisterType()
{
    auto builder = Engine::ComponentRegistry::RegisterComponent<VIPAnimDriven>("VIPAnimDriven");
    VIP::RegisterFields<VIPAnimDriven>(builder);
    builder.Field("m_Animator", &VIPAnimDriven::m_Animator)
        .Field("m_SpawnPoint", &VIPAnimDriven::m_SpawnPoint);
    // The arrival clip on the VIP object calls these at its stop point and at its end.
    Engine::AnimationEventRegistry::Register<VIPAnimDriven>("OnPark", &VIPAnimDriven::OnPark);
    Engine::AnimationEventRegistry::Register<VIPAnimDriven>("OnDespawn", &VIPAnimDriven::OnDespawn);
}
