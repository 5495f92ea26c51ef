// The event emitter component: play on enable and stop on disable, one-shots against loops, its
// position and parameters, failures, and emitters read from prefab files.

#include "../EngineTestSupport.h"

#include "Engine/Audio/AudioEventEmitter.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Audio/AudioTypes.h"
#include "Engine/Resources.h"
#include "Engine/Transform.h"

using namespace EngineTests;
using namespace Engine::Audio;

namespace
{
// The Arcade event is a loop with a 0.5 s fade-out, two of this fixture's frames; ToiletFlush is a
// one-shot of 1 s, four frames. The frame counts in the tests follow from these numbers.
const char* const kProject = R"({
  "banks": [{"name": "Main", "loadAtStart": true}],
  "buses": ["bus:/", "bus:/SoundEffects/Gameplay"],
  "events": {
    "event:/SoundEffects/Emitter/Arcade": {"bank": "Main", "bus": "bus:/SoundEffects/Gameplay", "oneShot": false,
                                           "length": 5, "fadeOut": 0.5, "parameters": {"Level": {"max": 10}}},
    "event:/SoundEffects/Props/ToiletFlush": {"bank": "Main", "bus": "bus:/SoundEffects/Gameplay", "oneShot": true,
                                              "length": 1}
  }
})";

// Loads a small project for each test and advances the engine in frames of 0.25 s, so that fades
// and lengths end exactly on a frame.
class EmitterTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        RegisterTypes();
        ASSERT_TRUE(AudioSystem::LoadProjectFromText(kProject, "fixture"));
        // The log is emptied after loading, so CountLog sees only what the test itself caused.
        AudioSystem::ClearLog();
    }

    // The emitter is set up on an inactive object, because enabling is what starts it: the event
    // and the flag have to be in place before SetActive(true).
    AudioEventEmitter* MakeEmitter(const char* path, bool playOnEnable)
    {
        Engine::GameObject* go = Engine::GameObject::Create("Station");
        go->SetActive(false);
        auto* emitter = go->AddComponent<AudioEventEmitter>();
        emitter->SetEvent(path);
        emitter->SetPlayOnEnable(playOnEnable);
        go->SetActive(true);
        return emitter;
    }

    void Frames(int count) { m_Runtime->AdvanceFrames(count, 0.25f); }
};

TEST_F(EmitterTest, PlaysWhileEnabledAndFadesOutWhenDisabled)
{
    AudioEventEmitter* emitter = MakeEmitter("event:/SoundEffects/Emitter/Arcade", true);
    EXPECT_TRUE(emitter->IsPlaying());
    // Thirty frames are 7.5 s, well past the event's length of 5 s.
    Frames(30);
    EXPECT_TRUE(emitter->IsPlaying()) << "a loop plays on";
    emitter->GetGameObject()->SetActive(false);
    EXPECT_TRUE(emitter->IsPlaying()) << "fading out";
    // Disabling began the 0.5 s fade-out, which two frames of 0.25 s use up.
    Frames(2);
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_EQ(AudioSystem::GetLiveInstanceCount(), 0) << "released when stopped";
    emitter->GetGameObject()->SetActive(true);
    EXPECT_TRUE(emitter->IsPlaying());
    // One start came from the first enabling and one from the second.
    EXPECT_EQ(AudioSystem::CountLog(AudioLogKind::Start, "event:/SoundEffects/Emitter/Arcade"), 2);
}

TEST_F(EmitterTest, ALoopReusesItsInstanceAndAOneShotStartsANewOne)
{
    AudioEventEmitter* arcade = MakeEmitter("event:/SoundEffects/Emitter/Arcade", false);
    EXPECT_FALSE(arcade->IsPlaying());
    arcade->Play();
    // The handle is kept so that it can be compared after the second Play: a loop that already
    // plays must hold on to the same instance.
    const EventInstance first = arcade->GetEventInstance();
    arcade->Play();
    EXPECT_TRUE(arcade->GetEventInstance() == first);
    EXPECT_EQ(AudioSystem::GetLiveInstanceCount("event:/SoundEffects/Emitter/Arcade"), 1);

    AudioEventEmitter* flush = MakeEmitter("event:/SoundEffects/Props/ToiletFlush", false);
    flush->Play();
    Frames(2);
    flush->Play();
    EXPECT_EQ(AudioSystem::GetLiveInstanceCount("event:/SoundEffects/Props/ToiletFlush"), 2)
        << "the plays overlap";
    // With the two frames above, the first flush has had five: one to start and four for its 1 s.
    // The second has had only three and is still playing.
    Frames(3);
    EXPECT_EQ(AudioSystem::GetLiveInstanceCount("event:/SoundEffects/Props/ToiletFlush"), 1)
        << "the first finished and freed itself";
    flush->Stop();
    // The flush has no fade-out in the project, so one frame is enough to end it.
    Frames(1);
    EXPECT_FALSE(flush->IsPlaying());
}

