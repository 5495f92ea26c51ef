// The audio middleware: the project table, banks, lookups, instances through their playback states
// on the frame clock, release and free, parameters, buses, the mixer, one-shots and the play log.

#include "../Animation/CaseNames.h"
#include "../EngineTestSupport.h"

#include "Engine/Audio/AudioSystem.h"
#include "Engine/Time.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace EngineTests;
using namespace Engine::Audio;

namespace
{
// Frames of exactly 0.25 s keep every timeline a whole number of frames.
constexpr float kFrame = 0.25f;

// The table covers what the tests need: a bank that is not loaded at start, loops and one-shots, a
// seeking parameter, a sustain point and a bus whose parents are not all listed. Times are in
// seconds and are multiples of 0.25, except that GetLength answers in milliseconds.
const char* const kProject = R"({
  "masterBank": "Master",
  "banks": [{"name": "Master", "loadAtStart": true}, {"name": "Music", "loadAtStart": true},
            {"name": "Sfx", "loadAtStart": true}, {"name": "Late", "loadAtStart": false}],
  "buses": ["bus:/", "bus:/Music", "bus:/SoundEffects", "bus:/SoundEffects/Gameplay",
            "bus:/SoundEffects/Presentation/Posters/Stings"],
  "events": {
    "event:/Music/Gameplay": {"bank": "Music", "bus": "bus:/Music", "oneShot": false, "length": 2.0, "fadeOut": 0.5},
    "event:/Interface/Click": {"bank": "Sfx", "bus": "bus:/SoundEffects", "oneShot": true, "length": 0.5},
    "event:/SoundEffects/Ambience/Park": {"bank": "Sfx", "bus": "bus:/SoundEffects/Gameplay", "oneShot": false,
                                          "length": 10, "fadeOut": 1.0},
    "event:/Presentation/Posters/Unlock/Sting": {"bank": "Sfx", "bus": "bus:/SoundEffects/Presentation/Posters/Stings",
                                                 "oneShot": true, "length": 4},
    "event:/SoundEffects/VO/Manager_Start": {"bank": "Sfx", "bus": "bus:/SoundEffects", "oneShot": true,
        "length": 1.0, "parameters": {"Gender": {"min": 0, "max": 1}, "Class": {"min": 0, "max": 3, "default": 1,
                                                                                  "seekSpeed": 2}}},
    "event:/Presentation/Charge": {"bank": "Sfx", "bus": "bus:/SoundEffects", "oneShot": true, "length": 2.0,
                                   "sustainPoint": 0.5},
    "event:/Late/Thing": {"bank": "Late", "bus": "bus:/SoundEffects", "oneShot": true, "length": 1.0}
  },
  "snapshots": {"snapshot:/PosterDuck": {"bank": "Master", "fadeOut": 0.5},
                "snapshot:/StingerDuck": {"bank": "Master", "oneShot": true, "length": 1.0}}
})";

// Gives each test a freshly loaded project and an empty play log. The helpers make an instance,
// read its state and run frames, and each test drives the static AudioSystem through them.
class AudioTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The capture proves that the fixture's project loads without a single error, so errors
        // found in the later tests come from their own projects.
        Engine::LogCapture log;
        ASSERT_TRUE(AudioSystem::LoadProjectFromText(kProject, "fixture"));
        ASSERT_EQ(log.CountErrors(), 0u);
        AudioSystem::ClearLog();
    }

    void Frames(int count) { m_Runtime->AdvanceFrames(count, kFrame); }

    // Makes an instance without starting it. The check is an EXPECT, since GoogleTest's ASSERT
    // macros return without a value and cannot be used in a function that returns one.
    static EventInstance Make(const char* path)
    {
        EventInstance instance;
        EXPECT_EQ(AudioSystem::GetEvent(path).CreateInstance(instance), Result::Ok);
        return instance;
    }

    // Also checks that the handle is still valid. Tests that expect a freed instance therefore
    // call GetPlaybackState themselves and compare its result.
    static PlaybackState StateOf(const EventInstance& instance)
    {
        PlaybackState state = PlaybackState::Stopped;
        EXPECT_EQ(instance.GetPlaybackState(state), Result::Ok);
        return state;
    }
};

