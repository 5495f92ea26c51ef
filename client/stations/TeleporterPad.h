#pragma once

// TeleporterPad: one pad of a teleporter station. Arriving customers appear on its spawn point after
// the pad's warm-up; leaving customers walk to an exit pad's spawn point and warp out there. The pad
// only plays its effects; the teleporter decides when (Teleporter.h).
//
//   pad->PlayWarmUp();    // ramp-up animation and particles, idle particles off
//   pad->PlayWarpIn();    // the customer appears
//   pad->PlayRampDown();  // the pad's rest is over
//
// Every effect is skipped when m_useParticleEffects is off; a missing animator or particle system
// is skipped on its own.

#include "Engine/Behaviour.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <cstdint>

class Waypoint;

namespace Engine
{
class Animator;
class ParticleSystem;
} // namespace Engine

class TeleporterPad : public Engine::Behaviour
{
public:
    // Animator state ids of "Teleporter_RampUp" and "Teleporter_RampDown".
    static std::int32_t RAMP_UP_HASH();
    static std::int32_t RAMP_DOWN_HASH();

    // Null when the pad has none.
    Waypoint* GetSpawnWaypoint() const;
    // The same waypoint (kept for the customers' exit walk); null when the pad has none.
    Waypoint* GetSpawnPoint() const { return GetSpawnWaypoint(); }
    // The spawn point's world position; the pad's own without one.
    Engine::Vector3 GetSpawnPosition() const;

    void PlayWarmUp();
    void PlayWarpIn();
    void PlayWarpOut();
    void PlayRampDown();
    // Raised by the pad's ramp-up animation: ramp-up particles off, idle ones on.
    void StartIdleFX();

    // Registers the component type "TeleporterPad", its fields and its animation event.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Waypoint> m_spawnPoint;
    bool m_useParticleEffects = true;
    Engine::WeakRef<Engine::ParticleSystem> rampUpPartiles;
    Engine::WeakRef<Engine::ParticleSystem> idleParticles;
    Engine::WeakRef<Engine::ParticleSystem> warpInParticles;
    Engine::WeakRef<Engine::ParticleSystem> warpOutParticles;
    Engine::WeakRef<Engine::Animator> animator;
};
