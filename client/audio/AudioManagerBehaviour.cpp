/*
 * Keeps handles to four mixer buses and the UI sound table, and offers static calls that mute,
 * stop and start sounds. EnsureInstance creates the manager, OnAwake fetches the buses and applies
 * the sound options, and the boot-complete events load the table, so GetUIAudioLookup can return
 * null until a boot has finished. The mute and stop calls for music, effects and gameplay find the
 * manager through Instance() and do nothing without one, while StopBus, Suspend, Resume and the
 * event helpers need no manager.
 */
#include "audio/AudioManagerBehaviour.h"

#include "audio/UIAudioLookup.h"
#include "boot/GameOptions.h"
#include "core/GameEvents/BootEvents.h"
#include "world/AssetManager.h"

#include "Engine/Audio/AudioResult.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

#include <exception>
#include <string>
#include <utility>

namespace
{
namespace Audio = Engine::Audio;

void LogFailure(std::string_view what, Audio::Result result)
{
    Engine::Debug::LogError(std::string(what) + " failed: " + Audio::ToString(result));
}
} // namespace

// The asset key counts only for the call that creates the manager; a later call with another key
// gets the existing manager and its old key.
AudioManagerBehaviour* AudioManagerBehaviour::EnsureInstance(std::string uiAudioLookupAsset)
{
    if (AudioManagerBehaviour* existing = Instance())
        return existing;
    Engine::GameObject* holder = Engine::GameObject::Create("AudioManager");
    Engine::DontDestroyOnLoad(holder);
    holder->SetActive(false); // the key is set before the component wakes
    auto* manager = holder->AddComponent<AudioManagerBehaviour>();
    manager->m_UIAudioLookupAsset = std::move(uiAudioLookupAsset);
    holder->SetActive(true);
    return Instance();
}

UIAudioLookup* AudioManagerBehaviour::GetLookup() const
{
    return m_UIAudioLookup.Get();
}

UIAudioLookup* AudioManagerBehaviour::GetUIAudioLookup()
{
    const AudioManagerBehaviour* manager = Instance();
    return manager != nullptr ? manager->GetLookup() : nullptr;
}

void AudioManagerBehaviour::OnAwake()
{
    // In this order; a bus the loaded banks lack leaves it and the ones after it unset.
    try
    {
        musicBus = Audio::AudioSystem::GetBus(MUSIC_BUS);
        soundFxBus = Audio::AudioSystem::GetBus(SOUND_FX_BUS);
        masterBus = Audio::AudioSystem::GetBus(MASTER_BUS);
        gameplayBus = Audio::AudioSystem::GetBus(GAMEPLAY_BUS);
    }
    catch (const std::exception& error)
    {
        // Catching here lets the rest of the wake-up go on. If the sound effects bus is missing,
        // for example, musicBus is set, the other three stay invalid, and later mutes and stops on
        // those three are skipped.
        Engine::Debug::LogError(std::string("Audio buses: ") + error.what());
    }
    m_ColdBootListener = EventManager::AddListener(this, &AudioManagerBehaviour::OnColdBootComplete);
    m_WarmBootListener = EventManager::AddListener(this, &AudioManagerBehaviour::OnWarmBootComplete);
    // These are static functions that look up the manager at each call, so the options hold no
    // pointer to this object and OnDestroy has nothing to take back.
    GameOptions::SetAudioMuters(&AudioManagerBehaviour::MuteMusic, &AudioManagerBehaviour::MuteSoundFx);
    // Passing false applies the saved options rather than un-muting, so the buses must have been
    // fetched by now.
    MuteEverything(false);
}

void AudioManagerBehaviour::OnDestroy()
{
    // Both listeners were added with this object as their target, so they have to go before it
    // does.
    m_ColdBootListener.Remove();
    m_WarmBootListener.Remove();
}

void AudioManagerBehaviour::OnColdBootComplete(const GameEvents::ColdBootCompleteEvent&)
{
    OnBootComplete();
}

void AudioManagerBehaviour::OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&)
{
    OnBootComplete();
}