TEST_F(AudioTest, LookupsAnswerByPathAndReportWhatIsMissing)
{
    struct Case
    {
        const char* Path;
        Result Expected;
    };
    const Case events[] = {
        {"event:/Music/Gameplay", Result::Ok},
        {"snapshot:/PosterDuck", Result::Ok},
        {"event:/Music/Nope", Result::EventNotFound},
        {"event:/Late/Thing", Result::EventNotFound}, // its bank is not loaded
        {"", Result::EventNotFound},
    };
    for (const Case& c : events)
    {
        // A new capture for each row keeps a warning from an earlier row from counting for this
        // one.
        Engine::LogCapture log;
        EventDescription description;
        EXPECT_EQ(AudioSystem::TryGetEvent(c.Path, description), c.Expected) << c.Path;
        EXPECT_EQ(description.IsValid(), c.Expected == Result::Ok) << c.Path;
        // The warning must come exactly when the lookup fails, so the successful rows check that
        // nothing is logged.
        EXPECT_EQ(log.Contains(Engine::LogType::Warning, "Audio event not found"), c.Expected != Result::Ok)
            << c.Path;
    }
    const Case buses[] = {
        {"bus:/", Result::Ok},
        {"bus:/SoundEffects/Gameplay", Result::Ok},
        {"bus:/SoundEffects/Presentation", Result::Ok}, // made as the parent of the stings' bus
        {"bus:/Voices", Result::BusNotFound},
    };
    for (const Case& c : buses)
    {
        Bus bus;
        EXPECT_EQ(AudioSystem::TryGetBus(c.Path, bus), c.Expected) << c.Path;
    }

    // Starts as true, so that the false expected for the music loop has to be written by the call.
    bool oneShot = true;
    EXPECT_EQ(AudioSystem::GetEvent("event:/Music/Gameplay").IsOneshot(oneShot), Result::Ok);
    EXPECT_FALSE(oneShot);
    EXPECT_EQ(AudioSystem::GetEvent("snapshot:/PosterDuck").IsOneshot(oneShot), Result::Ok);
    EXPECT_FALSE(oneShot) << "a snapshot holds its mix until stopped";
    EXPECT_EQ(AudioSystem::GetEvent("snapshot:/StingerDuck").IsOneshot(oneShot), Result::Ok);
    EXPECT_TRUE(oneShot) << "unless the project marks it one-shot";
    int length = 0;
    EXPECT_EQ(AudioSystem::GetEvent("event:/Interface/Click").GetLength(length), Result::Ok);
    // The project gives 0.5 s and the answer is in milliseconds.
    EXPECT_EQ(length, 500);

    // The exception is caught by hand because EXPECT_THROW checks only its type, and here its path
    // and text matter as well.
    try
    {
        AudioSystem::GetEvent("event:/Interface/Missing");
        ADD_FAILURE() << "no exception";
    }
    catch (const EventNotFoundException& e)
    {
        EXPECT_EQ(e.GetPath(), "event:/Interface/Missing");
        EXPECT_STREQ(e.what(), "Audio event not found: \"event:/Interface/Missing\"");
    }
    EXPECT_THROW(AudioSystem::GetBus("bus:/Nope"), BusNotFoundException);
    // The by-path calls throw where the TryGet calls return a result, and a one-shot of an unknown
    // event must throw before any instance is left alive.
    EXPECT_THROW(AudioSystem::PlayOneShot("event:/Nope"), EventNotFoundException);
    EXPECT_EQ(AudioSystem::GetLiveInstanceCount(), 0) << "a failed one-shot leaves nothing behind";
}

