#pragma once

// AudioManagerBehaviour: the game's audio service. It holds the four mixer buses the game controls
// (music, sound effects, master, gameplay), loads the sound table (UIAudioLookup, from the asset
// manager by the key m_UIAudioLookupAsset) and initialises it at every boot completion, applies the
// player's music and sound options to the buses, and offers static operations to mute, stop groups
// of sounds, suspend the mixer around full-screen ads, and play or stop raw event instances.
//
//   if (UIAudioLookup* sounds = AudioManagerBehaviour::GetUIAudioLookup()) sounds->Play(key);
//   AudioManagerBehaviour::StopGameplayAudio();                     // at a map switch
//   AudioManagerBehaviour::StopBus("bus:/SoundEffects/Presentation/Posters/Stings");
//   AudioManagerBehaviour::Suspend();  ...  AudioManagerBehaviour::Resume();
//
// Lives on the persistent object "AudioManager" (EnsureInstance), made at process start so that it
// exists before the first boot completion. Static operations marked "if present" do nothing without
// the instance; mute and stop operations on a bus that was never found have no effect.
//
// Options: the manager installs itself as GameOptions' muters, so storing "MusicOn" / "SoundOn"
// mutes or un-mutes the bus at once, and it applies the stored options when it is made (the mute
// flags themselves are stored nowhere).
//
// Failures: a bus the loaded banks lack is logged when the buses are fetched; errors of mute and
// stop are logged; StopBus with an unknown path and ForceStop without the instance log and return.
// When the table cannot be loaded at a boot completion the table of an earlier boot stays in use.
// Main thread only.

#include "core/EventManager.h"
#include "core/Singleton.h"

#include "Engine/Audio/Bus.h"
#include "Engine/Audio/EventDescription.h"
#include "Engine/Audio/EventInstance.h"
#include "Engine/WeakRef.h"

#include <string>
#include <string_view>

class UIAudioLookup;

namespace GameEvents
{
struct ColdBootCompleteEvent;
struct WarmBootCompleteEvent;
} // namespace GameEvents

class AudioManagerBehaviour final : public Singleton<AudioManagerBehaviour>
{
public:
    // The sound table's asset key in the bundled content.
    static constexpr const char* DEFAULT_UI_AUDIO_LOOKUP_ASSET = "Assets/Audio/UIAudioLookup.asset";
    static constexpr const char* MUSIC_BUS = "bus:/Music";
    static constexpr const char* SOUND_FX_BUS = "bus:/SoundEffects";
    static constexpr const char* MASTER_BUS = "bus:/";
    static constexpr const char* GAMEPLAY_BUS = "bus:/SoundEffects/Gameplay";

    // The instance, or a new one on a persistent object "AudioManager" with this table key.
    static AudioManagerBehaviour*
    EnsureInstance(std::string uiAudioLookupAsset = DEFAULT_UI_AUDIO_LOOKUP_ASSET);

    // The loaded and initialised sound table; null before the first boot completion (or without the
    // instance).
    UIAudioLookup* GetLookup() const;
    static UIAudioLookup* GetUIAudioLookup();

    static void MuteMusic(bool mute);
    static void MuteSoundFx(bool mute);
    // true: mutes both; false: restores the stored options (it does not force sound on).
    static void MuteEverything(bool mute);
    static void Mute(Engine::Audio::Bus bus, bool mute);
    static void StopMusic();
    // Stops the music with the events' own fade-out (the time is not used: the audio project's fades
    // govern).
    static void FadeMusic(float fadeTime);
    static void StopGameplayAudio();
    static void StopBus(std::string_view busPath);
    static void ForceStop(bool immediate);
    static void Suspend();
    static void Resume();

    static Engine::Audio::EventDescription GetDescription(const Engine::Audio::EventInstance& instance);
    static bool IsOneShot(const Engine::Audio::EventInstance& instance);
    // Valid, not one-shot, and playing or starting (not sustaining, stopping or stopped).
    static bool GetIsLoopingEventPlaying(const Engine::Audio::EventInstance& instance);
    static void PlayEventOnLoop(const Engine::Audio::EventInstance& instance);
    static void StopEventOnLoop(const Engine::Audio::EventInstance& instance, bool immediate);
    // Stops a looping event that plays, at once; false (and nothing done) otherwise.
    static bool AttemptStopEventOnLoop(const Engine::Audio::EventInstance& instance);
    // Fire and forget at the world origin; an unknown path is logged.
    static void PlayEventOnce(std::string_view path);
    static void PlayEventOnce(const Engine::Audio::EventInstance& instance);

    const std::string& GetUIAudioLookupAsset() const { return m_UIAudioLookupAsset; }
    void SetUIAudioLookupAsset(std::string key) { m_UIAudioLookupAsset = std::move(key); }
    Engine::Audio::Bus GetMusicBus() const { return musicBus; }
    Engine::Audio::Bus GetSoundFxBus() const { return soundFxBus; }
    Engine::Audio::Bus GetMasterBus() const { return masterBus; }
    Engine::Audio::Bus GetGameplayBus() const { return gameplayBus; }

    // Registers the component type "AudioManagerBehaviour" (field "m_UIAudioLookupAsset").
    static void RegisterType();

protected:
    void OnAwake() override;
    void OnDestroy() override;

private:
    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& e);
    void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e);
    void OnBootComplete();
    static void StopAll(Engine::Audio::Bus bus, bool immediate, std::string_view what);

    std::string m_UIAudioLookupAsset = DEFAULT_UI_AUDIO_LOOKUP_ASSET;
    Engine::WeakRef<UIAudioLookup> m_UIAudioLookup;
    Engine::Audio::Bus musicBus;
    Engine::Audio::Bus soundFxBus;
    Engine::Audio::Bus masterBus;
    Engine::Audio::Bus gameplayBus;
    EventManager::EventListenerHandle m_ColdBootListener;
    EventManager::EventListenerHandle m_WarmBootListener;
};
