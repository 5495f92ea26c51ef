/*
 * Turns a flag that is set over and over into single sounds: SetPlay compares the new value with
 * the stored one, tries the register first and then the lookup, and logs the object's scene path
 * when both are gone.
 */
#include "audio/AudioCue.h"

#include "audio/UIAudioLookup.h"
#include "core/SceneObjectExtension.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"

#include <string>

void AudioCue::SetPlay(bool value)
{
    if (!m_PlayAudioCue && value)
    {
        if (UIRegister* uiRegister = m_UIRegister.Get())
            uiRegister->PlayEvent(m_AudioCue);
        else if (UIAudioLookup* lookup = m_UIAudioLookup.Get())
            lookup->Play(m_AudioCue);
        else
            Engine::Debug::LogError("Audio cue could not play.  No Register or audio lookup: " +
                                    SceneObjectExtension::GetPath(GetTransform()));
    }
    // Stored even when nothing could play, so a flag held true does not log the error again.
    m_PlayAudioCue = value;
}

void AudioCue::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AudioCue>("AudioCue")
        .Field("m_UIRegister", &AudioCue::m_UIRegister)
        .Field("m_UIAudioLookup", &AudioCue::m_UIAudioLookup)
        .Field("m_AudioCue", &AudioCue::m_AudioCue);
}