// One row of the state table: make an instance of Path, let Act work on it, run Frames updates of
// 0.25 s, then compare the state. Zero frames shows the state before the mixer has run.
struct LifecycleCase
{
    const char* Name;
    const char* Path;
    // Acts on the instance before the frames run.
    std::function<void(EventInstance&)> Act;
    int Frames;
    PlaybackState Expected;
};

// The first update only takes a started instance from Starting to Playing; its timeline moves from
// the second on. A 0.5 s click therefore still plays after two frames and has ended after three.
const LifecycleCase kLifecycleCases[] = {
    {"made, it waits stopped", "event:/Interface/Click", [](EventInstance&) {}, 4, PlaybackState::Stopped},
    {"started, it is starting until the mixer runs", "event:/Interface/Click",
     [](EventInstance& i) { i.Start(); }, 0, PlaybackState::Starting},
    {"the next mixer update plays it", "event:/Interface/Click", [](EventInstance& i) { i.Start(); }, 1,
     PlaybackState::Playing},
    {"a one-shot plays for its length", "event:/Interface/Click", [](EventInstance& i) { i.Start(); }, 2,
     PlaybackState::Playing},
    {"a one-shot then ends by itself", "event:/Interface/Click", [](EventInstance& i) { i.Start(); }, 3,
     PlaybackState::Stopped},
    {"a loop plays past its length", "event:/Music/Gameplay", [](EventInstance& i) { i.Start(); }, 40,
     PlaybackState::Playing},
    {"a fading stop is stopping", "event:/Music/Gameplay",
     [](EventInstance& i)
     {
         i.Start();
         // The stop comes before any mixer update. After one frame 0.25 s of the 0.5 s fade-out
         // has passed, so the instance is still Stopping; the next row adds the second frame and
         // finds it Stopped.
         i.Stop(StopMode::AllowFadeout);
     },
     1, PlaybackState::Stopping},
    {"a fade ends after its fade-out time", "event:/Music/Gameplay",
     [](EventInstance& i)
     {
         i.Start();
         i.Stop(StopMode::AllowFadeout);
     },
     2, PlaybackState::Stopped},
    {"an immediate stop is stopped at once", "event:/Music/Gameplay",
     [](EventInstance& i)
     {
         i.Start();
         // No frame runs in this row: an immediate stop shows in the state without waiting for the
         // mixer.
         i.Stop(StopMode::Immediate);
     },
     0, PlaybackState::Stopped},
    {"a paused instance keeps its place", "event:/Interface/Click",
     [](EventInstance& i)
     {
         i.Start();
         // Paused before its first update, the instance does not even leave Starting, though 12
         // frames are six times the length of the click.
         i.SetPaused(true);
     },
     12, PlaybackState::Starting},
    {"a sustain point holds the timeline", "event:/Presentation/Charge", [](EventInstance& i) { i.Start(); },
     20, PlaybackState::Sustaining},
    {"key-off lets it run to its end", "event:/Presentation/Charge",
     [](EventInstance& i)
     {
         i.Start();
         // The key-off is given before the timeline reaches the sustain point at 0.5 s, so it is
         // not held there. One frame to start and eight of 0.25 s make the full 2 s, nine in all.
         i.KeyOff();
     },
     9, PlaybackState::Stopped},
};

class AudioLifecycle : public AudioTest, public ::testing::WithParamInterface<LifecycleCase>
{
};

TEST_P(AudioLifecycle, FollowsTheFrameClock)
{
    const LifecycleCase& c = GetParam();
    EventInstance instance = Make(c.Path);
    // Act gets the instance itself and runs before the frames, so whatever it calls is seen by the
    // first mixer update.
    c.Act(instance);
    Frames(c.Frames);
    EXPECT_EQ(StateOf(instance), c.Expected) << c.Name;
}

