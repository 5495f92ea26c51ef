#pragma once

// SceneMusic: plays the current map's music and ambience while it is enabled and stops them when it
// is disabled. Which sound names belong to the map is the SDK's answer to "GetMapMusic" ({"Music":
// name, "Ambient": name}, names of the sound table), asked afresh at every enable. Place it in a
// map's scene, so that a map switch stops the old map's sounds and starts the new map's.
//
// Enabled before the boot flow has completed it plays nothing and does not retry (a later enable
// plays). Names the table does not know play nothing. Each sound stops as its fade-out flag says
// (the music and ambience of most maps fade out). Quitting the application skips the stop.
//
// The sound table is m_AudioLookup, or the audio manager's table when none is set.

#include "core/AnimationKey.h"

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

class UIAudioLookup;

class SceneMusic final : public Engine::Behaviour
{
public:
    static constexpr const char* GET_MAP_MUSIC = "GetMapMusic";
    static constexpr const char* MUSIC = "Music";
    static constexpr const char* AMBIENT = "Ambient";

    const AnimationKey& GetMusicKey() const { return m_MusicKey; }
    const AnimationKey& GetAmbientKey() const { return m_AmbientKey; }

    // Registers the component type "SceneMusic" (field "m_AudioLookup", a sound table asset).
    static void RegisterType();

    Engine::WeakRef<UIAudioLookup> m_AudioLookup;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    UIAudioLookup* Lookup() const;

    bool m_IsApplicationQuitting = false;
    AnimationKey m_MusicKey;
    AnimationKey m_AmbientKey;
};
