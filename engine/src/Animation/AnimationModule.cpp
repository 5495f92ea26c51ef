/*
 * Lists the running Animators and ParticleSystems and steps them on each module update. The lists
 * hold plain pointers, and each object stores its own slot, so it must be removed before it dies.
 */
#include "AnimationModule.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ParticleSystem.h"

namespace Engine::AnimationDetail
{
void AnimationModule::AddAnimator(Animator& animator)
{
    m_Animators.Add(&animator, animator.m_ModuleSlot);
}

void AnimationModule::RemoveAnimator(Animator& animator)
{
    m_Animators.Remove(animator.m_ModuleSlot);
}

void AnimationModule::AddParticleSystem(ParticleSystem& system)
{
    m_ParticleSystems.Add(&system, system.m_ModuleSlot);
}

void AnimationModule::RemoveParticleSystem(ParticleSystem& system)
{
    m_ParticleSystems.Remove(system.m_ModuleSlot);
}

void AnimationModule::OnUpdate()
{
    m_Animators.ForEach([](Animator& animator) { animator.StepFrame(); }, &Animator::m_ModuleSlot,
                        [](const Animator& next)
                        {
                            // Its layers' states and its parameters, each an allocation of its own.
                            __builtin_prefetch(next.m_Layers.data());
                            __builtin_prefetch(next.m_Parameters.data());
                        });
    // Runs after the Animators, so a particle system enabled by an animation event is stepped in
    // the same update.
    m_ParticleSystems.ForEach([](ParticleSystem& system) { system.StepFrame(); },
                              &ParticleSystem::m_ModuleSlot);
}
} // namespace Engine::AnimationDetail
