// The audio event wrapper against the middleware stand-in and the bundled audio project: the first
// play's lookup, one-shot plays that overlap, loops that reuse their instance (also while fading
// out), snapshots, fade rules, parameters set before the start, unknown and empty paths.

#include "audio/FMODEventWrapper.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
namespace Audio = Engine::Audio;

// Plays FMODEventWrapper objects on a started runtime and checks two things: which instance handle
// the wrapper holds after each call, and what the audio log recorded. The paths below pick the
// cases, and the lengths noted beside them decide how far each test advances time, so changing a
// sound's length or fade in the audio project can break the timing checks. Handles are copied out
// of a wrapper before the next play, because that play may replace them.
constexpr const char* kClaim = "event:/Interface/ButtonClaim"; // one-shot, 0.5 s
constexpr const char* kMusic = "event:/Music/Gameplay";        // loop, fades out over 2 s
constexpr const char* kVoice = "event:/SoundEffects/VO/Manager_Start";
constexpr const char* kDuck = "snapshot:/PosterDuck";
constexpr const char* kStingerDuck = "snapshot:/StingerDuck"; // the project marks it one-shot, 4 s

// Starts a fresh runtime for each test from the package folder, whose audio project has to define
// the paths above. The runtime goes away with the fixture, after the wrappers local to the test
// body.
class EventWrapperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Engine::RuntimeOptions options;
        options.PackagePath = MARQUEE_PACKAGE_DIR;
        m_Runtime = std::make_unique<Engine::Runtime>(options);
        m_Runtime->Start();
    }

    // Counts log entries since the log was last cleared, not instances that are alive now.
    static int Count(Audio::AudioLogKind kind, const char* path)
    {
        return Audio::AudioSystem::CountLog(kind, path);
    }
    static Audio::PlaybackState State(const Audio::EventInstance& instance)
    {
        Audio::PlaybackState state = Audio::PlaybackState::Stopped;
        instance.GetPlaybackState(state);
        return state;
    }

    std::unique_ptr<Engine::Runtime> m_Runtime;
};

TEST_F(EventWrapperTest, AOneShotPlayedTwiceOverlapsAndStopReachesOnlyTheLatest)
{
    Vantor::FMODEventWrapper claim(kClaim);
    claim.Play();
    const Audio::EventInstance first = claim.instance;
    claim.Play();
    const Audio::EventInstance second = claim.instance;

    EXPECT_NE(first, second) << "every play of a one-shot makes a new instance";
    EXPECT_EQ(Audio::AudioSystem::GetLiveInstanceCount(kClaim), 2);
    // Two plays give one release: the wrapper still holds the latest instance, and that is the one
    // Stop can reach.
    EXPECT_EQ(Count(Audio::AudioLogKind::Release, kClaim), 1) << "the first is let go to end by itself";

    claim.Stop();
    m_Runtime->AdvanceFrames(1);
    EXPECT_EQ(State(first), Audio::PlaybackState::Playing) << "the earlier instance plays on";
    EXPECT_FALSE(second.IsValid()) << "the stopped one is freed";
    // 0.6 s outlasts the 0.5 s sound, so the first instance reaches its own end and, being
    // released already, is freed without a Stop.
    m_Runtime->AdvanceSeconds(0.6f);
    EXPECT_EQ(Audio::AudioSystem::GetLiveInstanceCount(kClaim), 0);
}

TEST_F(EventWrapperTest, ALoopKeepsOneInstanceAndARestartDuringItsFadeReusesIt)
{
    Vantor::FMODEventWrapper music(kMusic, true);
    music.Play();
    music.Play();
    const Audio::EventInstance instance = music.instance;
    // Two starts with one live instance mean the second Play restarted the loop it already held.
    EXPECT_EQ(Count(Audio::AudioLogKind::Start, kMusic), 2);
    EXPECT_EQ(Audio::AudioSystem::GetLiveInstanceCount(kMusic), 1);

    music.Stop();
    EXPECT_EQ(Count(Audio::AudioLogKind::Stop, kMusic), 1);
    // One second is halfway through the 2 s fade, so the instance has to be in Stopping here.
    m_Runtime->AdvanceSeconds(1.0f);
    ASSERT_TRUE(music.instance.IsValid()) << "a released loop stays valid while it fades out";
    EXPECT_EQ(State(music.instance), Audio::PlaybackState::Stopping);

    music.Play();
    EXPECT_EQ(music.instance, instance) << "the released instance is started again";
    // Three seconds is longer than the interrupted 2 s fade could have lasted. An instance that is
    // still valid shows that the restart cancelled the pending end.
    m_Runtime->AdvanceSeconds(3.0f);
    EXPECT_TRUE(music.instance.IsValid()) << "it plays on until it is stopped again";

    music.Stop();
    // 2.5 s takes the loop past its 2 s fade, after which the handle goes invalid.
    m_Runtime->AdvanceSeconds(2.5f);
    EXPECT_FALSE(music.instance.IsValid()) << "released and stopped: freed";
    music.Play();
    EXPECT_TRUE(music.instance.IsValid());
    EXPECT_NE(music.instance, instance) << "the next play makes a new instance";
}

