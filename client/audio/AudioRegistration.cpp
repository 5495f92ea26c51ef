/*
 * The hook is added after the five type registrations, so the component types are already known to
 * the engine by the time it runs and makes the audio manager.
 */
#include "audio/AudioRegistration.h"

#include "audio/AudioCue.h"
#include "audio/AudioManagerBehaviour.h"
#include "audio/FireworksAudio.h"
#include "audio/SceneMusic.h"
#include "audio/UIAudioLookup.h"

#include "Engine/Runtime.h"

void RegisterAudioTypes()
{
    AudioManagerBehaviour::RegisterType();
    AudioCue::RegisterType();
    FireworksAudio::RegisterType();
    SceneMusic::RegisterType();
    UIAudioLookup::RegisterType();
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, "AudioManagerBehaviour",
                                    [] { AudioManagerBehaviour::EnsureInstance(); });
}
