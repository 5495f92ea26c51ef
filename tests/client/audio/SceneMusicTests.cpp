// Scene music and fireworks: the map's music and ambience follow the map the SDK says is current
// ("GetMapMusic", with the maps' tuning able to name them), wait for the boot flow, stop by their
// fade rule and not at quit; fireworks play on every new burst.

#include "support/AudioTestWorld.h"

#include "audio/AudioManagerBehaviour.h"
#include "audio/FireworksAudio.h"
#include "audio/SceneMusic.h"
#include "audio/UIAudioLookup.h"
#include "boot/GameManager.h"
#include "core/GameEvents/BootEvents.h"
#include "qsdk/Plugin.h"

#include "Engine/Animation/ParticleSystem.h"
#include "Engine/Application.h"
#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace Audio = Engine::Audio;
using AudioTestWorld::AudioTest;

// The table maps both MX_Theatre_A and MX_Theatre_B to this path, so a log count by path cannot
// tell the two names apart. The tests ask Playing() on the wrapper where that matters.
constexpr const char* kMusic = "event:/Music/Gameplay";
constexpr const char* kAmbienceA = "event:/SoundEffects/Ambience/AMB_Level_A";
constexpr const char* kAmbienceB = "event:/SoundEffects/Ambience/AMB_Level_B";

// Counts the starts of all paths together, so a test can show that nothing beyond the expected
// sound was started.
int AllStarts()
{
    int count = 0;
    for (const Audio::AudioLogEntry& entry : Audio::AudioSystem::GetLog())
        count += entry.Kind == Audio::AudioLogKind::Start ? 1 : 0;
    return count;
}

class SceneMusicTest : public AudioTest
{
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        m_Game = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // With the flag set, enabling a scene music plays at once. The boot test clears it again
        // to see the waiting.
        m_Game->BootflowComplete = true;
        m_Sounds = &MakeLookup();
    }

    // A map scene's music object, disabled until the test enables it.
    SceneMusic* MakeSceneMusic()
    {
        Engine::GameObject* holder = Engine::GameObject::Create("MapMusic");
        // Deactivated before the component is added, so that m_AudioLookup is in place by the time
        // the component is first enabled.
        holder->SetActive(false);
        auto* music = holder->AddComponent<SceneMusic>();
        music->m_AudioLookup = m_Sounds;
        return music;
    }

    // True only for a live instance that is starting or playing. A sound that is fading out is in
    // the Stopping state and counts as not playing.
    static bool Playing(const Vantor::FMODEventWrapper& wrapper)
    {
        // Preset to Stopped, so that a query that writes no state reads as not playing.
        Audio::PlaybackState state = Audio::PlaybackState::Stopped;
        wrapper.instance.GetPlaybackState(state);
        return wrapper.instance.IsValid() &&
               (state == Audio::PlaybackState::Starting || state == Audio::PlaybackState::Playing);
    }

    GameManager* m_Game = nullptr;
    UIAudioLookup* m_Sounds = nullptr;
};

TEST_F(SceneMusicTest, TheMusicFollowsTheCurrentMapAndFadesOutWhenDisabled)
{
    SceneMusic* music = MakeSceneMusic();
    music->GetGameObject()->SetActive(true);
    EXPECT_EQ(music->GetMusicKey(), AnimationKey("MX_Theatre_A"));
    EXPECT_EQ(music->GetAmbientKey(), AnimationKey("GP_Amb_Theater_A"));
    EXPECT_TRUE(Playing(m_Sounds->MX_Theatre_A));
    EXPECT_TRUE(Playing(m_Sounds->GP_Amb_Theater_A));

    music->GetGameObject()->SetActive(false);
    EXPECT_EQ(Stops(kMusic, "fade"), 1);
    EXPECT_EQ(Stops(kAmbienceA, "fade"), 1);
    EXPECT_EQ(music->GetMusicKey(), AnimationKey("MX_Theatre_A")) << "the keys are kept";

    // The map changes while the music object is disabled, so the new names can only come from the
    // question asked at the next enable.
    QSDK::Plugin::CallQSDKFunction("CommandSetCurrentMap", "Map_002");
    music->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Playing(m_Sounds->MX_Theatre_B)) << "asked again at every enable";
    EXPECT_TRUE(Playing(m_Sounds->GP_Amb_Theater_B));
    // Level B has an ambience path of its own, so here the log count is enough. The music shares
    // its path with map A and is checked through its wrapper.
    EXPECT_EQ(Starts(kAmbienceB), 1);
    EXPECT_FALSE(Playing(m_Sounds->GP_Amb_Theater_A));
}

TEST_F(SceneMusicTest, AMapsTuningNamesItsOwnMusicAndAnUnknownNamePlaysNothing)
{
    // One name is in the table and one is not, which shows that a bad ambience does not keep the
    // music from playing. The last check also requires that the unknown name logs no error.
    WriteTuning("maps",
                R"({"Map_001": {"Stations": {}, "Music": "MX_Event_Xmas", "Ambient": "NoSuchAmbience"}})");
    SceneMusic* music = MakeSceneMusic();
    Engine::LogCapture log;
    music->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Playing(m_Sounds->MX_Event_Xmas));
    EXPECT_EQ(Starts("event:/Music/Gameplay_Event_Xmas"), 1);
    EXPECT_EQ(AllStarts(), 1) << "only the known name plays";
    music->GetGameObject()->SetActive(false);
    EXPECT_EQ(Stops("event:/Music/Gameplay_Event_Xmas", "immediate"), 1) << "the Xmas music does not fade";
    EXPECT_EQ(log.CountErrors(), 0u);
}