// The readable names hold spaces and commas, which GoogleTest does not allow in test names;
// CaseName turns them into valid ones.
INSTANTIATE_TEST_SUITE_P(Cases, AudioLifecycle, ::testing::ValuesIn(kLifecycleCases),
                         [](const ::testing::TestParamInfo<LifecycleCase>& param)
                         { return CaseName(param.param.Name); });

TEST_F(AudioTest, AReleasedInstanceIsFreedOnceStoppedAndItsHandleThenNamesNothing)
{
    EventInstance music = Make("event:/Music/Gameplay");
    music.Start();
    Frames(1);
    music.Stop(StopMode::AllowFadeout);
    // Release does not stop or free the instance; it asks for it to be freed once it has stopped.
    music.Release();
    // One frame is half of the 0.5 s fade-out, so the instance is not yet stopped and must not be
    // freed.
    Frames(1);
    EXPECT_TRUE(music.IsValid()) << "still fading";
    EXPECT_EQ(music.Start(), Result::Ok) << "a released instance may start again while it fades";
    // Ten frames are 2.5 s, longer than the fade-out and the event's own length. The instance
    // still plays, so the new start really ended the fade.
    Frames(10);
    EXPECT_EQ(StateOf(music), PlaybackState::Playing);
    music.Stop(StopMode::Immediate);
    EXPECT_TRUE(music.IsValid()) << "freed by the next mixer update, not at once";
    // No second Release is made: the one given during the fade is what frees the instance in this
    // update.
    Frames(1);
    EXPECT_FALSE(music.IsValid()) << "the earlier release still holds";
    PlaybackState state = PlaybackState::Playing;
    EXPECT_EQ(music.GetPlaybackState(state), Result::InvalidHandle);
    // Calls through a handle whose instance is gone answer InvalidHandle and do nothing more.
    EXPECT_EQ(music.Start(), Result::InvalidHandle);

    // The old handle must not come to name this new instance, or code that kept it would control a
    // sound it never started.
    EventInstance next = Make("event:/Music/Gameplay");
    EXPECT_FALSE(next == music) << "a new instance never takes a freed one's identity";
    EXPECT_FALSE(music.IsValid());
    // Only the first instance was released, so it alone is freed and logged.
    EXPECT_EQ(AudioSystem::CountLog(AudioLogKind::Free, "event:/Music/Gameplay"), 1);
}

TEST_F(AudioTest, OneShotsAtAPositionOverlapAndFreeThemselves)
{
    // The two plays differ only in that this one has a position; the entry at index 0 below is
    // this one, as the y of 2 and the z of 3 show.
    AudioSystem::PlayOneShot("event:/Interface/Click", {1.0f, 2.0f, 3.0f});
    AudioSystem::PlayOneShot("event:/Interface/Click");
    ASSERT_EQ(AudioSystem::GetLiveInstanceCount("event:/Interface/Click"), 2);
    Engine::Vector3 where;
    EXPECT_EQ(AudioSystem::GetInstances("event:/Interface/Click")[0].Get3DAttributes(where), Result::Ok);
    EXPECT_FLOAT_EQ(where.y, 2.0f);
    // One frame starts the clicks and two more play their 0.5 s; they are then freed in that same
    // update, with no call from the test.
    Frames(3);
    EXPECT_EQ(AudioSystem::GetLiveInstanceCount(), 0);

    const std::vector<AudioLogEntry>& log = AudioSystem::GetLog();
    // An ASSERT, because the lines below index the first three entries.
    ASSERT_GE(log.size(), 3u);
    // One play writes OneShot, then Start, then Release. Being released straight after its start
    // is what lets a one-shot free itself when it ends.
    EXPECT_EQ(log[0].Kind, AudioLogKind::OneShot);
    EXPECT_FLOAT_EQ(log[0].Position.z, 3.0f);
    EXPECT_EQ(log[1].Kind, AudioLogKind::Start);
    EXPECT_EQ(log[2].Kind, AudioLogKind::Release);
    EXPECT_EQ(AudioSystem::CountLog(AudioLogKind::Start, "event:/Interface/Click"), 2);
    EXPECT_EQ(AudioSystem::CountLog(AudioLogKind::End, "event:/Interface/Click"), 2);
    EXPECT_EQ(AudioSystem::CountLog(AudioLogKind::Free, "event:/Interface/Click"), 2);
}

