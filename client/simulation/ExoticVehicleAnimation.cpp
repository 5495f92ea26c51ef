/*
 * Passes a vehicle's driving state on to its animator, remembering the last value so that repeated
 * calls cost nothing.
 */
#include "simulation/ExoticVehicleAnimation.h"

#include "Engine/Animation/Animator.h"
#include "Engine/ComponentRegistry.h"

void ExoticVehicleAnimation::Awake()
{
    if (m_animator.Get() == nullptr)
        m_animator = GetComponentInChildren<Engine::Animator>(true);
}

void ExoticVehicleAnimation::OnEnable()
{
    // After this the first PlayAnimation(true) writes the bool again, while a first
    // PlayAnimation(false) matches the state and writes nothing.
    m_currentPlayState = false;
}

void ExoticVehicleAnimation::PlayAnimation(bool play)
{
    if (play == m_currentPlayState)
        return;
    if (Engine::Animator* animator = m_animator.Get())
        animator->SetBool("ExoticAnim", play);
    m_currentPlayState = play;
}

void ExoticVehicleAnimation::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<ExoticVehicleAnimation>("ExoticVehicleAnimation")
        .Field("m_animator", &ExoticVehicleAnimation::m_animator);
}
