/*
 * Calls the game's handlers the way the SDK's script does and checks what each one causes: log
 * lines, raised events, recorded metrics and analytics, or flags on the GameManager. A test queues
 * a call through a line of script, and nothing happens until frames are pumped, so recorders and
 * counters are set up before the pump. The fixture first boots a full session on its own tuning
 * folder, with a small catalog and no scheduled events. Since that boot already logs, posts and
 * records, tests that count things the boot may also produce clear them or compare with a count
 * taken beforehand.
 */
#include "support/BootTestSession.h"
#include "support/EventRecorder.h"

#include "boot/GameManager.h"
#include "boot/QSDKCallbacks.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "qsdk/Plugin.h"
#include "support/NativeAnalytics.h"

#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using MarqueeTest::BootTestSession;

// The script calls the game back from its next update, as it does for its own notifications.
void CallFromScript(const std::string& handler, const std::string& arguments)
{
    // The arguments are pasted in as script source, so strings bring their own quotes. With
    // "HandleVerifyFailed" and "'Upgrade', 'receipt'" the line becomes
    // qsdk.call_later(qsdk.host.call, 'HandleVerifyFailed', 'Upgrade', 'receipt'). With no
    // arguments the comma is left out too. The call is only queued here: a test has to pump a
    // frame before it checks anything.
    BootTestSession::RunScript("qsdk.call_later(qsdk.host.call, '" + handler + "'" +
                               (arguments.empty() ? "" : ", " + arguments) + ")\n");
}

// A tuning folder with the bundled roots and a catalog with one gacha item.
class TuningWithCatalog
{
public:
    // Copies first and writes its two documents after, so they replace files of the same name that
    // came with the bundle.
    TuningWithCatalog()
    {
        // Each test runs in its own process, possibly beside others: a folder of its own.
        std::string pattern = (std::filesystem::temp_directory_path() / "marquee-tuning-XXXXXX").string();
        // The template is changed in place into the real folder name, which is why it is a string
        // of its own.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_Folder = pattern;
        // Without the recursive option only the files directly in the folder are copied, not its
        // subfolders.
        std::filesystem::copy(std::string(MARQUEE_PACKAGE_DIR) + "/tuning", m_Folder);
        // The rewards are not in alphabetical order, so a handler that sorted them would be
        // noticed. The unnamed stream closes at the end of the statement, which puts the text on
        // disk before the session reads it.
        std::ofstream(m_Folder / "catalog.json")
            << R"({"Items": {"gacha_box": {"Items": ["mgr_c", "mgr_a", "mgr_b"]}, "plain": {"Items": 3}}})";
        // No event is scheduled: the events document stays empty until the player registers for one.
        std::ofstream(m_Folder / "live_events.json") << R"({"Events": {}})";
    }
    ~TuningWithCatalog() { std::filesystem::remove_all(m_Folder); }
    std::string Path() const { return m_Folder.string(); }

private:
    std::filesystem::path m_Folder;
};

// Each test begins after a completed boot, in a session of its own that reads the tuning folder
// above.
class CallbacksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Whether the events document was ever seen filled is kept for the process: a case before this
        // one may have booted with events.
        EventsManager::ResetForTests();
        BootTestSession::Options options;
        // The folder has to be set before the client starts, because the boot already loads the
        // tuning; setting it after the session is made would be too late.
        options.BeforeStart = [this] { QSDKTest_SetTuningFolder(m_Tuning.Path().c_str()); };
        m_Session = std::make_unique<BootTestSession>(options);
        // A fatal failure in SetUp keeps the test's body from running, so no test works on a
        // half-booted session.
        ASSERT_TRUE(m_Session->BootToCompletion());
    }
    // Ends the session while the tuning folder still exists; the folder goes later, with the
    // fixture's members.
    void TearDown() override { m_Session.reset(); }

    // Declared before the session: members are destroyed in reverse order, so the folder outlives
    // its user even without TearDown.
    TuningWithCatalog m_Tuning;
    std::unique_ptr<BootTestSession> m_Session;
};