TEST_F(EmitterTest, FollowsItsObjectAndAppliesItsParameters)
{
    AudioEventEmitter* emitter = MakeEmitter("event:/SoundEffects/Emitter/Arcade", false);
    emitter->GetTransform()->SetPosition({4.0f, 0.0f, -2.0f});
    // No instance exists yet, so the emitter must keep the value and hand it over when Play
    // creates one.
    emitter->SetParameter("Level", 3.0f);
    emitter->Play();
    Engine::Vector3 where;
    emitter->GetEventInstance().Get3DAttributes(where);
    EXPECT_FLOAT_EQ(where.x, 4.0f);
    emitter->GetTransform()->SetPosition({9.0f, 1.0f, 0.0f});
    // The emitter passes its position to the instance as frames run, so the move shows only after
    // one.
    Frames(1);
    emitter->GetEventInstance().Get3DAttributes(where);
    EXPECT_FLOAT_EQ(where.x, 9.0f);
    float level = 0.0f;
    emitter->GetEventInstance().GetParameterByName("Level", level);
    EXPECT_FLOAT_EQ(level, 3.0f);
    // Unlike the position, a parameter reaches the playing instance at once, with no frame in
    // between.
    emitter->SetParameter("Level", 8.0f);
    emitter->GetEventInstance().GetParameterByName("Level", level);
    EXPECT_FLOAT_EQ(level, 8.0f) << "set on the playing instance too";
}

TEST_F(EmitterTest, AnUnknownEventThrowsFromPlayAndIsLoggedOnEnable)
{
    AudioEventEmitter* emitter = MakeEmitter("event:/SoundEffects/Emitter/Missing", false);
    // A direct call lets the exception out to its caller.
    EXPECT_THROW(emitter->Play(), EventNotFoundException);
    EXPECT_FALSE(emitter->IsPlaying());

    Engine::LogCapture log;
    // The same failure while the object is being enabled must not escape from SetActive; it
    // becomes an error in the log and MakeEmitter returns as usual.
    MakeEmitter("event:/SoundEffects/Emitter/Missing", true);
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error,
                     "could not play: Audio event not found: \"event:/SoundEffects/Emitter/Missing\""));

    AudioEventEmitter* silent = MakeEmitter("", true);
    silent->Play();
    EXPECT_FALSE(silent->IsPlaying()) << "no event set: nothing plays";
}

TEST_F(EmitterTest, ComesFromPrefabFilesAndStopsWithItsObject)
{
    // Parameters are a list of name and value pairs, to be applied to the instance when enabling
    // starts it. With allowFadeout false the destroyed object's event must stop without its 0.5 s
    // fade.
    m_Package.Write("resources/Stations/Arcade.json", R"({"prefab": {"name": "Arcade", "components": [
        {"type": "AudioEventEmitter", "fields": {"event": "event:/SoundEffects/Emitter/Arcade",
                                                 "playOnEnable": true, "allowFadeout": false,
                                                 "parameters": [{"name": "Level", "value": 2}]}}]}})");
    Engine::GameObject* arcade =
        Engine::Instantiate(Engine::Resources::Load<Engine::GameObject>("Stations/Arcade"));
    ASSERT_NE(arcade, nullptr);
    auto* emitter = arcade->GetComponent<AudioEventEmitter>();
    EXPECT_TRUE(emitter->IsPlaying());
    float level = 0.0f;
    emitter->GetEventInstance().GetParameterByName("Level", level);
    EXPECT_FLOAT_EQ(level, 2.0f);
    Engine::Destroy(arcade);
    Frames(2); // destroyed at the end of the first frame, freed by the mixer in the second
    // A fade would still be running after these two frames, so the count of 0 also shows that
    // allowFadeout was read from the file.
    EXPECT_EQ(AudioSystem::GetLiveInstanceCount(), 0) << "stopped at once (no fade-out) and freed";
}
} // namespace
