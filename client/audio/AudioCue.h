#pragma once

// AudioCue: fires a sound once each time its flag rises. UI animation clips drive the flag (the
// animatable property PlayAudioCue sets it to "curve value > 0" at every sample), so a clip carries
// its own sound cues: the curve must fall to 0 or below before the cue can fire again.
//
//   cue->SetPlay(true);    // fires: a UI event at the register's path, or the named sound
//   cue->SetPlay(true);    // nothing (no rise)
//   cue->SetPlay(false); cue->SetPlay(true);   // fires again
//
// With a register (m_UIRegister) the cue is raised as a UI event at the element's registry path;
// otherwise with a sound table (m_UIAudioLookup) it plays the sound of that name; with neither it
// logs an error at each rise.

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class UIAudioLookup;
class UIRegister;

class AudioCue final : public Engine::Behaviour
{
public:
    bool GetPlay() const { return m_PlayAudioCue; }
    void SetPlay(bool value);

    // Registers the component type "AudioCue" (fields "m_UIRegister", "m_UIAudioLookup", "m_AudioCue").
    static void RegisterType();

    Engine::WeakRef<UIRegister> m_UIRegister;
    Engine::WeakRef<UIAudioLookup> m_UIAudioLookup;
    AnimationKey m_AudioCue;

private:
    bool m_PlayAudioCue = false;
};