// Runs after cold and warm boots alike, so the table is loaded anew each time. A failed load never
// clears a table that an earlier boot left in place.
void AudioManagerBehaviour::OnBootComplete()
{
    UIAudioLookup* loaded = nullptr;
    if (AssetManager* assets = AssetManager::Instance(); assets == nullptr)
        Engine::Debug::LogError("Sound table: there is no asset manager to load " + m_UIAudioLookupAsset);
    else if (m_UIAudioLookupAsset.empty())
        Engine::Debug::LogError("Sound table: no asset key is set");
    else
        loaded = assets->Load<UIAudioLookup>(m_UIAudioLookupAsset);

    // With no new table and no old one, neither branch runs and the lookup stays null.
    if (loaded != nullptr)
        m_UIAudioLookup = loaded;
    else if (m_UIAudioLookup.Get() != nullptr)
        Engine::Debug::LogWarning("Sound table " + m_UIAudioLookupAsset +
                                  " could not be loaded again; the table loaded before stays in use");
    // Also reached when the old table was kept, so Initialize has to bear being called more than
    // once on the same table.
    if (UIAudioLookup* table = m_UIAudioLookup.Get())
        table->Initialize();
}

void AudioManagerBehaviour::MuteMusic(bool mute)
{
    if (const AudioManagerBehaviour* manager = Instance())
        Mute(manager->musicBus, mute);
}

void AudioManagerBehaviour::MuteSoundFx(bool mute)
{
    if (const AudioManagerBehaviour* manager = Instance())
        Mute(manager->soundFxBus, mute);
}

// True silences music and effects whatever the options say. False goes back to the options: with
// MusicOn() false and SoundOn() true, the music stays muted and the effects are heard.
void AudioManagerBehaviour::MuteEverything(bool mute)
{
    if (mute)
    {
        MuteMusic(true);
        MuteSoundFx(true);
        return;
    }
    MuteMusic(!GameOptions::MusicOn());
    MuteSoundFx(!GameOptions::SoundOn());
}

void AudioManagerBehaviour::Mute(Engine::Audio::Bus bus, bool mute)
{
    if (!bus.IsValid())
        return; // never found: logged when the buses were fetched
    if (const Audio::Result result = bus.SetMute(mute); result != Audio::Result::Ok)
        LogFailure(mute ? "Muting an audio bus" : "Un-muting an audio bus", result);
}

// An invalid bus returns without a log entry, so a caller cannot tell that nothing was stopped.
void AudioManagerBehaviour::StopAll(Engine::Audio::Bus bus, bool immediate, std::string_view what)
{
    if (!bus.IsValid())
        return;
    const Audio::Result result =
        bus.StopAllEvents(immediate ? Audio::StopMode::Immediate : Audio::StopMode::AllowFadeout);
    if (result != Audio::Result::Ok)
        LogFailure(what, result);
}

void AudioManagerBehaviour::StopMusic()
{
    if (const AudioManagerBehaviour* manager = Instance())
        StopAll(manager->musicBus, true, "Stopping the music");
}

// The argument is not read; the AllowFadeout stop mode alone decides how the music ends.
void AudioManagerBehaviour::FadeMusic(float)
{
    if (const AudioManagerBehaviour* manager = Instance())
        StopAll(manager->musicBus, false, "Fading the music out");
}

void AudioManagerBehaviour::StopGameplayAudio()
{
    if (const AudioManagerBehaviour* manager = Instance())
        StopAll(manager->gameplayBus, true, "Stopping the gameplay audio");
}

// Looks the bus up by its path on each call, so it also reaches buses the manager keeps no handle
// to.
void AudioManagerBehaviour::StopBus(std::string_view busPath)
{
    Audio::Bus bus;
    if (const Audio::Result result = Audio::AudioSystem::TryGetBus(busPath, bus); result != Audio::Result::Ok)
    {
        Engine::Debug::LogError("Audio bus not found: \"" + std::string(busPath) + "\"; nothing stopped");
        return;
    }
    // The joined text is a temporary that lives until this call returns; StopAll may read its view
    // of it but must not keep it.
    StopAll(bus, true, "Stopping the audio bus " + std::string(busPath));
}