TEST_F(AudioTest, ParametersAreClampedSeekTheirValueAndUnknownNamesChangeNothing)
{
    EventInstance voice = Make("event:/SoundEffects/VO/Manager_Start");
    float value = -1.0f;
    float reached = -1.0f;
    // The first output is the value that was set and the second is where the parameter has got to.
    // They differ while a seek is under way.
    EXPECT_EQ(voice.GetParameterByName("Class", value, &reached), Result::Ok);
    EXPECT_FLOAT_EQ(value, 1.0f) << "the project's default";

    // The range of Gender is 0 to 1. A value outside it is still a success and is brought to the
    // nearest bound, here 1.
    EXPECT_EQ(voice.SetParameterByName("Gender", 7.0f), Result::Ok);
    voice.GetParameterByName("Gender", value, &reached);
    EXPECT_FLOAT_EQ(value, 1.0f) << "clamped to the range";
    EXPECT_FLOAT_EQ(reached, 1.0f) << "no seek speed: at once";

    // Class goes from its default of 1 towards 3 at 2 a second. No frame has run when it is first
    // read, so it still stands at 1.
    voice.SetParameterByName("Class", 3.0f);
    voice.Start();
    voice.GetParameterByName("Class", value, &reached);
    EXPECT_FLOAT_EQ(reached, 1.0f) << "seeks at 2 a second";
    // Two frames are 0.5 s, which at 2 a second moves the value by 1, from 1 to 2. The next two
    // frames bring it to its target of 3.
    Frames(2);
    voice.GetParameterByName("Class", value, &reached);
    EXPECT_FLOAT_EQ(reached, 2.0f);
    Frames(2);
    voice.GetParameterByName("Class", value, &reached);
    EXPECT_FLOAT_EQ(reached, 3.0f);
    // The last argument skips the seek, so the value jumps from 3 to 0 with no frame in between.
    voice.SetParameterByName("Class", 0.0f, true);
    voice.GetParameterByName("Class", value, &reached);
    EXPECT_FLOAT_EQ(reached, 0.0f) << "ignoring the seek speed";

    Engine::LogCapture log;
    // An unknown parameter name shares its result code with an unknown event; the warning tells
    // them apart.
    EXPECT_EQ(voice.SetParameterByName("Mood", 1.0f), Result::EventNotFound);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "has no parameter 'Mood'"));
    // A value that is not a number cannot be brought into a range, so it is refused and the
    // parameter keeps its 1.
    EXPECT_EQ(voice.SetParameterByName("Gender", std::numeric_limits<float>::quiet_NaN()),
              Result::InvalidParameter);
    voice.GetParameterByName("Gender", value);
    EXPECT_FLOAT_EQ(value, 1.0f);
}