TEST(CallbacksClassTest, AllTwentyOneHandlersAreCallableByName)
{
    // The script finds a handler by its name as text, so the compiler does not notice a renamed or
    // unregistered one. A handler that is added or renamed needs its name here as well.
    const char* const names[] = {"HandleStrataTimeError",
                                 "HandleVerifyFailed",
                                 "HandleStrataError",
                                 "HandleBulkCommandException",
                                 "HandlePrivacyAccepted",
                                 "OnPostBulkCommandIntervalComplete",
                                 "OnForceBulkCommandPostComplete",
                                 "HandleBoostAction",
                                 "HandleBoostActivated",
                                 "HandleBoostActivatedFirstTime",
                                 "HandleLeaderboardData",
                                 "HandleJoinEvent",
                                 "HandleCleaningServiceOptimisticActivation",
                                 "HandlePiggyBankUnlocked",
                                 "HandlePiggyBankValueChanged",
                                 "HandleGachaRewards",
                                 "HandleCollectibleStatIncremented",
                                 "HandleStatsUpdated",
                                 "HandleFranchiseRewardCooldownStart",
                                 "HostDebugLog",
                                 "OnHTTPResponseLog"};
    const QSDK::HostClass& callbacks = QSDKCallbacks::GetHostClass();
    EXPECT_EQ(callbacks.GetFullName(), "QSDKCallbacks");
    for (const char* name : names)
        EXPECT_NE(callbacks.FindFunction(name), nullptr) << name;
}

// The script's order and the log's differ. The call passes code, error, tracker, message and back
// trace; the log has error, back trace, code, tracker and message. Here 503 goes in first and
// comes out third, and 'trace' goes in last and comes out second.
TEST_F(CallbacksTest, AStrataErrorPutsTheBackTraceSecondAndTheCodeThird)
{
    CallFromScript("HandleStrataError", "503, 'Maintenance', 'tracker-1', 'down for repairs', 'trace'");
    m_Session->PumpFrames(1);
    // The five lines are one log entry, so the search text with its line breaks checks the order
    // as well as the values.
    EXPECT_EQ(m_Session->CountLog(
                  "error=Maintenance\nbt=trace\ncode=503\ntracker=tracker-1\nmessage=down for repairs"),
              1);
    EXPECT_TRUE(m_Session->Manager().IsMaintenanceError);
    EXPECT_TRUE(m_Session->Manager().ServerErrorShown);
}

TEST_F(CallbacksTest, ABulkCommandExceptionAndAFailedVerifyReachTheServerError)
{
    CallFromScript("HandleBulkCommandException", "'CommandUpgradeStation', 'BadConnection'");
    m_Session->PumpFrames(1);
    EXPECT_EQ(m_Session->CountLog("error=BadConnection\ncommandName=CommandUpgradeStation"), 1);
    EXPECT_TRUE(m_Session->Manager().IsBadConnectionError);
    // Dismissing the error leads to another boot, which must be complete before the next handler
    // is called; otherwise the second error would meet a boot still under way.
    m_Session->PressServerErrorOk();
    ASSERT_TRUE(m_Session->BootToCompletion());

    CallFromScript("HandleVerifyFailed", "'Upgrade', 'receipt'");
    m_Session->PumpFrames(1);
    // Here the first argument is the error and the second the message; unlike the bulk command's
    // error, it carries no command name.
    EXPECT_EQ(m_Session->CountLog("error=Upgrade\nmessage=receipt"), 1);
    EXPECT_FALSE(m_Session->Manager().IsForceUpgradeError); // one frame later
    // The log line is there after the first frame, but the flag follows later, so a caller that
    // reads it in the same frame still sees false.
    m_Session->PumpFrames(2);
    EXPECT_TRUE(m_Session->Manager().IsForceUpgradeError);
}

TEST_F(CallbacksTest, NotificationsRaiseTheirRecordsOnce)
{
    // The recorders have to listen before the frame that runs the queued calls, since they count
    // only what is raised during their lifetime.
    MarqueeTest::EventRecorder<GameEvents::StatsUpdatedEvent> stats;
    MarqueeTest::EventRecorder<GameEvents::RefreshCleaningServiceStateEvent> cleaning;
    MarqueeTest::EventRecorder<GameEvents::CollectibleStatIncremented> collectible;
    MarqueeTest::EventRecorder<GameEvents::PiggyBankUnlockedEvent> unlocked;
    MarqueeTest::EventRecorder<GameEvents::PiggyBankIncrementedEvent> incremented;
    MarqueeTest::EventRecorder<GameEvents::FranchiseRewardAvailabilityChanged> franchise;
    CallFromScript("HandleStatsUpdated", "");
    CallFromScript("HandleCleaningServiceOptimisticActivation", "");
    CallFromScript("HandleCollectibleStatIncremented", "'poster_7'");
    CallFromScript("HandlePiggyBankUnlocked", "'bank_1'");
    CallFromScript("HandlePiggyBankValueChanged", "'bank_1', 250");
    CallFromScript("HandleFranchiseRewardCooldownStart", "");
    // All six queued calls run in this single frame.
    m_Session->PumpFrames(1);
    EXPECT_EQ(stats.Count(), 1u);
    EXPECT_EQ(cleaning.Count(), 1u);
    // Fatal on purpose in its effect: reading Records()[0] of an empty list would be invalid, so
    // the test must stop here when nothing was raised.
    ASSERT_EQ(collectible.Count(), 1u);
    EXPECT_EQ(collectible.Records()[0].m_CollectibleID, "poster_7");
    ASSERT_EQ(unlocked.Count(), 1u);
    EXPECT_EQ(unlocked.Records()[0].m_piggyId, "bank_1");
    ASSERT_EQ(incremented.Count(), 1u);
    // The script's second argument arrives as it was given; no earlier balance is subtracted.
    EXPECT_EQ(incremented.Records()[0].m_increment, 250);
    EXPECT_EQ(franchise.Count(), 1u);
    EXPECT_EQ(m_Session->CountLog("HandlePiggyBankUnlocked bank_id=bank_1"), 1);
    EXPECT_EQ(m_Session->CountLog("HandleCollectibleStatIncremented collectible_id=poster_7"), 1);
}

