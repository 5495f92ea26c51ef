#pragma once

// UpgradePoof: the burst a station plays on an upgraded part when a level of it is bought. Play takes
// an upgrade effect from the park's effect pools (nothing when there is none), puts it on the poof
// with the poof's own local scale, plays its particle system (and its audio emitter when it has one)
// and gives it back to the pools once the particles have stopped, checked at once and then every
// frame. A second Play while an effect is held gives the held one back first, so a poof holds one
// effect at most. Switched off while it holds one, it gives it back at once (when the park is still
// there).

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class GameObject;
class ParticleSystem;
} // namespace Engine

class UpgradePoof : public Engine::Behaviour
{
public:
    void Play();
    // Plays started, whether or not an effect was free.
    int GetPlayCount() const { return m_PlayCount; }
    // The effect held now, or null.
    Engine::GameObject* HeldEffect() const { return m_Effect.Get(); }

    // Registers the component type "UpgradePoof" for scene and prefab files.
    static void RegisterType();

protected:
    void OnDisable() override;

private:
    Engine::Coroutine ReleaseWhenStopped();
    void Release();

    Engine::WeakRef<Engine::ParticleSystem> m_ParticleSystem;
    Engine::WeakRef<Engine::GameObject> m_Effect;
    int m_PlayCount = 0;
};