TEST_F(AudioTest, BusesMutePauseAndStopWhatIsRoutedBelowThem)
{
    // The four instances take four routes: the music bus, a bus below the effects, a deeper branch
    // below the effects, and no bus at all for the snapshot.
    EventInstance music = Make("event:/Music/Gameplay");
    EventInstance ambience = Make("event:/SoundEffects/Ambience/Park");
    EventInstance sting = Make("event:/Presentation/Posters/Unlock/Sting");
    EventInstance duck = Make("snapshot:/PosterDuck");
    for (EventInstance* instance : {&music, &ambience, &sting, &duck})
    {
        instance->Start();
    }
    Frames(1);

    Bus effects = AudioSystem::GetBus("bus:/SoundEffects");
    // Muting works down the tree: an instance is audible only if no bus above it is muted, while
    // each bus keeps its own flag. Unmuting the parent is therefore enough to hear the ambience
    // again.
    effects.SetMute(true);
    EXPECT_TRUE(AudioSystem::IsAudible(music));
    EXPECT_FALSE(AudioSystem::IsAudible(ambience)) << "muted through its parent bus";
    bool muted = false;
    AudioSystem::GetBus("bus:/SoundEffects/Gameplay").GetMute(muted);
    EXPECT_FALSE(muted) << "the child's own flag is untouched";
    effects.SetMute(false);
    EXPECT_TRUE(AudioSystem::IsAudible(ambience));

    AudioSystem::GetBus("bus:/SoundEffects/Gameplay").SetPaused(true);
    int before = 0;
    ambience.GetTimelinePosition(before);
    // Four frames would move the timeline by 1 s if the pause did not hold it.
    Frames(4);
    int after = 0;
    ambience.GetTimelinePosition(after);
    EXPECT_EQ(after, before) << "a paused bus stops its events' clocks";
    AudioSystem::GetBus("bus:/SoundEffects/Gameplay").SetPaused(false);

    // The sting is 4 s long and only five frames have run, so it cannot have ended by itself.
    AudioSystem::GetBus("bus:/SoundEffects/Presentation/Posters/Stings").StopAllEvents(StopMode::Immediate);
    EXPECT_EQ(StateOf(sting), PlaybackState::Stopped);
    EXPECT_EQ(StateOf(ambience), PlaybackState::Playing) << "a sibling branch is untouched";

    AudioSystem::GetBus("bus:/").StopAllEvents(StopMode::AllowFadeout);
    EXPECT_EQ(StateOf(music), PlaybackState::Stopping);
    EXPECT_EQ(StateOf(ambience), PlaybackState::Stopping);
    EXPECT_EQ(StateOf(duck), PlaybackState::Playing) << "snapshots are on no bus";
    // The four frames make 1 s, which covers the longer of the two fade-outs: 0.5 s for the music
    // and 1 s for the ambience.
    Frames(4);
    EXPECT_EQ(StateOf(music), PlaybackState::Stopped);
    EXPECT_EQ(StateOf(ambience), PlaybackState::Stopped);
    // The count is taken for one path, so the earlier stop on the bus of the stings is not part of
    // it.
    EXPECT_EQ(AudioSystem::CountLog(AudioLogKind::BusStopAll, "bus:/"), 1);
}

TEST_F(AudioTest, ASuspendedMixerStopsTimeForEveryInstanceUntilResumed)
{
    EventInstance click = Make("event:/Interface/Click");
    click.Start();
    Frames(1);
    AudioSystem::MixerSuspend();
    EXPECT_TRUE(AudioSystem::IsMixerSuspended());
    EXPECT_FALSE(AudioSystem::IsAudible(click));
    // Twenty frames are 5 s, ten times the length of the click, and it is still playing because
    // its timeline has stood still.
    Frames(20);
    EXPECT_EQ(StateOf(click), PlaybackState::Playing);
    AudioSystem::MixerResume();
    AudioSystem::MixerResume(); // not counted: one resume undoes any number of suspends
    // The click goes on from where it was held. Its first frame only started it, so it still needs
    // the two frames that make up its 0.5 s.
    Frames(2);
    EXPECT_EQ(StateOf(click), PlaybackState::Stopped);
}