TEST_F(CallbacksTest, GachaRewardsArePresentedInCatalogOrder)
{
    MarqueeTest::EventRecorder<GameEvents::GachaPresentationEvent> gacha;
    CallFromScript("HandleGachaRewards", "'gacha_box'");
    m_Session->PumpFrames(1);
    ASSERT_EQ(gacha.Count(), 1u);
    // The catalog's own order, in which "mgr_c" comes first. The handler receives only the item's
    // id, 'gacha_box', and looks the list up.
    const std::vector<std::string> expected = {"mgr_c", "mgr_a", "mgr_b"};
    EXPECT_EQ(gacha.Records()[0].m_rewardsList, expected);
    // Rewards from the script are neither daily nor delayed and name no product; the presentation
    // must not take them for one of those.
    EXPECT_FALSE(gacha.Records()[0].m_isDailyReward);
    EXPECT_FALSE(gacha.Records()[0].m_hasDelay);
    EXPECT_EQ(gacha.Records()[0].m_catalogProductId, "");
}

TEST_F(CallbacksTest, BoostActionsRefreshTheBoostsInTheNextFrameExceptTheVideoBoost)
{
    int refreshes = 0;
    // The listener writes to a local variable by reference, so it must be removed before this test
    // returns; the handle is kept for that.
    const EventManager::EventListenerHandle counting =
        EventManager::AddListener<GameEvents::ActiveBoostRefreshEvent>(
            EventManager::EventDelegate<GameEvents::ActiveBoostRefreshEvent>(
                [&](const GameEvents::ActiveBoostRefreshEvent&) { ++refreshes; }));
    m_Session->PumpFrames(1);
    // The frame before this lets a refresh still pending from the boot happen, and the count then
    // starts from zero. Without both steps such a refresh would be taken for the video boost's.
    refreshes = 0;
    CallFromScript("HandleBoostAction", "'vid_mult'");
    // One frame for the queued call and one for the refresh, which comes a frame after the action.
    m_Session->PumpFrames(2);
    EXPECT_EQ(m_Session->CountLog("HandleBoostAction boost_id=vid_mult"), 1);
    EXPECT_EQ(refreshes, 0) << "the video multiplier's report re-reads no production boost";
    CallFromScript("HandleBoostAction", "'earnings_2x'");
    m_Session->PumpFrames(2);
    // The request is used up by the refresh; left standing, it would cause another one.
    EXPECT_FALSE(BoostManager::NeedsRefresh());
    EXPECT_EQ(refreshes, 1);
    // The checks above do not end the test when they fail, so this line is reached in either case.
    counting.Remove();
}

