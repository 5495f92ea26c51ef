/*
 * Compares the particle count of this frame with that of the last one and plays the emitter on a
 * rise.
 */
#include "audio/FireworksAudio.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

#include <exception>

void FireworksAudio::Update()
{
    const Engine::ParticleSystem* particles = m_ParticleSystem.Get();
    if (particles == nullptr)
        return;
    // A rise from 3 to 5 plays once, not twice.
    if (particles->GetParticleCount() > m_ParticleCount)
    {
        if (Engine::Audio::AudioEventEmitter* emitter = m_AudioEmitter.Get())
        {
            try
            {
                emitter->Play();
            }
            catch (const std::exception& error)
            {
                // The exception must end here so that the count below is still stored; otherwise
                // the same rise would trigger again next frame.
                Engine::Debug::LogException(error);
            }
        }
    }
    m_ParticleCount = particles->GetParticleCount();
}

void FireworksAudio::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<FireworksAudio>("FireworksAudio")
        .Field("m_ParticleSystem", &FireworksAudio::m_ParticleSystem)
        .Field("m_AudioEmitter", &FireworksAudio::m_AudioEmitter);
}
