// The audio manager: the buses it holds, the sound table loaded from its bundle at every boot
// completion (and kept when a later load fails), the player's music and sound options on the buses,
// stopping groups of sounds, the mixer around full-screen ads, and raw instances.

#include "support/AudioTestWorld.h"

#include "audio/AudioManagerBehaviour.h"
#include "audio/UIAudioLookup.h"
#include "boot/GameOptions.h"
#include "core/GameEvents/BootEvents.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/LogCapture.h"
#include "Engine/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace Audio = Engine::Audio;
using AudioTestWorld::AudioTest;

// Exercises the static calls of AudioManagerBehaviour and reads the result back from the audio
// system: mute flags on buses, playback states of raw instances, counts in the audio log and
// captured messages. Tests that need a manager call EnsureInstance first, while others leave it
// out to see what the static calls do alone. Boot completion is simulated by raising the cold or
// warm boot event, so bundles, tuning and preferences have to be in place before the step that
// reads them. Playback states move on only when the runtime advances a frame, which is why some
// checks expect Starting and others Playing.
class AudioManagerTest : public AudioTest
{
protected:
    void TearDown() override
    {
        // Muters are held behind GameOptions' static interface, not by this fixture, so they are
        // cleared before the base fixture tears its world down.
        GameOptions::SetAudioMuters(nullptr, nullptr);
        AudioTest::TearDown();
    }

    static bool Muted(const char* busPath)
    {
        // Starts as false, so a bus whose GetMute writes nothing reads as not muted.
        bool mute = false;
        Audio::AudioSystem::GetBus(busPath).GetMute(mute);
        return mute;
    }
    static Audio::EventInstance Start(const char* path)
    {
        // The handle is returned without being released, so a test can still ask for its state
        // after something else has stopped it.
        Audio::EventInstance instance;
        Audio::AudioSystem::GetEvent(path).CreateInstance(instance);
        instance.Start();
        return instance;
    }
    static Audio::PlaybackState State(const Audio::EventInstance& instance)
    {
        // Starts as Stopped, so an instance whose GetPlaybackState writes nothing also reads as
        // Stopped.
        Audio::PlaybackState state = Audio::PlaybackState::Stopped;
        instance.GetPlaybackState(state);
        return state;
    }
};

TEST_F(AudioManagerTest, EachBootCompletionLoadsTheTableAndReadsTheCurrentTuning)
{
    InstallSoundTableBundle();
    AudioManagerBehaviour* manager = AudioManagerBehaviour::EnsureInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->GetMusicBus().IsValid());
    EXPECT_TRUE(manager->GetGameplayBus().IsValid());
    EXPECT_EQ(AudioManagerBehaviour::GetUIAudioLookup(), nullptr)
        << "no table before the first boot completion";

    // The tuning has to be written before the event is raised, because boot completion is what
    // reads it. It maps Press on Button to UI_ButtonBack, which the sound table resolves to
    // event:/Interface/ButtonBack.
    WriteTuning("ui_audio_events", R"({"Press": {"Button": {"AudioEvents": "UI_ButtonBack"}}})");
    EventManager::Raise(GameEvents::ColdBootCompleteEvent());
    UIAudioLookup* sounds = AudioManagerBehaviour::GetUIAudioLookup();
    ASSERT_NE(sounds, nullptr);
    ASSERT_TRUE(sounds->IsInitialized());
    sounds->PlayEvent("Press", {"Button"});
    EXPECT_EQ(Starts("event:/Interface/ButtonBack"), 1);

    WriteTuning("ui_audio_events", R"({"Press": {"Button": {"AudioEvents": "UI_ButtonClaim"}}})");
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EXPECT_EQ(AudioManagerBehaviour::GetUIAudioLookup(), sounds)
        << "the asset manager answers the same table";
    sounds->PlayEvent("Press", {"Button"});
    EXPECT_EQ(Starts("event:/Interface/ButtonClaim"), 1) << "a warm boot reads the tuning again";
    // The count stays at 1 after the second press: the new tuning replaces the old mapping instead
    // of adding a sound to it.
    EXPECT_EQ(Starts("event:/Interface/ButtonBack"), 1);
}

