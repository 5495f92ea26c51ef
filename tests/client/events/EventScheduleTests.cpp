// The live-event schedule as the client caches it from the script's events manager, and the unlock
// state of events and leaderboard events, on the game-screen fixture with a schedule of four events
// (EventSchedule.json: absolute times from the fixture's start second; the unlock rules in the
// overlay EventScheduleMap).

#include "support/GameScreenWorld.h"

#include "events/EventsManager.h"

#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/ServerTime.h"
#include "qsdk/Plugin.h"

#include "Engine/Debug.h"
#include "Engine/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
namespace fs = std::filesystem;

// Absolute times in the tests are this second plus an offset, so an end_time of 1700000500 written
// in a script line means second 500.
constexpr std::int64_t T0 = 1'700'000'000;

// The manager keeps its cache, unlock state and listeners in static state, so the fixture resets
// it on both sides of each test. The tests then work in seconds after T0 through At.
class EventScheduleTest : public ParkTest::GameScreenWorld
{
protected:
    // The overlay is added behind the base class's own, and the start time makes second 0 of the
    // schedule the moment the world comes up.
    Options GetOptions() const override
    {
        Options options = GameScreenWorld::GetOptions();
        options.m_Overlays.push_back(std::string(MARQUEE_SOURCE_DIR) +
                                     "/tests/client/events/EventScheduleMap");
        options.m_StartTime = T0;
        return options;
    }
    void SetUp() override
    {
        // This runs before the base builds the world, so nothing left by an earlier test is seen
        // while the main scene and its manager come up.
        EventsManager::ResetForTests();
        GameScreenWorld::SetUp();
        // The test schedule replaces the bundled one whole (tuning overlays merge objects key by key).
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "live_events.json";
        // copy_file without an overwrite option fails when the target exists, so the old file has
        // to go first.
        fs::remove(file);
        fs::copy_file(std::string(MARQUEE_SOURCE_DIR) + "/tests/client/events/EventSchedule.json", file);
        // The script is asked for its tuning only once the new file is in place, and for the views
        // after that, so that both reflect the test schedule.
        Call("RetrieveTuning");
        Call("RetrieveViews");
    }
    void TearDown() override
    {
        EventsManager::ResetForTests();
        GameScreenWorld::TearDown();
    }
    // Moves the server clock to that second after the fixture's start.
    void At(std::int64_t second)
    {
        // MoveServerTime takes a distance, not a target. Going from second 150 to second 199
        // therefore moves the clock by 49.
        MoveServerTime(T0 + second - ServerTime::GetCurrentTime());
        ASSERT_EQ(ServerTime::GetCurrentTime(), T0 + second);
    }
    // Replaces whole top-level keys of game.json: a patch with "UnlockConditions" drops whatever
    // that object held before, including rules the patch does not name. The script has the new
    // tuning on return, but rules the manager has already armed stay as they were until it
    // evaluates them again.
    void PatchGameTuning(const nlohmann::json& patch)
    {
        const fs::path file = fs::path(PackageFolder()) / "tuning" / "game.json";
        nlohmann::json game = nlohmann::json::parse(std::ifstream(file));
        for (const auto& [key, value] : patch.items())
            game[key] = value;
        fs::remove(file); // it may be a link into the build's package
        // The temporary stream is flushed and closed at the end of this statement, so the script
        // reads a complete file in the next one.
        std::ofstream(file) << game.dump(2);
        Call("RetrieveTuning");
    }
    // Meets the overlay's leaderboard rule. The pref is written before the event is raised,
    // because armed rules look at the prefs when they hear of the update; writing the pref alone
    // would notify nobody.
    static void UnlockLeaderboards()
    {
        Engine::PlayerPrefs::SetInt("test_leaderboards", 1);
        EventManager::Raise(GameEvents::PlayerPrefsUpdated());
    }
};

