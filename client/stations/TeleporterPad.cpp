/*
 * Plays the looks of a single pad and tells where a customer appears on it. Teleporter calls the
 * effects in order: warm-up, warp-in on arrival, ramp-down after the rest; StartIdleFX is instead
 * registered as an animation event. m_useParticleEffects switches off the animator states along
 * with the particles.
 */
#include "stations/TeleporterPad.h"

#include "stations/Waypoint.h"

#include "Engine/Animation/AnimationEventRegistry.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/ParticleSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Transform.h"

namespace
{
void Emit(const Engine::WeakRef<Engine::ParticleSystem>& particles)
{
    if (Engine::ParticleSystem* system = particles.Get())
        system->Play();
}

void Halt(const Engine::WeakRef<Engine::ParticleSystem>& particles)
{
    if (Engine::ParticleSystem* system = particles.Get())
        system->Stop();
}
} // namespace

std::int32_t TeleporterPad::RAMP_UP_HASH()
{
    // The text has to match the state's name in the animator, since Play finds the state by this
    // hash.
    return Engine::Animator::StringToHash("Teleporter_RampUp");
}

std::int32_t TeleporterPad::RAMP_DOWN_HASH()
{
    return Engine::Animator::StringToHash("Teleporter_RampDown");
}

Waypoint* TeleporterPad::GetSpawnWaypoint() const
{
    return m_spawnPoint.Get();
}

Engine::Vector3 TeleporterPad::GetSpawnPosition() const
{
    const Waypoint* waypoint = m_spawnPoint.Get();
    // Without a waypoint the pad's own position serves, so callers get a usable point either way.
    return waypoint != nullptr ? waypoint->GetTransform()->GetPosition() : GetTransform()->GetPosition();
}

void TeleporterPad::PlayWarmUp()
{
    if (!m_useParticleEffects)
        return;
    if (Engine::Animator* pad = animator.Get())
        pad->Play(RAMP_UP_HASH());
    // The ramp-up particles are not halted by the warp-in; PlayRampDown or StartIdleFX stops them.
    Emit(rampUpPartiles);
    Halt(idleParticles);
}

void TeleporterPad::PlayWarpIn()
{
    if (m_useParticleEffects)
        Emit(warpInParticles);
}

void TeleporterPad::PlayWarpOut()
{
    if (m_useParticleEffects)
        Emit(warpOutParticles);
}

void TeleporterPad::PlayRampDown()
{
    if (!m_useParticleEffects)
        return;
    if (Engine::Animator* pad = animator.Get())
        pad->Play(RAMP_DOWN_HASH());
    // Both effects are halted because either may be running, depending on whether StartIdleFX has
    // come since the warm-up.
    Halt(rampUpPartiles);
    Halt(idleParticles);
}

void TeleporterPad::StartIdleFX()
{
    if (!m_useParticleEffects)
        return;
    Halt(rampUpPartiles);
    Emit(idleParticles);
}

void TeleporterPad::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<TeleporterPad>("TeleporterPad")
        .Field("m_spawnPoint", &TeleporterPad::m_spawnPoint)
        .Field("m_useParticleEffects", &TeleporterPad::m_useParticleEffects)
        .Field("rampUpPartiles", &TeleporterPad::rampUpPartiles)
        .Field("idleParticles", &TeleporterPad::idleParticles)
        .Field("warpInParticles", &TeleporterPad::warpInParticles)
        .Field("warpOutParticles", &TeleporterPad::warpOutParticles)
        .Field("animator", &TeleporterPad::animator);
    // Animation clips refer to the method by this text, so it must stay the same if the method is
    // renamed.
    Engine::AnimationEventRegistry::Register<TeleporterPad>("StartIdleFX", &TeleporterPad::StartIdleFX);
}