TEST_F(AudioTest, TimeIsTheEnginesUnscaledFrameTime)
{
    Engine::Time::SetTimeScale(0.0f);
    EventInstance click = Make("event:/Interface/Click");
    click.Start();
    // The usual three frames of a click, one to start and two for its length, must be enough even
    // with the game's time at a standstill.
    Frames(3);
    EXPECT_EQ(StateOf(click), PlaybackState::Stopped) << "a paused game does not hold its sounds";
    // The time scale belongs to the whole engine and not to this test, so it is set back.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioTest, BanksLoadAndUnloadByName)
{
    EXPECT_FALSE(AudioSystem::IsBankLoaded("Late"));
    EXPECT_EQ(AudioSystem::LoadBank("Late"), Result::Ok);
    // A second load is answered with a result of its own, and one UnloadBank below is still enough
    // to remove the bank.
    EXPECT_EQ(AudioSystem::LoadBank("Late"), Result::BankAlreadyLoaded);
    EventDescription late = AudioSystem::GetEvent("event:/Late/Thing");
    EventInstance thing;
    late.CreateInstance(thing);
    thing.Start();

    // No frame runs between the unload and the checks, so instances and descriptions lose their
    // validity at once and do not wait for the mixer.
    EXPECT_EQ(AudioSystem::UnloadBank("Late"), Result::Ok);
    EXPECT_FALSE(thing.IsValid()) << "its instances go with the bank";
    EXPECT_FALSE(late.IsValid());
    EXPECT_EQ(late.CreateInstance(thing), Result::InvalidHandle);
    // A bank that the project lists but that is not loaded gives BankNotLoaded; a name the project
    // does not list gives BankNotFound and a warning.
    EXPECT_EQ(AudioSystem::UnloadBank("Late"), Result::BankNotLoaded);

    Engine::LogCapture log;
    EXPECT_EQ(AudioSystem::LoadBank("Voices"), Result::BankNotFound);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Audio bank not found: \"Voices\""));

    // The project names Master as its master bank. Without it no bus can be looked up, even though
    // the banks that hold the events stay loaded, and loading it again brings the buses back.
    AudioSystem::UnloadBank("Master");
    Bus bus;
    EXPECT_EQ(AudioSystem::TryGetBus("bus:/Music", bus), Result::BusNotFound)
        << "buses live in the master bank";
    AudioSystem::LoadBank("Master");
    EXPECT_EQ(AudioSystem::TryGetBus("bus:/Music", bus), Result::Ok);
}

TEST_F(AudioTest, ABadProjectIsReportedAndWhatCanBeReadIsKept)
{
    Engine::LogCapture log;
    // The text ends in the middle of an object. A failed load still takes the place of the old
    // project, so its events can no longer be found.
    EXPECT_FALSE(AudioSystem::LoadProjectFromText("{\"events\": ", "broken"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Audio project 'broken' is not valid JSON"));
    EventDescription description;
    EXPECT_EQ(AudioSystem::TryGetEvent("event:/Music/Gameplay", description), Result::EventNotFound)
        << "the old project is gone";

    log.Clear();
    // Text that is valid JSON loads with success even when single entries are bad. Each fault is
    // logged as an error; the entry is then mended, as with event:/A and event:/D, or left out, as
    // with event:/B.
    EXPECT_TRUE(AudioSystem::LoadProjectFromText(R"({
        "banks": [{"name": "Main", "loadAtStart": true}, {"name": "Main"}],
        "events": {"event:/A": {"bank": "Main", "bus": "bus:/Nowhere", "length": -3},
                   "event:/B": {"bank": "Elsewhere"},
                   "music:/C": {"bank": "Main"},
                   "event:/D": {"bank": "Main", "parameters": {"P": {"min": 5, "max": 1}}, "volume": 3}},
        "snapshots": {"snapshot:/E": {"bank": "Main", "oneShot": "yes"}}})",
                                                 "mended"));
    const char* expected[] = {
        "bank 'Main' is listed twice",
        "events \"event:/A\": bus is missing or not listed; routed to \"bus:/\"",
        "events \"event:/A\".length: is not a number of seconds",
        "events \"event:/B\": names no bank of the project",
        "a path there begins with \"event:/\"",
        "min is above max; they are swapped",
        "events \"event:/D\".volume: unknown key",
        "snapshots \"snapshot:/E\".oneShot: expected true or false; taken as false",
    };
    for (const char* line : expected)
    {
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, line)) << line;
    }
    EXPECT_EQ(AudioSystem::TryGetEvent("event:/A", description), Result::Ok);
    EXPECT_EQ(AudioSystem::TryGetEvent("event:/B", description), Result::EventNotFound);
    EXPECT_EQ(AudioSystem::TryGetEvent("event:/D", description), Result::Ok);
    // Set to true first, so that the false for the unusable "yes" must come from the call.
    bool oneShot = true;
    EXPECT_EQ(AudioSystem::GetEvent("snapshot:/E").IsOneshot(oneShot), Result::Ok);
    EXPECT_FALSE(oneShot);
}