TEST_F(EventScheduleTest, ComingEventsAreCachedByStartTimeKeepingTheScriptsOrderOnTies)
{
    // The clock still stands at second 0, before every start, so all four events belong to the
    // list that includes future ones.
    EventsManager::Initialize();
    // The script lists them by start 300, 100, 200, 100.
    EXPECT_THAT(EventsManager::GetAllComingSoonEventKeys(true),
                ElementsAre("ev_b", "ev_d", "ev_c", "ev_late"));
    // The answers are seconds left from the server clock. At second 0 they equal the schedule's
    // own offsets: 150 for the coming-soon time, 300 for the start of ev_late and 600 for the end
    // of ev_c.
    EXPECT_EQ(EventsManager::TimeUntilComingSoon("ev_c"), 150);
    EXPECT_EQ(EventsManager::TimeUntilStart("ev_late"), 300);
    EXPECT_EQ(EventsManager::TimeUntilEnd("ev_c"), 600);
    EXPECT_EQ(EventsManager::GetNumMilestones("ev_c"), 3);
    // ev_d is in the cache but has no milestones, so a count of 0 does not tell a held key from an
    // unknown one.
    EXPECT_EQ(EventsManager::GetNumMilestones("ev_d"), 0);
    // A key the cache does not hold gives the neutral values.
    EXPECT_EQ(EventsManager::TimeUntilStart("nope"), 0);
    EXPECT_EQ(EventsManager::TimeUntilEnd("nope"), 0);
    EXPECT_EQ(EventsManager::GetNumMilestones("nope"), 0);
    EXPECT_FALSE(EventsManager::IsDocEmpty());
    EXPECT_TRUE(EventsManager::IsFirstTimeUserEvent("ev_d"));
    EXPECT_FALSE(EventsManager::IsFirstTimeUserEvent("ev_c"));
}

// ev_c: coming soon at 150, starts at 200, ends at 600. The cache is read once; the queries compare its
// times with the clock.
TEST_F(EventScheduleTest, AKeyEntersAndLeavesEachQueryExactlyAtItsSeconds)
{
    UnlockLeaderboards();
    EventsManager::Initialize();
    // Each row is the expected presence of ev_c in four lists. The "Future" columns belong to the
    // queries called with true, which also take events whose window has not opened yet.
    struct Case
    {
        std::int64_t second;
        bool comingSoon, comingFuture, active, activeFuture;
    };
    // The rows sit on both sides of each boundary. Windows include their first second and exclude
    // their last: coming soon covers 150 to 199, active covers 200 to 599. At 200 the key leaves
    // both coming lists and enters the active one; at 600 it is in none.
    const Case cases[] = {
        {149, false, true, false, true}, {150, true, true, false, true},  {199, true, true, false, true},
        {200, false, false, true, true}, {599, false, false, true, true}, {600, false, false, false, false},
    };
    const auto has = [](const std::vector<std::string>& keys)
    { return std::find(keys.begin(), keys.end(), "ev_c") != keys.end(); };
    for (const Case& c : cases)
    {
        At(c.second);
        EXPECT_EQ(has(EventsManager::GetAllComingSoonEventKeys(false)), c.comingSoon) << c.second;
        EXPECT_EQ(has(EventsManager::GetAllComingSoonEventKeys(true)), c.comingFuture) << c.second;
        EXPECT_EQ(has(EventsManager::GetAllActiveEventKeys(false)), c.active) << c.second;
        EXPECT_EQ(has(EventsManager::GetAllActiveEventKeys(true)), c.activeFuture) << c.second;
        // ev_c is not a mid-week event, so this filtered list has to agree with the plain active
        // list in every row.
        EXPECT_EQ(has(EventsManager::GetAllActiveNonMidWeekEventKeys(false)), c.active) << c.second;
        // Counts down from 451 at second 149 to 0 at second 600, with no new Initialize between
        // the rows.
        EXPECT_EQ(EventsManager::TimeUntilEnd("ev_c"), 600 - c.second) << c.second;
    }
}

