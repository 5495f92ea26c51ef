#pragma once

// LaserTagGun: one gun of a laser-tag team. Firing plays its beam effect along the gun's forward,
// spread by up to RANDOM_SPREAD. Between matches the gun rests, hidden, under the object it was placed
// under in the scene.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class ParticleSystem;
class Transform;
} // namespace Engine

class LaserTagGun : public Engine::Behaviour
{
public:
    static constexpr float RANDOM_SPREAD = 0.05f;

    void Fire();
    // Hidden, back under its resting parent, unit scale.
    void PutAway();
    int GetShotsFired() const { return m_ShotsFired; }

    // Registers the component type "LaserTagGun" and its fields for scene and prefab files.
    static void RegisterType();

    // Scene-set.
    Engine::WeakRef<Engine::ParticleSystem> m_BeamFX;

protected:
    void Awake() override;

private:
    Engine::WeakRef<Engine::Transform> m_RestingParent;
    bool m_HasRestingParent = false;
    int m_ShotsFired = 0;
};