TEST_F(EventWrapperTest, StopFadesOnlyWhenTheWrapperAllowsIt)
{
    Vantor::FMODEventWrapper fading(kMusic, true);
    Vantor::FMODEventWrapper cut(kMusic, false);
    fading.Play();
    cut.Play();
    fading.Stop();
    cut.Stop();

    int fade = 0;
    int immediate = 0;
    // Both wrappers play the same path, so the path cannot tell their stops apart; the entry's
    // detail does. Any stop not marked "fade" is counted as immediate.
    for (const Audio::AudioLogEntry& entry : Audio::AudioSystem::GetLog())
        if (entry.Kind == Audio::AudioLogKind::Stop)
            (entry.Detail == "fade" ? fade : immediate) += 1;
    EXPECT_EQ(fade, 1);
    EXPECT_EQ(immediate, 1);
    // One frame is enough to free the instance that was cut, but far too short for the 2 s fade of
    // the other.
    m_Runtime->AdvanceFrames(1);
    EXPECT_FALSE(cut.instance.IsValid());
    EXPECT_TRUE(fading.instance.IsValid());
}

TEST_F(EventWrapperTest, ASnapshotKeepsOneInstanceEvenWhenTheMiddlewareCallsItOneShot)
{
    bool oneShot = false;
    Audio::AudioSystem::GetEvent(kStingerDuck).IsOneshot(oneShot);
    ASSERT_TRUE(oneShot) << "the middleware reports the stinger duck as one-shot";

    // Runs the same steps on an ordinary snapshot and on one reported as one-shot. If the wrapper
    // followed that report, the second would show two live instances and a release, as the claim
    // sound does. Counts are taken per path, so the passes do not disturb each other.
    for (const char* path : {kDuck, kStingerDuck})
    {
        Vantor::FMODEventWrapper duck(path);
        duck.Play();
        const Audio::EventInstance instance = duck.instance;
        duck.Play();
        EXPECT_EQ(duck.instance, instance) << path << ": a second play starts the same instance again";
        EXPECT_EQ(Audio::AudioSystem::GetLiveInstanceCount(path), 1) << path;
        EXPECT_EQ(Count(Audio::AudioLogKind::Start, path), 2) << path;
        EXPECT_EQ(Count(Audio::AudioLogKind::Release, path), 0) << path << ": never let go to end by itself";

        // At 4.5 s the 4 s stinger duck has ended, but it was never released, so its handle can be
        // started again.
        m_Runtime->AdvanceSeconds(4.5f); // past the stinger duck's own end
        duck.Play();
        EXPECT_EQ(duck.instance, instance) << path << ": still the one instance";
        EXPECT_EQ(Audio::AudioSystem::GetLiveInstanceCount(path), 1) << path;
    }
    // The prefix is matched without regard to case, and only at the start of the path: the word
    // "snapshot" later in an event path does not count.
    EXPECT_TRUE(Vantor::FMODEventWrapper::IsSnapshotPath("SNAPSHOT:/PosterDuck"));
    EXPECT_FALSE(Vantor::FMODEventWrapper::IsSnapshotPath("event:/snapshot"));
}

TEST_F(EventWrapperTest, ParametersAreSetBeforeTheStartInArrayOrder)
{
    Vantor::FMODEventWrapper voice(kVoice);
    const std::vector<Vantor::FMODParameter> parameters = {{"Gender", 1.0f}, {"Class", 2.0f}};
    voice.PlayWithParams(parameters);

    std::vector<std::string> calls;
    // Keeps this voice's calls in log order and leaves out releases, which say nothing about
    // parameter order. A start has an empty detail, hence the trailing space in "Start " below.
    for (const Audio::AudioLogEntry& entry : Audio::AudioSystem::GetLog())
        if (entry.Path == kVoice && entry.Kind != Audio::AudioLogKind::Release)
            calls.push_back(std::string(Audio::ToString(entry.Kind)) + " " + entry.Detail);
    EXPECT_EQ(calls, (std::vector<std::string>{"Parameter Gender", "Parameter Class", "Start "}));
    float value = 0.0f;
    voice.instance.GetParameterByName("Class", value);
    EXPECT_FLOAT_EQ(value, 2.0f);

    Audio::AudioSystem::ClearLog();
    voice.PlayWithParams({});
    EXPECT_EQ(Count(Audio::AudioLogKind::Start, kVoice), 1) << "an empty array plays as Play";
    EXPECT_EQ(Count(Audio::AudioLogKind::Parameter, kVoice), 0);
}

TEST_F(EventWrapperTest, AnUnknownPathLogsAtEveryPlayAndAnEmptyOneIsSilent)
{
    Engine::LogCapture log;
    Vantor::FMODEventWrapper missing("event:/Interface/NoSuchButton");
    missing.Play();
    missing.Play();
    // No instance was ever made, so this Stop has nothing to act on and must not add a third
    // error.
    missing.Stop();
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u) << "the lookup is tried again at each play";
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "event:/Interface/NoSuchButton"));
    EXPECT_FALSE(missing.instance.IsValid());

    log.Clear();
    Vantor::FMODEventWrapper empty("");
    empty.Play();
    empty.Stop();
    EXPECT_EQ(log.CountErrors(), 0u);
    // Called without a path, the count covers every event, so neither wrapper left an instance
    // behind.
    EXPECT_EQ(Audio::AudioSystem::GetLiveInstanceCount(), 0);
}
} // namespace