TEST_F(EventScheduleTest, AKeyOnlyJoinedHasAnEndAndNoStart)
{
    // Writes a joined event straight into the player's document, with no entry in the schedule. It
    // began 10,000 seconds before T0 and ends at second 500. This must come before Initialize,
    // which is when the cache is filled.
    RunCommand("team.setdefault('Events', {}).setdefault('Registered', {})['ev_old'] = "
               "{'type': 'MidWeek', 'start_time': 1699990000, 'end_time': 1700000500, "
               "'milestones': [{'threshold': 1}, {'threshold': 2}]}");
    At(10);
    EventsManager::Initialize();
    EXPECT_THAT(EventsManager::GetAllParticipatingEventKeys(), ElementsAre("ev_old"));
    EXPECT_EQ(EventsManager::TimeUntilStart("ev_old"), 0);
    EXPECT_EQ(EventsManager::TimeUntilComingSoon("ev_old"), 0);
    // The end comes from the registered entry: 500 less the 10 seconds already passed leaves 490.
    // The milestone count is taken from that entry too.
    EXPECT_EQ(EventsManager::TimeUntilEnd("ev_old"), 490);
    EXPECT_EQ(EventsManager::GetNumMilestones("ev_old"), 2);
    // Its schedule entry decides mid-week, and it has none.
    EXPECT_THAT(EventsManager::GetAllParticipatingMidWeekEventKeys(), IsEmpty());
    // The registered entry says 'MidWeek', but that field is not consulted, so the key falls on
    // the non-mid-week side.
    EXPECT_THAT(EventsManager::GetAllParticipatingNonMidWeekEventKeys(), ElementsAre("ev_old"));
    // Joining does not make a key active: even the list with future events leaves it out, although
    // its end is still ahead.
    EXPECT_THAT(EventsManager::GetAllActiveEventKeys(true), ::testing::Not(::testing::Contains("ev_old")));
}

TEST_F(EventScheduleTest, LeaderboardEventsAreLeftOutOfTheActiveKeysWhileLocked)
{
    Bus().Record<GameEvents::EventStateChanged>();
    // By second 250 ev_b and ev_d (start 100) and ev_c (start 200) are running, while ev_late
    // (start 300) is not.
    At(250);
    EventsManager::Initialize();
    ASSERT_TRUE(EventsManager::IsEnabled()) << "no event rule: unlocked at once";
    EXPECT_FALSE(EventsManager::IsLeaderboardEventsEnabled());
    EXPECT_THAT(EventsManager::GetAllActiveEventKeys(false), ElementsAre("ev_d", "ev_c"));
    // Only the general active list hides leaderboard events while they are locked; the mid-week
    // query still names ev_b.
    EXPECT_THAT(EventsManager::GetAllActiveMidWeekEventKeys(false), ElementsAre("ev_b"));
    // Events that unlock at once during Initialize raise no state change; the event is raised for
    // a rule that is met later.
    EXPECT_EQ(Bus().Count<GameEvents::EventStateChanged>(), 0u);
    // The leaderboard rules are armed by the next evaluation that finds events unlocked.
    EXPECT_TRUE(EventsManager::IsEventsEnabled());
    // The rule is armed now but its pref is not set, so the state stays locked until the prefs
    // update below.
    EXPECT_FALSE(EventsManager::IsLeaderboardEventsEnabled());

    UnlockLeaderboards();
    EXPECT_TRUE(EventsManager::IsLeaderboardEventsEnabled());
    EXPECT_EQ(Bus().Count<GameEvents::EventStateChanged>(), 1u);
    // ev_b appears without another Initialize, which shows that the lock is applied when the list
    // is asked for and not when the cache is filled.
    EXPECT_THAT(EventsManager::GetAllActiveEventKeys(false), ElementsAre("ev_b", "ev_d", "ev_c"));
    EventManager::Raise(GameEvents::PlayerPrefsUpdated());
    EXPECT_EQ(Bus().Count<GameEvents::EventStateChanged>(), 1u) << "the met rule was dropped";
}