TEST_F(CallbacksTest, HttpMetricsCountSuccessOnlyForOneAndSendOptionalHistograms)
{
    // The boot may have sent metrics of its own; from here on the counts are only those of the
    // calls below.
    QSDKTest_ClearRecords();
    // The first argument is the outcome and only 1 counts as success: 2 with status 500 gives one
    // "http_failure" and no "http_success". The elapsed time and the retries are in the dictionary
    // and are sent; the queue size is not, so it gets no histogram, not even one of zero.
    CallFromScript("OnHTTPResponseLog", "2, 500, {'elapsed_time_ms': 120, 'vt_num_retries': 1}, {}");
    m_Session->PumpFrames(1);
    EXPECT_EQ(BootTestSession::CountInRecords("metrics", "\"http_failure\""), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("metrics", "\"http_success\""), 0);
    EXPECT_EQ(BootTestSession::CountInRecords("metrics", "\"http_response_code\""), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("metrics", "\"http_elapsed_time_ms\""), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("metrics", "\"http_num_retries\""), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("metrics", "\"http_queue_size\""), 0);

    // The records are not cleared in between, so the counts run on. "http_success" and
    // "http_queue_size" were 0 after the first call, and the 1 expected below comes from this one.
    CallFromScript("OnHTTPResponseLog", "1, 200, {'elapsed_time_ms': 5, 'vt_num_retries': 0, "
                                        "'vt_queue_size': 3, 'vt_queued_time_ms': 9}, {}");
    m_Session->PumpFrames(1);
    EXPECT_EQ(BootTestSession::CountInRecords("metrics", "\"http_success\""), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("metrics", "\"http_queue_size\""), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("metrics", "\"http_queued_time_ms\""), 1);
}

TEST_F(CallbacksTest, LogLinesOfTheScriptAndTheQueue)
{
    CallFromScript("HostDebugLog", "'hello from the script'");
    CallFromScript("OnForceBulkCommandPostComplete", "1, 'none'");
    CallFromScript("HandleStrataTimeError", "'clock skew'");
    m_Session->PumpFrames(1);
    EXPECT_EQ(m_Session->CountLog("[Script] hello from the script"), 1);
    // The spaces inside the brackets, two of them before "none", belong to the logged text and are
    // matched exactly.
    EXPECT_EQ(m_Session->CountLog("OnForceBulkCommandPostComplete( 1,  none )"), 1);
    EXPECT_EQ(m_Session->CountLog("error=clock skew"), 1);
    // A time error is only logged: unlike the handlers for Strata errors and failed verifies, it
    // does not bring up the server error.
    EXPECT_FALSE(m_Session->Manager().ServerErrorShown);
}

TEST_F(CallbacksTest, APrivacyAcceptanceNobodyAskedForIsIgnored)
{
    // The count is taken first because the boot may have sent this command already; an ignored
    // acceptance must not add another.
    const int booted = BootTestSession::CountInRecords("commands", "\"CommandOnApplicationBooted\"");
    CallFromScript("HandlePrivacyAccepted", "");
    m_Session->PumpFrames(1);
    EXPECT_EQ(BootTestSession::CountInRecords("commands", "\"CommandOnApplicationBooted\""), booted);
    EXPECT_EQ(m_Session->CountLog("no consent is awaited in this boot; ignored"), 1);
}
// Joining a live event reports one available milestone per entry of the event's data, with the
// event's type from its schedule.
TEST_F(CallbacksTest, JoiningAnEventReportsEachOfItsMilestones)
{
    // Registers a view from the script itself, so the schedule of "summer_1" exists without an
    // entry in the tuning, which has no events.
    BootTestSession::RunScript("@qsdk.view_provider('MyEventsStateView')\n"
                               "def _events_view():\n"
                               "    return {'schedules': {'summer_1': {'type': 'MidWeek'}}}\n");
    // The new view reaches the game only when views are retrieved, so this comes before the join;
    // the handler needs the schedule to find the type.
    QSDK::Plugin::CallQSDKFunction("RetrieveViews");
    // Drops what was recorded up to now, so that the three events expected below can only come
    // from the join.
    MarqueeTest::NativeAnalytics::Reset();
    CallFromScript("HandleJoinEvent", "'summer_1', [{'goal': 10}, {'goal': 20}, {'goal': 40}]");
    m_Session->PumpFrames(1);
    EXPECT_EQ(m_Session->CountLog("HandleJoinEvent event_id=summer_1"), 1);
    const auto events = MarqueeTest::NativeAnalytics::RecordedEvents("EventMilestoneAvailable");
    ASSERT_EQ(events.size(), 3u);
    for (std::size_t i = 0; i < events.size(); ++i)
    {
        // Milestones are numbered by their place in the list from 0, not by their goal: the goals
        // 10, 20 and 40 give milestone_0, milestone_1 and milestone_2.
        EXPECT_EQ(events[i].Instance, "milestone_" + std::to_string(i));
        EXPECT_EQ(events[i].Parameter("event_id"), "summer_1") << i;
        // The type is not among the handler's arguments; it can only have come from the schedule
        // registered above.
        EXPECT_EQ(events[i].Parameter("event_type"), "MidWeek") << i;
    }
}