TEST_F(AudioTest, AProjectNestedPastTheLimitsIsRefusedOrHasItsDeepBusesLeftOut)
{
    Engine::LogCapture log;
    // Fifty thousand nested arrays lie far beyond the limit of 256. The load must end with a
    // logged error and a false result, however deep the text goes.
    EXPECT_FALSE(AudioSystem::LoadProjectFromText(
        R"({"events": )" + std::string(50000, '[') + std::string(50000, ']') + "}", "deep"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Audio project 'deep' is not valid JSON: arrays and objects "
                             "nest deeper than the limit of 256 levels"));

    // Each level of a bus path is a bus of its own.
    const auto path = [](int levels)
    {
        std::string bus = "bus:/";
        // The prefix already ends in a slash, so only the later levels add one: three levels give
        // "bus:/L0/L1/L2".
        for (int i = 0; i < levels; ++i)
            bus += (i == 0 ? "L" : "/L") + std::to_string(i);
        return bus;
    };
    // One path exactly at the limit and one a single level beyond it test both sides of the
    // border; a third of 5000 levels goes far past it.
    const std::string deepest = path(AudioSystem::MaxBusDepth);
    const std::string tooDeep = path(AudioSystem::MaxBusDepth + 1);
    log.Clear();
    EXPECT_TRUE(AudioSystem::LoadProjectFromText(R"({"banks": [{"name": "Main", "loadAtStart": true}],
        "buses": [")" + deepest + R"(", ")" + tooDeep +
                                                     R"(", ")" + path(5000) + R"("]})",
                                                 "buses"));
    // The two paths that are too deep give one error each. They do not fail the load, and the path
    // at the limit gives none.
    EXPECT_EQ(log.CountErrors(), 2u);
    // The message quotes only the first 60 characters of the path, so that a path of thousands of
    // levels does not flood the log.
    EXPECT_TRUE(log.Contains(Engine::LogType::Error,
                             "Audio project 'buses' buses: bus path \"" + tooDeep.substr(0, 60) +
                                 "...\" has more levels than the limit of 32; entry left out"));
    Bus bus;
    EXPECT_EQ(AudioSystem::TryGetBus(deepest, bus), Result::Ok) << "a bus as deep as the limit is kept";
    EXPECT_EQ(AudioSystem::TryGetBus(tooDeep, bus), Result::BusNotFound);
}

TEST_F(AudioTest, TheLogKeepsItsLatestEntries)
{
    // Each one-shot writes three entries and no frame runs to add End or Free, so 20 plays make 60
    // entries for a log that may hold 8. The last one kept must be the Release of the last play,
    // which shows that the oldest are dropped.
    AudioSystem::SetLogCapacity(8);
    for (int i = 0; i < 20; ++i)
    {
        AudioSystem::PlayOneShot("event:/Interface/Click");
    }
    EXPECT_LE(AudioSystem::GetLog().size(), 8u);
    EXPECT_EQ(AudioSystem::GetLog().back().Kind, AudioLogKind::Release);
    AudioSystem::ClearLog();
    EXPECT_TRUE(AudioSystem::GetLog().empty());
}
} // namespace