TEST_F(SceneMusicTest, BeforeTheBootCompletesNothingIsAskedAndNothingStops)
{
    m_Game->BootflowComplete = false;
    SceneMusic* music = MakeSceneMusic();
    music->GetGameObject()->SetActive(true);
    EXPECT_EQ(music->GetMusicKey(), AnimationKey());
    // Goes through the same lookup and the same name the scene music would have used. If disabling
    // stopped that name without having played it, this sound would end.
    m_Sounds->Play(UIAudioLookup::MX_Theatre_A_KEY); // some other music plays meanwhile
    music->GetGameObject()->SetActive(false);
    EXPECT_TRUE(Playing(m_Sounds->MX_Theatre_A)) << "a scene music that never played stops nothing";

    m_Game->BootflowComplete = true;
    music->GetGameObject()->SetActive(true);
    EXPECT_EQ(music->GetMusicKey(), AnimationKey("MX_Theatre_A")) << "a later enable plays";
}

TEST_F(SceneMusicTest, QuittingSkipsTheStopAndTheManagersTableServesWithoutOne)
{
    InstallSoundTableBundle();
    AudioManagerBehaviour::EnsureInstance();
    // The manager's table is asked for only after this event, with the bundle installed and the
    // manager present before it is raised.
    EventManager::Raise(GameEvents::ColdBootCompleteEvent());
    UIAudioLookup* table = AudioManagerBehaviour::GetUIAudioLookup();
    ASSERT_NE(table, nullptr);

    SceneMusic* music = MakeSceneMusic();
    // Clears what MakeSceneMusic() assigned, so the sound has to come from the manager's table.
    music->m_AudioLookup = nullptr;
    music->GetGameObject()->SetActive(true);
    EXPECT_TRUE(Playing(table->MX_Theatre_A));

    // Must come before the object is disabled: the same SetActive(false) without it would fade the
    // music out.
    Engine::Application::Quit();
    music->GetGameObject()->SetActive(false);
    EXPECT_TRUE(Playing(table->MX_Theatre_A)) << "no stop while the application quits";
}

TEST_F(SceneMusicTest, AScriptWithoutAnAnswerIsLoggedAndPlaysNothing)
{
    // Redefines the script function so that it answers None. The component must then warn and
    // start neither music nor ambience.
    MarqueeTest::ClientTestSession::RunScript("@qsdk.function\ndef GetMapMusic():\n    return None\n");
    SceneMusic* music = MakeSceneMusic();
    Engine::LogCapture log;
    music->GetGameObject()->SetActive(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "GetMapMusic gave no object"));
    EXPECT_EQ(AllStarts(), 0);
}

using FireworksTest = AudioTest;

TEST_F(FireworksTest, EachRiseOfTheLiveCountPlaysTheEmitter)
{
    Engine::GameObject* holder = Engine::GameObject::Create("Fireworks");
    auto* particles = holder->AddComponent<Engine::ParticleSystem>();
    // Automatic play and emission are switched off, and the lifetime is far longer than the few
    // frames of the test, so no particle is born or dies between two steps.
    particles->SetPlayOnAwake(false);
    particles->SetRateOverTime(0.0f);
    particles->SetStartLifetime(100.0f); // counts change only when the test sets them
    auto* emitter = holder->AddComponent<Audio::AudioEventEmitter>();
    emitter->SetEvent("event:/Presentation/MapUnlock/FW_Fireworks");
    auto* fireworks = holder->AddComponent<FireworksAudio>();
    fireworks->m_ParticleSystem = particles;
    fireworks->m_AudioEmitter = emitter;

    // Plays is the running total of starts. From 0 to 30 gives the first, staying at 30 or falling
    // to 12 and 0 adds none, 0 to 25 gives the second and 25 to 40 the third, so a rise need not
    // begin at zero.
    const struct
    {
        int Count;
        int Plays;
    } frames[] = {{0, 0}, {30, 1}, {30, 1}, {12, 1}, {0, 1}, {25, 2}, {40, 3}};
    for (const auto& frame : frames)
    {
        particles->SetParticleCount(frame.Count);
        // One frame per step lets the component compare the new count with the one it kept from
        // the frame before.
        Session().GetRuntime().AdvanceFrames(1);
        EXPECT_EQ(Starts("event:/Presentation/MapUnlock/FW_Fireworks"), frame.Plays)
            << "count " << frame.Count;
        EXPECT_EQ(fireworks->GetParticleCount(), particles->GetParticleCount());
    }

    Engine::LogCapture log;
    emitter->SetEvent("event:/Presentation/MapUnlock/NoSuchBurst");
    // 80 is above the last count of 40, so this is a rise and a play is attempted with the unknown
    // event. The kept count must be updated even though that play fails.
    particles->SetParticleCount(80);
    Session().GetRuntime().AdvanceFrames(1);
    EXPECT_GE(log.CountErrors(), 1u) << "the middleware's error is logged";
    EXPECT_EQ(fireworks->GetParticleCount(), particles->GetParticleCount()) << "the count still follows";
}
} // namespace