TEST_F(CallbacksTest, LeaderboardDataIsRaisedWithItsSuccessAndEntries)
{
    struct LeaderboardCase
    {
        const char* Name;
        const char* Data;
        bool Success;
        // Separates an empty list, which is 0, from data that has no entries node, which is -1.
        std::int64_t Entries; // -1: no node at all
    };
    // An answer without the flag counts as not successful, and so does data that is no dictionary.
    // A refused answer still hands over its entries, so a listener has to look at Success and not
    // at whether entries are present.
    const LeaderboardCase cases[] = {
        {"Answered", "{'success': True, 'entries': [{'rank': 1}, {'rank': 2}]}", true, 2},
        {"Refused", "{'success': False, 'entries': [{'rank': 1}]}", false, 1},
        {"WithoutSuccessFlag", "{'entries': []}", false, 0},
        {"NotANode", "'no data'", false, -1},
    };
    for (const LeaderboardCase& c : cases)
    {
        // Made anew for each case, so its count starts at zero and Records()[0] belongs to this
        // case.
        MarqueeTest::EventRecorder<GameEvents::LeaderboardRefreshed> refreshed;
        CallFromScript("HandleLeaderboardData", c.Data);
        m_Session->PumpFrames(1);
        ASSERT_EQ(refreshed.Count(), 1u) << c.Name;
        const GameEvents::LeaderboardRefreshed& record = refreshed.Records()[0];
        EXPECT_EQ(record.Success, c.Success) << c.Name;
        if (c.Entries < 0)
        {
            // The event is raised even without usable data, with a null node; a listener must
            // check for that before it reads the entries.
            EXPECT_EQ(record.Entries, nullptr) << c.Name;
            continue;
        }
        ASSERT_TRUE(record.Entries.IsArray()) << c.Name;
        EXPECT_EQ(record.Entries.GetChildCount(), c.Entries) << c.Name;
        if (c.Entries > 0)
        {
            EXPECT_EQ(record.Entries.Get(0).Get("rank").GetLong(), 1) << c.Name;
        }
    }
}

// The SDK's interval posts reload the live events while their document is empty, and stop once it
// has arrived (refreshed once).
TEST_F(CallbacksTest, IntervalPostsReloadTheLiveEventsUntilTheirDocumentArrives)
{
    // The precondition, provided by the empty events of the tuning folder and the reset in SetUp;
    // with a filled document no post would reload anything.
    ASSERT_TRUE(EventsManager::IsDocEmpty());
    // From here on each call of RetrieveViews leaves a line in the script's log, which is how the
    // reloads are counted.
    BootTestSession::Spy("RetrieveViews");
    MarqueeTest::EventRecorder<GameEvents::EventsDataRefreshed> refreshed;
    // Posts made during the boot are counted in advance, so only the increase matters.
    const int posts = BootTestSession::CountInRecords("posts", "\"reason\":\"Interval\"");
    // Long enough for one interval post and too short for two, as the next check confirms.
    m_Session->AdvanceSeconds(31.0f);
    ASSERT_EQ(BootTestSession::CountInRecords("posts", "\"reason\":\"Interval\""), posts + 1);
    EXPECT_EQ(m_Session->CountLog("OnPostBulkCommandIntervalComplete 1"), 1);
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy RetrieveViews"), 1);
    // The reload did take place, but the document came back empty, and that is not announced as a
    // refresh.
    EXPECT_EQ(refreshed.Count(), 0u);

    // The backend registers the player for an event.
    BootTestSession::RunScript("@qsdk.command('TestRegisterEvent')\n"
                               "def _register(key):\n"
                               "    qsdk.team().setdefault('Events', {}).setdefault('Registered', {})[key] = "
                               "{'type': 'Weekend'}\n");
    // Changes the team on the script's side only. The game's document is still empty until the
    // next interval post, so that post reloads once more and finds the event.
    QSDK::Plugin::CallQSDKFunction("TestRegisterEvent", "summer_1");
    m_Session->AdvanceSeconds(31.0f);
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy RetrieveViews"), 2);
    EXPECT_EQ(refreshed.Count(), 1u);
    EXPECT_FALSE(EventsManager::IsDocEmpty());

    m_Session->AdvanceSeconds(31.0f);
    EXPECT_EQ(m_Session->CountLog("OnPostBulkCommandIntervalComplete 1"), 3);
    // A third post came in, yet the count stays at 2: once the document has arrived, posts no
    // longer reload it, and the refresh is not raised again.
    EXPECT_EQ(BootTestSession::CountInRecords("logs", "spy RetrieveViews"), 2);
    EXPECT_EQ(refreshed.Count(), 1u);
}
} // namespace