void AudioManagerBehaviour::ForceStop(bool immediate)
{
    const AudioManagerBehaviour* manager = Instance();
    if (manager == nullptr)
    {
        Engine::Debug::LogError("ForceStop: there is no audio manager; nothing stopped");
        return;
    }
    StopAll(manager->masterBus, immediate, "Stopping every sound");
}

void AudioManagerBehaviour::Suspend()
{
    if (const Audio::Result result = Audio::AudioSystem::MixerSuspend(); result != Audio::Result::Ok)
        LogFailure("Suspending the mixer", result);
}

void AudioManagerBehaviour::Resume()
{
    if (const Audio::Result result = Audio::AudioSystem::MixerResume(); result != Audio::Result::Ok)
        LogFailure("Resuming the mixer", result);
}

Engine::Audio::EventDescription
AudioManagerBehaviour::GetDescription(const Engine::Audio::EventInstance& instance)
{
    Audio::EventDescription description;
    instance.GetDescription(description);
    return description;
}

// The flag starts as false, so an instance whose description yields no answer is treated as
// looping.
bool AudioManagerBehaviour::IsOneShot(const Engine::Audio::EventInstance& instance)
{
    bool oneShot = false;
    GetDescription(instance).IsOneshot(oneShot);
    return oneShot;
}

// One-shots, invalid instances and a failed state query all give false. Starting counts as
// playing, so a second request made before the sound is heard does not start it again.
bool AudioManagerBehaviour::GetIsLoopingEventPlaying(const Engine::Audio::EventInstance& instance)
{
    if (!instance.IsValid() || IsOneShot(instance))
        return false;
    Audio::PlaybackState state = Audio::PlaybackState::Stopped;
    if (instance.GetPlaybackState(state) != Audio::Result::Ok)
        return false;
    return state == Audio::PlaybackState::Playing || state == Audio::PlaybackState::Starting;
}

// The check guards looping events only. A one-shot is never reported as a playing loop, so it is
// started at each call.
void AudioManagerBehaviour::PlayEventOnLoop(const Engine::Audio::EventInstance& instance)
{
    if (instance.IsValid() && !GetIsLoopingEventPlaying(instance))
        Audio::EventInstance(instance).Start();
}

void AudioManagerBehaviour::StopEventOnLoop(const Engine::Audio::EventInstance& instance, bool immediate)
{
    if (instance.IsValid())
        Audio::EventInstance(instance).Stop(immediate ? Audio::StopMode::Immediate
                                                      : Audio::StopMode::AllowFadeout);
}

// True means that a looping event was found playing and was told to stop at once; one-shots are
// left to run out.
bool AudioManagerBehaviour::AttemptStopEventOnLoop(const Engine::Audio::EventInstance& instance)
{
    if (!GetIsLoopingEventPlaying(instance))
        return false;
    StopEventOnLoop(instance, true);
    return true;
}

// Plays at the world origin. Only an unknown event path is caught and logged; other exceptions
// reach the caller.
void AudioManagerBehaviour::PlayEventOnce(std::string_view path)
{
    try
    {
        Audio::AudioSystem::PlayOneShot(path, Engine::Vector3{0.0F, 0.0F, 0.0F});
    }
    catch (const Audio::EventNotFoundException& error)
    {
        Engine::Debug::LogError(error.what());
    }
}

// Unlike PlayEventOnLoop, this starts the instance without asking whether it is already playing.
void AudioManagerBehaviour::PlayEventOnce(const Engine::Audio::EventInstance& instance)
{
    if (instance.IsValid())
        Audio::EventInstance(instance).Start();
}

// Only the asset key is registered as a field; buses, table and listeners are filled in at run
// time.
void AudioManagerBehaviour::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<AudioManagerBehaviour>("AudioManagerBehaviour")
        .Field("m_UIAudioLookupAsset", &AudioManagerBehaviour::m_UIAudioLookupAsset);
}
