#pragma once

// FireworksAudio: plays its event emitter each time the particle system's live count grows, so that
// every new firework burst is heard. A falling count (bursts dying) plays nothing; the next rise
// plays again. Errors of the middleware while the emitter plays are logged; the count still follows
// the particle system every frame.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class ParticleSystem;
namespace Audio
{
class AudioEventEmitter;
}
} // namespace Engine

class FireworksAudio final : public Engine::Behaviour
{
public:
    int GetParticleCount() const { return m_ParticleCount; }

    // Registers the component type "FireworksAudio" (fields "m_ParticleSystem", "m_AudioEmitter").
    static void RegisterType();

    Engine::WeakRef<Engine::ParticleSystem> m_ParticleSystem;
    Engine::WeakRef<Engine::Audio::AudioEventEmitter> m_AudioEmitter;

protected:
    void Update() override;

private:
    int m_ParticleCount = 0;
};