TEST_F(EventScheduleTest, EmptyUnlockRulesUnlockAtOnceAndLeaderboardRulesAreReadAtTheNextCall)
{
    PatchGameTuning(
        {{"UnlockConditions",
          {{"Events", nlohmann::json::array()}, {"LeaderboardEvents", nlohmann::json::array()}}}});
    EXPECT_TRUE(EventsManager::IsEventsEnabled());
    EXPECT_FALSE(EventsManager::IsLeaderboardEventsEnabled());
    // The first call unlocked events and went no further, and asking for the leaderboard state did
    // not evaluate its rules. This second call finds events unlocked and goes on to the
    // leaderboard list, which is empty and so unlocks at once.
    EXPECT_TRUE(EventsManager::IsEventsEnabled());
    EXPECT_TRUE(EventsManager::IsLeaderboardEventsEnabled());
}

TEST_F(EventScheduleTest, AnEventRuleMetLaterUnlocksOnceAndAMapSwitchArmsTheRulesAgain)
{
    // Builds one event rule that wants the given pref to be 1, beside an empty leaderboard list.
    // The explicit array call keeps "PlayerPrefs" a list: for test_events the value is
    // [{"test_events": 1}].
    const auto rule = [](const char* pref)
    {
        return nlohmann::json{
            {"UnlockConditions",
             {{"Events",
               {{{"MandatoryConditions", {{"PlayerPrefs", nlohmann::json::array({{{pref, 1}}})}}}}}},
              {"LeaderboardEvents", nlohmann::json::array()}}}};
    };
    PatchGameTuning(rule("test_events"));
    Bus().Record<GameEvents::EventStateChanged>();
    EventsManager::Initialize();
    EXPECT_FALSE(EventsManager::IsEnabled());

    // The tuning changes; a map switch while still locked gives up the old rule and arms the new one.
    PatchGameTuning(rule("test_events_2"));
    EventManager::Raise(GameEvents::MapChangedEvent());
    // Meets the first rule only. If it were still armed beside the new one, events would unlock
    // here.
    Engine::PlayerPrefs::SetInt("test_events", 1);
    EventManager::Raise(GameEvents::PlayerPrefsUpdated());
    EXPECT_FALSE(EventsManager::IsEnabled()) << "the rule given up does not call back";
    EXPECT_EQ(Bus().Count<GameEvents::EventStateChanged>(), 0u);

    Engine::PlayerPrefs::SetInt("test_events_2", 1);
    EventManager::Raise(GameEvents::PlayerPrefsUpdated());
    EXPECT_TRUE(EventsManager::IsEnabled());
    EXPECT_TRUE(EventsManager::IsLeaderboardEventsEnabled());
    // Events and leaderboard events are both unlocked by now, yet only one state change was
    // raised.
    EXPECT_EQ(Bus().Count<GameEvents::EventStateChanged>(), 1u);
    EventManager::Raise(GameEvents::PlayerPrefsUpdated());
    EXPECT_EQ(Bus().Count<GameEvents::EventStateChanged>(), 1u) << "the met rule was dropped";
}

TEST_F(EventScheduleTest, OnAnEventMapEventsAreAlwaysUnlocked)
{
    PatchGameTuning({{"UnlockConditions",
                      {{"Events",
                        {{{"MandatoryConditions",
                           {{"PlayerPrefs", nlohmann::json::array({{{"test_events", 1}}})}}}}}}}}});
    EXPECT_FALSE(EventsManager::IsEventsEnabled());
    // The dict call copies the current map entry and changes two keys, so the rest of it stays
    // valid. The pref rule is still unmet, so the unlock can only come from the event map.
    RunCommand("team['ActiveMapData'] = dict(team['ActiveMapData'], IsEvent=True, Data='ev_c')");
    EXPECT_TRUE(EventsManager::IsEventsEnabled());
}