TEST_F(AudioManagerTest, ATableThatCannotBeLoadedAgainLeavesTheEarlierOneInUse)
{
    InstallSoundTableBundle();
    AudioManagerBehaviour::EnsureInstance();
    EventManager::Raise(GameEvents::ColdBootCompleteEvent());
    UIAudioLookup* sounds = AudioManagerBehaviour::GetUIAudioLookup();
    ASSERT_NE(sounds, nullptr);

    // The table's key is no longer in the asset library at the next boot.
    AudioManagerBehaviour::Instance()->SetUIAudioLookupAsset("Assets/Audio/Gone.asset");
    Engine::LogCapture log;
    EventManager::Raise(GameEvents::WarmBootCompleteEvent());
    EXPECT_TRUE(Reported("Cannot find asset: Assets/Audio/Gone.asset"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "the table loaded before stays in use"));
    ASSERT_EQ(AudioManagerBehaviour::GetUIAudioLookup(), sounds);
    sounds->Play(UIAudioLookup::HUD_CashUp_KEY);
    EXPECT_EQ(Starts("event:/Presentation/HUD/CashUp"), 1) << "sounds still play";

    // Unloading the table's bundle frees the table itself: the manager reads none, it does not dangle.
    m_Assets->UnloadAssetBundle("audio");
    // The lookup is checked one frame after the unload, so the test does not demand that the table
    // be gone within the unload call itself.
    Session().GetRuntime().AdvanceFrames(1);
    EXPECT_EQ(AudioManagerBehaviour::GetUIAudioLookup(), nullptr);
    // The manager's key is still the one that cannot be found, and now there is no earlier table
    // to fall back on; the boot event must get through that as well.
    EXPECT_NO_THROW(EventManager::Raise(GameEvents::WarmBootCompleteEvent()));
}

TEST_F(AudioManagerTest, TheStoredOptionsTakeEffectOnTheBusesAndUnmutingRestoresThem)
{
    // Both preferences are stored before the manager exists, because the first two checks read the
    // buses with no option call in between: 0 turns music off, 1 leaves sound on.
    Engine::PlayerPrefs::SetInt(GameOptions::MUSIC_PREFS, 0);
    Engine::PlayerPrefs::SetInt(GameOptions::SOUND_PREFS, 1);
    AudioManagerBehaviour::EnsureInstance();
    EXPECT_TRUE(Muted("bus:/Music")) << "applied when the manager is made";
    EXPECT_FALSE(Muted("bus:/SoundEffects"));

    AudioManagerBehaviour::MuteEverything(true);
    EXPECT_TRUE(Muted("bus:/Music"));
    EXPECT_TRUE(Muted("bus:/SoundEffects"));
    AudioManagerBehaviour::MuteEverything(false);
    EXPECT_TRUE(Muted("bus:/Music")) << "un-muting restores the stored options, it does not force sound on";
    EXPECT_FALSE(Muted("bus:/SoundEffects"));

    GameOptions::MusicOn(true);
    EXPECT_FALSE(Muted("bus:/Music")) << "storing an option applies it at once";
    GameOptions::SoundOn(false);
    EXPECT_TRUE(Muted("bus:/SoundEffects"));

    // Writing the preference directly bypasses GameOptions, so the music bus stays unmuted from
    // MusicOn(true) until MuteEverything(false) reads the stored options again. The value 2 then
    // mutes it.
    Engine::PlayerPrefs::SetInt(GameOptions::MUSIC_PREFS, 2);
    AudioManagerBehaviour::MuteEverything(false);
    EXPECT_TRUE(Muted("bus:/Music")) << "a stored value other than 1 is off";
}

TEST_F(AudioManagerTest, StopsReachTheirBusOnly)
{
    AudioManagerBehaviour::EnsureInstance();
    const Audio::EventInstance music = Start("event:/Music/Gameplay");
    const Audio::EventInstance ambience = Start("event:/SoundEffects/Ambience/AMB_Level_A");
    const Audio::EventInstance sting = Start("event:/Presentation/Posters/Unlock/ZWomen");
    // One frame takes the new instances from Starting to Playing, the state the music check below
    // expects.
    Session().GetRuntime().AdvanceFrames(1);

    AudioManagerBehaviour::StopGameplayAudio();
    EXPECT_EQ(State(ambience), Audio::PlaybackState::Stopped);
    EXPECT_EQ(State(music), Audio::PlaybackState::Playing);

    AudioManagerBehaviour::StopBus("bus:/SoundEffects/Presentation/Posters/Stings");
    EXPECT_EQ(State(sting), Audio::PlaybackState::Stopped);

    // No frame passes between these calls: the fade leaves the music in Stopping at once, and
    // StopMusic then cuts that same fading instance to Stopped.
    AudioManagerBehaviour::FadeMusic(1.0f);
    EXPECT_EQ(State(music), Audio::PlaybackState::Stopping) << "the music fades as the project defines";
    AudioManagerBehaviour::StopMusic();
    EXPECT_EQ(State(music), Audio::PlaybackState::Stopped);

    const Audio::EventInstance again = Start("event:/Music/Gameplay");
    AudioManagerBehaviour::ForceStop(true);
    EXPECT_EQ(State(again), Audio::PlaybackState::Stopped) << "the master bus holds everything";
}

TEST_F(AudioManagerTest, AnUnknownBusOrAMissingManagerIsLoggedNotThrown)
{
    Engine::LogCapture log;
    // Started directly on the audio system, with no EnsureInstance in this test, so the instance
    // exists while the manager does not.
    const Audio::EventInstance music = Start("event:/Music/Gameplay");
    EXPECT_NO_THROW(AudioManagerBehaviour::ForceStop(false));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "ForceStop: there is no audio manager"));
    EXPECT_NO_THROW(AudioManagerBehaviour::StopBus("bus:/NoSuchBus"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Audio bus not found: \"bus:/NoSuchBus\""));
    AudioManagerBehaviour::MuteMusic(true);
    AudioManagerBehaviour::StopGameplayAudio();
    // Starting, not Playing, is the untouched state here, because no frame has been advanced since
    // the start.
    EXPECT_EQ(State(music), Audio::PlaybackState::Starting) << "without the manager nothing is touched";
    EXPECT_FALSE(Muted("bus:/Music"));
}

