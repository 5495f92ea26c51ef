/*
 * Registers the audio emitter component and its parameter struct with the component registry,
 * linking each field name to a member.
 */
#include "Engine/Audio/AudioTypes.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/ComponentRegistry.h"

namespace Engine::Audio
{
void RegisterTypes()
{
    ComponentRegistry::RegisterStruct<EmitterParameter>("AudioEmitterParameter")
        .Field("name", &EmitterParameter::Name)
        .Field("value", &EmitterParameter::Value);
    // The strings are separate from the member names, so renaming a member leaves the registered
    // field name unchanged.
    ComponentRegistry::RegisterComponent<AudioEventEmitter>("AudioEventEmitter")
        .Field("event", &AudioEventEmitter::m_Event)
        .Field("playOnEnable", &AudioEventEmitter::m_PlayOnEnable)
        .Field("stopOnDisable", &AudioEventEmitter::m_StopOnDisable)
        .Field("allowFadeout", &AudioEventEmitter::m_AllowFadeout)
        .Field("parameters", &AudioEventEmitter::m_Parameters);
}
} // namespace Engine::Audio