TEST_F(EventScheduleTest, AnEmptyEventsDocumentIsPolledAtEachIntervalPostAndRefreshedOnce)
{
    RunScript("from features import events\nevents.HOLD_SCHEDULE = True\n");
    Call("RetrieveViews");
    Bus().Record<GameEvents::EventsDataRefreshed>();
    // Recording starts after the setup's own RetrieveViews, so the counts below hold only calls
    // made from Initialize onwards.
    Script().Record({"RetrieveViews", "IsEventDocEmpty"});
    EventsManager::Initialize();
    EXPECT_TRUE(EventsManager::IsDocEmpty());
    EXPECT_THAT(EventsManager::GetAllComingSoonEventKeys(true),
                ElementsAre("ev_b", "ev_d", "ev_c", "ev_late"))
        << "the manager answers from the schedule itself";

    // An interval post (the SDK's callback reaches CheckForReinitialize).
    EventsManager::CheckForReinitialize();
    EXPECT_TRUE(EventsManager::IsDocEmpty());
    // A poll that finds the document still empty costs one RetrieveViews and raises no refresh
    // event.
    EXPECT_EQ(Script().Calls("RetrieveViews").size(), 1u);
    EXPECT_EQ(Bus().Count<GameEvents::EventsDataRefreshed>(), 0u);

    RunScript("from features import events\nevents.HOLD_SCHEDULE = False\n");
    EventsManager::CheckForReinitialize();
    EXPECT_FALSE(EventsManager::IsDocEmpty());
    EXPECT_EQ(Bus().Count<GameEvents::EventsDataRefreshed>(), 1u);
    // Taken as a baseline, since what matters is that the number stops growing, not how large it
    // is.
    const std::size_t asked = Script().Calls("IsEventDocEmpty").size();
    EventsManager::CheckForReinitialize();
    EventsManager::Initialize();
    EXPECT_EQ(Bus().Count<GameEvents::EventsDataRefreshed>(), 1u);
    EXPECT_EQ(Script().Calls("RetrieveViews").size(), 2u);
    EXPECT_EQ(Script().Calls("IsEventDocEmpty").size(), asked) << "never asked again once filled";
}