TEST_F(AudioManagerTest, ABusTheBanksLackLeavesItAndTheLaterOnesUnset)
{
    // This project declares only the root and music buses. Music is fetched before the sound
    // effects bus and the master bus after it, so the failure in the middle leaves the master
    // handle unset even though "bus:/" is declared.
    ASSERT_TRUE(Audio::AudioSystem::LoadProjectFromText(
        R"({"masterBank": "Master", "banks": [{"name": "Master", "loadAtStart": true}],
            "buses": ["bus:/", "bus:/Music"], "events": {}})"));
    Engine::LogCapture log;
    AudioManagerBehaviour* manager = AudioManagerBehaviour::EnsureInstance();
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "bus:/SoundEffects"));
    EXPECT_TRUE(manager->GetMusicBus().IsValid());
    EXPECT_FALSE(manager->GetSoundFxBus().IsValid());
    EXPECT_FALSE(manager->GetMasterBus().IsValid()) << "the buses after the missing one are not fetched";
    // Muting and stopping now go through handles that were never set, and both calls have to
    // tolerate that.
    EXPECT_NO_THROW(AudioManagerBehaviour::MuteSoundFx(true));
    EXPECT_NO_THROW(AudioManagerBehaviour::ForceStop(true));
}

TEST_F(AudioManagerTest, SuspendAndResumeGoStraightToTheMixer)
{
    AudioManagerBehaviour::Suspend();
    // The second suspend is deliberate: a counting scheme would need two resumes, but the single
    // one below is enough. The log still holds both suspends, since each call is passed on.
    AudioManagerBehaviour::Suspend();
    EXPECT_TRUE(Audio::AudioSystem::IsMixerSuspended());
    AudioManagerBehaviour::Resume();
    EXPECT_FALSE(Audio::AudioSystem::IsMixerSuspended()) << "calls are not counted";
    EXPECT_EQ(Audio::AudioSystem::CountLog(Audio::AudioLogKind::MixerSuspend, ""), 2);
}

TEST_F(AudioManagerTest, OnlyAPlayingLoopIsStoppedByAnAttempt)
{
    const Audio::EventInstance oneShot = Start("event:/Interface/ButtonClaim");
    const Audio::EventInstance loop = Start("event:/Music/Gameplay");
    const Audio::EventInstance stopping = Start("event:/SoundEffects/Ambience/AMB_Level_B");
    Session().GetRuntime().AdvanceFrames(1);
    // The handle is const, so a temporary copy is stopped instead. Copies refer to the same
    // instance, which is why the original reads Stopping afterwards.
    Audio::EventInstance(stopping).Stop(Audio::StopMode::AllowFadeout);

    // The refusals cover a playing one-shot, an empty handle and a loop that is already fading;
    // each returns false and leaves the state alone. Only the loop still in Playing is stopped.
    EXPECT_FALSE(AudioManagerBehaviour::AttemptStopEventOnLoop(oneShot));
    EXPECT_EQ(State(oneShot), Audio::PlaybackState::Playing);
    EXPECT_FALSE(AudioManagerBehaviour::AttemptStopEventOnLoop(Audio::EventInstance()));
    EXPECT_FALSE(AudioManagerBehaviour::AttemptStopEventOnLoop(stopping));
    EXPECT_EQ(State(stopping), Audio::PlaybackState::Stopping);
    EXPECT_TRUE(AudioManagerBehaviour::GetIsLoopingEventPlaying(loop));
    EXPECT_TRUE(AudioManagerBehaviour::AttemptStopEventOnLoop(loop));
    EXPECT_EQ(State(loop), Audio::PlaybackState::Stopped);

    AudioManagerBehaviour::PlayEventOnLoop(loop);
    EXPECT_EQ(State(loop), Audio::PlaybackState::Starting);
    // Clearing the log limits the count to the second call. The loop is still in Starting at that
    // point, so a loop that has not reached Playing already counts as one that plays.
    Audio::AudioSystem::ClearLog();
    AudioManagerBehaviour::PlayEventOnLoop(loop);
    EXPECT_EQ(Starts("event:/Music/Gameplay"), 0) << "a loop that plays is not started again";

    Engine::LogCapture log;
    AudioManagerBehaviour::PlayEventOnce("event:/Interface/ButtonBack");
    EXPECT_EQ(Audio::AudioSystem::CountLog(Audio::AudioLogKind::OneShot, "event:/Interface/ButtonBack"), 1);
    EXPECT_NO_THROW(AudioManagerBehaviour::PlayEventOnce("event:/NoSuchEvent"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "event:/NoSuchEvent"));
}
} // namespace