TEST_F(EventScheduleTest, TheEventMapStateIsReadFromThePlayerDocument)
{
    EXPECT_FALSE(EventsManager::IsInEvents());
    EXPECT_FALSE(EventsManager::IsInSpecificEvent(""));
    RunCommand("team['ActiveMapData'] = dict(team['ActiveMapData'], IsEvent=True, Data='ev_c', "
               "Tuning='Map_StationTest')");
    EXPECT_FALSE(EventsManager::IsInEvent()) << "the cached flag waits for a read";
    // The answer is false, but the call reads the player document, and that updates the cached
    // flag the next line sees.
    EXPECT_FALSE(EventsManager::IsInSpecificEvent(""));
    EXPECT_TRUE(EventsManager::IsInEvent());
    EXPECT_TRUE(EventsManager::IsInSpecificEvent("ev_c"));
    EXPECT_FALSE(EventsManager::IsInSpecificEvent("ev_b"));
    EXPECT_EQ(EventsManager::GetActiveMapDataKey(), "ev_c");

    // Back on an ordinary map, the cached flag stays until the next read.
    Call("CommandSetCurrentMap", {"Map_StationTest"});
    EXPECT_TRUE(EventsManager::IsInEvent());
    // IsInEvents reads the document and refreshes the flag, while IsInEvent only returns it. The
    // order of these three checks is therefore part of the test.
    EXPECT_FALSE(EventsManager::IsInEvents());
    EXPECT_FALSE(EventsManager::IsInEvent());
    EXPECT_EQ(EventsManager::GetActiveMapDataKey(), "Map_StationTest");

    // An event map entry without "Data": in an event, but in no specific one.
    RunCommand("team['ActiveMapData'] = {'IsEvent': True, 'Tuning': 'Map_StationTest'}");
    // The entry was replaced whole instead of copied with dict, so no "Data" is left over from the
    // earlier event.
    EXPECT_TRUE(EventsManager::IsInEvents());
    EXPECT_FALSE(EventsManager::IsInSpecificEvent("ev_c"));
    EXPECT_EQ(EventsManager::GetActiveMapDataKey(), "");
}
// The main scene holds the manager; destroying it removes the bus listeners, and the next Initialize
// subscribes again.
TEST_F(EventScheduleTest, DestroyingTheSceneManagerRemovesItsListeners)
{
    EventsManager* manager = EventsManager::Instance();
    ASSERT_NE(manager, nullptr) << "the main scene places the events manager";
    EventsManager::Initialize();
    ASSERT_TRUE(EventsManager::HasListeners());
    // The immediate form takes effect within the call, so the checks below need no frame to pass.
    Engine::DestroyImmediate(manager->GetGameObject());
    EXPECT_EQ(EventsManager::Instance(), nullptr);
    EXPECT_FALSE(EventsManager::HasListeners());
    // Nothing listens: a map switch no longer re-evaluates the rules.
    EventsManager::ResetEnabled();
    EventManager::Raise(GameEvents::MapChangedEvent());
    // This fixture has no event rule, so any evaluation would have unlocked events at once.
    // Staying locked shows that the map switch reached nobody.
    EXPECT_FALSE(EventsManager::IsEnabled());
    EventsManager::Initialize();
    EXPECT_TRUE(EventsManager::HasListeners());
    // Initialize unlocks events by itself here, so the state is cleared again. The final check can
    // then only pass through the map switch.
    EventsManager::ResetEnabled();
    EventManager::Raise(GameEvents::MapChangedEvent());
    EXPECT_TRUE(EventsManager::IsEnabled());
}
// Entering an event through the script: registered and joined once, the map entry names the event and
// its map, and the game hears of the first join only.
TEST_F(EventScheduleTest, EnteringAnEventJoinsItOnceAndMakesItsMapTheActiveOne)
{
    int joins = 0;
    // The listener counts joins by the log line that the game's HandleJoinEvent writes. It holds a
    // reference to the local counter.
    const Engine::Debug::ListenerID listener = Engine::Debug::AddLogListener(
        [&joins](const std::string& text, const std::string&, Engine::LogType)
        { joins += text.find("HandleJoinEvent") != std::string::npos ? 1 : 0; });
    At(250);
    const auto activeMap = [] { return Call("GetActiveMapDataKey").GetString(); };

    Call("CommandSetCurrentEvent", {"nope"});
    Call("CommandSetCurrentEvent", {"ev_late"}); // not started, but scheduled: may be entered
    EXPECT_EQ(activeMap(), "ev_late");
    // Returns to an ordinary map between the two events, the one later expected as the last
    // non-event map.
    Call("CommandSetCurrentMap", {"Map_StationTest"});
    Call("CommandSetCurrentEvent", {"ev_c"});
    Call("CommandSetCurrentEvent", {"ev_c"});
    // The unknown key adds nothing, ev_late adds one, and ev_c adds one for its two entries.
    EXPECT_EQ(joins, 2) << "one call back per first join";
    EXPECT_TRUE(EventsManager::IsInSpecificEvent("ev_c"));
    EXPECT_EQ(EventsManager::GetActiveMapTuningKey(), "Map_StationTest");
    EXPECT_EQ(Call("GetLastNonEventMapDataKey").GetString(), "Map_StationTest");
    EXPECT_EQ(EventsManager::TimeUntilEnd("ev_c"), 350) << "the map entry's end before the cache is read";
    EventsManager::Initialize();
    // ev_late comes first although it starts later (300 against 200): the list follows the order
    // of joining, not the start times.
    EXPECT_THAT(EventsManager::GetAllParticipatingEventKeys(), ElementsAre("ev_late", "ev_c"));
    EXPECT_TRUE(EventsManager::GetEventTuningNode("ev_c").Get("end_time").IsNumber())
        << "the registered entry";

    EXPECT_FALSE(Call("CanDisplayEventExpired", {"ev_c"}).GetBool());
    // Second 600 is the end itself and already counts as expired, in line with the active window
    // that excludes it.
    At(600);
    EXPECT_TRUE(Call("CanDisplayEventExpired", {"ev_c"}).GetBool()) << "joined, ended, not completed";
    EXPECT_FALSE(Call("CanDisplayEventExpired", {"ev_d"}).GetBool()) << "never joined";
    At(900);
    Call("CommandSetCurrentEvent", {"ev_d"});
    EXPECT_EQ(activeMap(), "ev_c") << "an ended event is not entered";
    Call("CommandSetCurrentMap", {"Map_StationTest"});
    EXPECT_FALSE(EventsManager::IsInEvents());
    // Has to happen before the test returns, because the listener refers to a local variable.
    Engine::Debug::RemoveLogListener(listener);
}
// The time and count queries run every frame (timers of the HUD, the header, the cards): they read the
// cache and ask the script nothing.
TEST_F(EventScheduleTest, ThePerFrameQueriesMakeNoScriptCall)
{
    // Wraps each get_ method on the class, so a manager object that already exists is counted as
    // well. The default argument _method fixes the method for each wrapper; a name looked up at
    // call time would give all of them the last one in the loop. The counter is a one-element list
    // so the wrappers can change it in place.
    RunScript("import qsdk\n"
              "from features import events\n"
              "events.CALLS = [0]\n"
              "for _name in [n for n in dir(events.EventsManager) if n.startswith('get_')]:\n"
              "    def _counted(self, *args, _method=getattr(events.EventsManager, _name)):\n"
              "        events.CALLS[0] += 1\n"
              "        return _method(self, *args)\n"
              "    setattr(events.EventsManager, _name, _counted)\n"
              "@qsdk.function('TestEventsManagerCalls')\n"
              "def _calls():\n"
              "    return events.CALLS[0]\n");
    Script().Record({"GetCachedDoc", "GetEventSaveData", "IsEventDocEmpty", "get_events_manager"});
    EventsManager::Initialize();
    const std::int64_t asked = Call("TestEventsManagerCalls").GetLong();
    // Without this check, the equality below would also hold for a counter that never ran.
    ASSERT_GT(asked, 0) << "the counter sees the manager's methods";
    // Drops the calls made while Initialize filled the cache. The method counter is not reset but
    // compared with its value from before the loop.
    Script().Clear();
    std::int64_t sum = 0;
    for (int frame = 0; frame < 3; ++frame)
        for (const char* key : {"ev_b", "ev_c", "ev_d", "ev_late", "nope"})
            sum += EventsManager::TimeUntilEnd(key) + EventsManager::TimeUntilStart(key) +
                   EventsManager::TimeUntilComingSoon(key) + EventsManager::GetNumMilestones(key);
    // Shows that the queries returned real cached values: at second 0, ev_c alone adds 600 + 200 +
    // 150 + 3 = 953 per frame.
    EXPECT_NE(sum, 0);
    EXPECT_EQ(Call("TestEventsManagerCalls").GetLong(), asked);
    EXPECT_EQ(Script().Calls().size(), 0u) << "no events function was called";
}
// A list answer that is no list leaves the cache empty, with the neutral answers.
TEST_F(EventScheduleTest, ListAnswersThatAreNoListsLeaveTheCacheEmpty)
{
    EventsManager::Initialize();
    ASSERT_FALSE(EventsManager::GetAllComingSoonEventKeys(true).empty());
    // The three replacements return a string, a dict and None. The first two contain ev_c, so code
    // that simply iterated over them could still pick something up.
    RunScript("from features import events\n"
              "events.EventsManager.get_coming_events_now_and_future = lambda self: 'ev_c'\n"
              "events.EventsManager.get_active_events_now_and_future = lambda self: {'ev_c': 1}\n"
              "events.EventsManager.get_participating_events_now_and_future = lambda self: None\n");
    // A second Initialize rebuilds the cache from the new answers and keeps nothing from the
    // filled one checked above.
    EventsManager::Initialize();
    EXPECT_THAT(EventsManager::GetAllComingSoonEventKeys(true), IsEmpty());
    EXPECT_THAT(EventsManager::GetAllActiveEventKeys(true), IsEmpty());
    EXPECT_THAT(EventsManager::GetAllParticipatingEventKeys(), IsEmpty());
    EXPECT_EQ(EventsManager::TimeUntilEnd("ev_c"), 0) << "the old cache is gone";
    EXPECT_EQ(EventsManager::GetNumMilestones("ev_c"), 0);
}
} // namespace
