// The reports of challenges, prompts, views, cross promotion, the snapshot and the start-up, with the
// hosted service ready, not ready and without the sink; the boot timing record.

#include "support/ReportedGame.h"

#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"

#include "Engine/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using MarqueeTest::ReportedGame;

// The Premium start of 90 is the balance at the end of each "[T Currency/Premium 50 90]" in the
// table. Reporting a reward does not credit it, so changing this number means changing those rows
// as well.
constexpr const char* CURRENCIES =
    R"({"Types": ["Regular", "Premium", "Franchise", "BoostToken", "ManagerToken", "AdPassToken"],
    "Starting": {"Regular": 4000, "Premium": 90, "Franchise": 0, "BoostToken": 0, "ManagerToken": 0, "AdPassToken": 7},
    "StartingItems": {}})";
// Reward ids in the challenge rows are resolved here: "gems_50" becomes 50 of Currency/Premium,
// which gives "[T Currency/Premium 50 ...]" in the native line and "Premium=50" in the hosted one.
constexpr const char* CATALOG =
    R"({"Products": {}, "Items": {"gems_50": {"Type": "Currency", "Items": {"Premium": 50}}}})";
// The keys are the types that the cross promotion calls pass, the values the configuration they
// must report. "Nowhere" is absent on purpose, so that one row entry covers a type without a
// configuration.
constexpr const char* CROSS_PROMOTION =
    R"({"Configurations": {"Interstitial": "castle_v2", "HudButton": "hud_v3", "MapSelectMenu": "theatre_v1"}})";

// The challenge feature's analytics answers, as fixtures.
constexpr const char* CHALLENGE_SCRIPT = R"(
import qsdk

@qsdk.function
def GetStartDataForAnalytics(challenge_id, map_id):
    return {"difficulty": "hard", "stars_so_far": 4}

@qsdk.function
def GetCancelDataForAnalytics(challenge_map_id):
    return {"challenge_id": "ch_1", "map_id": "Map_Ch", "completion_time": 77,
            "progress": {"condition_type": "visitors", "total": 90}}
)";

// A completion's analytics data with this many newly completed goals.
QSDK::JSONNode Data(int newCompleted)
{
    // Only new_completed_count varies, because it helps decide between success and failure. The
    // other numbers differ from each other, so an expected line shows which field it was read
    // from: 5/9 is the total star progress, 250 the visitors, 300 the completion time.
    return QSDK::JSONNode::ParseJSON(R"({"challenge_id": "ch_1", "map_id": "Map_Ch", "time_remaining": 120,
        "completion_time": 300, "total_stars_progress": {"stars_so_far": 5, "max_stars": 9},
        "progress": {"condition_type": "visitors", "total": 250, "stars_progress": [2, 3, 1]},
        "new_completed_count": )" + std::to_string(newCompleted) +
                                     "}");
}

// Each row holds a name, the call, the native lines, the hosted lines and the "!!!! Analytic
// Event" lines; an empty list means that nothing is expected there. "[P name current/max delta]"
// stands for a progress and "[T type/name delta balance]" for a transaction. The table takes no
// mode, so the same rows serve all three and any difference between modes is left to ReportedGame.
std::vector<ReportedGame::Golden> Rows()
{
    // Shared by the succeeded and both failed rows, whatever its name suggests. It also holds for
    // Data(0), so neither goals_completed=2 nor the progress delta of 1 follows
    // new_completed_count.
    const std::string succeeded =
        "map=\"Map_Ch\" goals_completed=2 [P ch_1 5/9 1] visitors=250 completion_time=300";
    return {
        {"ChallengeAttemptEvent",
         [] { AnalyticsManager::ChallengeAttemptEvent("ch_1", "Map_Ch"); },
         {"ChallengeAttempt(ch_1) map=\"Map_Ch\" difficulty=\"hard\" current_stars=4"},
         {"ChallengeAttempt challenge_id=\"ch_1\" map=\"Map_Ch\" difficulty=\"hard\" current_stars=4"},
         {}},
        {"ChallengeGoalCompleteEvent",
         []
         {
             // The first argument appears in no expected line; the id comes from analytics_data.
             // The native event carries two progresses: stars_progress [2, 3, 1] gives "2/3 1",
             // and total_stars_progress gives "5/9" with a delta of 0. The hosted event carries
             // the first one only. The condition type becomes a parameter name with the total as
             // its value, hence "visitors=250".
             AnalyticsManager::ChallengeGoalCompleteEvent("unused", QSDK::JSONNode::ParseJSON(R"({
                 "analytics_data": {"challenge_id": "ch_1", "map_id": "Map_Ch", "first_reach": true, "time_remaining": 120,
                                    "completion_time": 300, "total_stars_progress": {"stars_so_far": 5, "max_stars": 9}},
                 "progress": {"condition_type": "visitors", "total": 250, "stars_progress": [2, 3, 1]}})"));
         },
         {"ChallengeGoalCompleted(ch_1) map=\"Map_Ch\" first_reach=\"true\" [P ch_1 2/3 1] [P ch_1 5/9 0] "
          "visitors=250"
          " completion_time_seconds=300 challenge_time_remaining_seconds=120"},
         {"ChallengeGoalCompleted challenge_id=\"ch_1\" map=\"Map_Ch\" first_reach=\"true\" current stars=2 "
          "max stars=3"
          " delta stars=1 visitors=250 completion_time_seconds=300 challenge_time_remaining_seconds=120"},
         {}},
        {"ChallengeCompletedEvent, succeeded with two rewards of one currency",
         []
         {
             // Success needs both a reward and a newly completed goal: Data(2) with rewards
             // succeeds, while Data(2) without rewards and Data(0) with one fail in the rows
             // below. The same reward twice stays two entries of 50 instead of one of 100, so
             // duplicates must not be merged.
             AnalyticsManager::ChallengeCompletedEvent(
                 Data(2), QSDK::JSONNode::ParseJSON(R"(["gems_50", "gems_50"])"));
         },
         {"ChallengeSucceeded(ch_1) " + succeeded +
          " new_goals_completed=2 challenge_time_remaining_seconds=120 [T Currency/Premium 50 90]"
          " [T Currency/Premium 50 90]"},
         {"ChallengeSucceeded new_goals_completed=2 challenge_time_remaining_seconds=120 Premium=50 "
          "Premium=50"
          " challenge_id=\"ch_1\" map=\"Map_Ch\" visitors=250 goals_completed=2 completion_time=300"},
         {}},
        {"ChallengeCompletedEvent without rewards fails",
         [] { AnalyticsManager::ChallengeCompletedEvent(Data(2), QSDK::JSONNode()); },
         {"ChallengeFailed(ch_1) " + succeeded},
         {"ChallengeFailed challenge_id=\"ch_1\" map=\"Map_Ch\" visitors=250 goals_completed=2 "
          "completion_time=300"},
         {}},
        {"ChallengeCompletedEvent with rewards and no new goal fails and keeps the rewards",
         []
         { AnalyticsManager::ChallengeCompletedEvent(Data(0), QSDK::JSONNode::ParseJSON(R"(["gems_50"])")); },
         {"ChallengeFailed(ch_1) " + succeeded + " [T Currency/Premium 50 90]"},
         {"ChallengeFailed Premium=50 challenge_id=\"ch_1\" map=\"Map_Ch\" visitors=250 goals_completed=2"
          " completion_time=300"},
         {}},
        {"ChallengeCancelledEvent reads its data from the script",
         [] { AnalyticsManager::ChallengeCancelledEvent("Map_Ch_ch_1", QSDK::JSONNode()); },
         {"ChallengeCancelled(ch_1) map=\"Map_Ch\" visitors=90 completion_time=77"},
         {"ChallengeCancelled challenge_id=\"ch_1\" map=\"Map_Ch\" visitors=90 completion_time=77"},
         {}},
        {"EnableNotifications",
         []
         {
             // True reports "On", but false reports "AskLater" and not an "Off". Both values are
             // called in one row, so the order of the expected lines matters too.
             AnalyticsManager::EnableNotifications(true);
             AnalyticsManager::EnableNotifications(false);
         },
         {"EnableNotifications(On)", "EnableNotifications(AskLater)"},
         {"EnableNotifications result=\"On\"", "EnableNotifications result=\"AskLater\""},
         {}},
        {"UserLikeGame",
         [] { AnalyticsManager::UserLikeGame(false); },
         {"UserLikeGame(No)"},
         {"UserLikeGame result=\"No\""},
         {}},
        {"OnGameStatsView, and with no stats",
         []
         {
             // The stats keep the order they are passed in: visitors comes before stations, which
             // a container sorted by key would turn round. Without stats the event is still sent,
             // with the map alone.
             AnalyticsManager::OnGameStatsView("Map_001", {{"visitors", 12}, {"stations", 3}});
             AnalyticsManager::OnGameStatsView("Map_001", {});
         },
         {"ViewGameStats(None) map=\"Map_001\" visitors=12 stations=3",
          "ViewGameStats(None) map=\"Map_001\""},
         {"view_game_stats map=\"Map_001\" visitors=12 stations=3", "view_game_stats map=\"Map_001\""},
         {}},
        {"OnViewInbox",
         [] { AnalyticsManager::OnViewInbox(2, 5); },
         {"ViewInbox(None) num_unread_messages=5 num_read_messages=2"},
         {},
         {}},
        {"OnServerErrorShown",
         [] { AnalyticsManager::OnServerErrorShown("BadConnection"); },
         {"ui_view(StrataConnectionError) error_message=\"BadConnection\""},
         {"strata_connection_error"},
         {}},
        {"the cross promotion's six reports, each with its type's configuration",
         []
         {
             // The type is looked up in the cross promotion fixture, and its configuration becomes
             // the native event's instance and the hosted event's parameter. The last call passes
             // an unknown type: the report is still sent, with an empty configuration.
             AnalyticsManager::CrossPromotionInterstitialShown("Interstitial");
             AnalyticsManager::CrossPromotionInterstitialConverted("Interstitial");
             AnalyticsManager::CrossPromotionSideButtonShown("HudButton");
             AnalyticsManager::CrossPromotionSideButtonConverted("HudButton");
             AnalyticsManager::CrossPromotionTheatreScreenShown("MapSelectMenu");
             AnalyticsManager::CrossPromotionTheatreScreenConverted("Nowhere");
         },
         {"CrossPromotionInterstitialShown(castle_v2)", "CrossPromotionInterstitialConverted(castle_v2)",
          "CrossPromotionSideButtonShown(hud_v3)", "CrossPromotionSideButtonConverted(hud_v3)",
          "CrossPromotionTheatreScreenShown(theatre_v1)", "CrossPromotionTheatreScreenConverted()"},
         {"CrossPromotionInterstitialShown configuration=\"castle_v2\"",
          "CrossPromotionInterstitialConverted configuration=\"castle_v2\"",
          "CrossPromotionSideButtonShown configuration=\"hud_v3\"",
          "CrossPromotionSideButtonConverted configuration=\"hud_v3\"",
          "CrossPromotionTheatreScreenShown configuration=\"theatre_v1\"",
          "CrossPromotionTheatreScreenConverted configuration=\"\""},
         {}},
        {"SendSnapshot",
         [] {
             // The call passes no map, so "Map_001" is added by the method itself. This is the
             // only row here whose native line begins with "sink", which makes it the one that
             // exercises the sink.
             AnalyticsManager::SendSnapshot({{"Regular", 4000}, {"stations", 3}});
         },
         {"sink Snapshot(none) Map=\"Map_001\" Regular=4000 stations=3"},
         {"snapshot map=\"Map_001\" Regular=4000 stations=3"},
         {"!!!! Analytic Event- CurrencySnapshot"}},
        {"RecordUserInstallCountry",
         [] { AnalyticsManager::RecordUserInstallCountry(); },
         {"UserInstallCountry(FR)"},
         {},
         {}},
    };
}

// The parameter is the state of the hosted service and the sink. The fixture holds nothing itself,
// since each test builds its own game from the mode.
class ChallengeReportsTest : public ::testing::TestWithParam<ReportedGame::Mode>
{
};

// One booted game serves the whole table. A new row must therefore not change balances or features
// that other rows report.
TEST_P(ChallengeReportsTest, EveryMethodReportsItsEvents)
{
    // The locale is needed by the last row: the region part of "fr_FR.UTF-8" is the "FR" in
    // UserInstallCountry(FR).
    ReportedGame game(GetParam(),
                      {{"currencies.json", CURRENCIES},
                       {"catalog.json", CATALOG},
                       {"cross_promotion.json", CROSS_PROMOTION}},
                      "fr_FR.UTF-8");
    // Has to run before the table is checked, because the attempt and cancel rows take their
    // values from these functions: "hard" and 4 for the attempt, 77 and 90 visitors for the
    // cancellation.
    MarqueeTest::BootTestSession::RunScript(CHALLENGE_SCRIPT);
    // The rows contain no per-mode expectation, so a method that starts or stops using the sink
    // needs its row changed, not this call.
    game.CheckAll(Rows());
}

// Runs the whole table once per mode. A new mode has to be listed here, or no row is checked with
// it.
INSTANTIATE_TEST_SUITE_P(Modes, ChallengeReportsTest,
                         ::testing::Values(ReportedGame::Mode::Ready, ReportedGame::Mode::HostedNotReady,
                                           ReportedGame::Mode::NoSink),
                         MarqueeTest::ModeName);

// The rating prompt reports the sessions the boot counted and the whole seconds since the start.
TEST(RatingsPromptTest, ReportsTheSessionsAndThePlayTime)
{
    // Building the game already includes one boot, which counts as the first session.
    ReportedGame game(ReportedGame::Mode::Ready);
    // The restart and the boot after it make the second session, hence session_count=2 below. The
    // boot has to complete before the prompt is reported.
    game.Session().Restart();
    ASSERT_TRUE(game.Session().BootToCompletion());
    // Moves the clock on, so that the play time cannot be 0 and match by accident.
    game.Session().AdvanceSeconds(3.0f);
    // Drops what the boots reported, so that the lists below hold the prompt's event alone.
    game.Mark();
    AnalyticsManager::OnRatingsPrompt(true);
    // Rounded down like the reported value: 3.9 seconds count as 3. It is computed from the clock
    // because the boots take time as well, so a fixed number would not do.
    const int playTime = static_cast<int>(std::floor(Engine::Time::GetRealtimeSinceStartupAsDouble()));
    EXPECT_EQ(game.Native(), std::vector<std::string>{"RateApp(Rate) play_time=" + std::to_string(playTime) +
                                                      " session_count=2"});
    // Without this lower bound the comparison above would also pass with a clock that stood still,
    // as both sides would be 0.
    EXPECT_GE(playTime, 3);
    EXPECT_EQ(game.Hosted(), std::vector<std::string>{"rate_app tapped=\"rate\""});
}

// Every boot reports the country the device's locale had when the game was installed.
TEST(InstallCountryTest, EveryBootReportsTheCountryOfTheInstallation)
{
    // The region part of the locale, "AT", is what the first boot must report; the language part
    // plays no role.
    ReportedGame game(ReportedGame::Mode::Ready, {}, "de_AT.UTF-8");
    // Collects the instances of all such events recorded so far, without a mark in between. After
    // the second boot the list therefore has two entries.
    const auto countries = []
    {
        std::vector<std::string> instances;
        for (const auto& event : MarqueeTest::NativeAnalytics::RecordedEvents("UserInstallCountry"))
            instances.push_back(event.Instance);
        return instances;
    };
    EXPECT_EQ(countries(), std::vector<std::string>{"AT"});
    // This makes the test meaningful: a boot that read the device's locale again would now report
    // "JP".
    QSDKTest_SetDeviceLocale("ja_JP.UTF-8");
    // The reboot runs in the same session, so the recorded events are kept; BootToCompletion then
    // carries it to its end.
    game.Session().Manager().Reboot(GameManager::BootReason::TeamRecovery, false);
    ASSERT_TRUE(game.Session().BootToCompletion());
    EXPECT_EQ(countries(), (std::vector<std::string>{"AT", "AT"}));
}

// A boot whose only step is its start records 0 for it and the elapsed milliseconds as "Total".
TEST(BootflowMeasurerTest, OnlyTheStartStepRecordsItAndTheTotal)
{
    ReportedGame game(ReportedGame::Mode::Ready);
    // The first argument becomes the native event's instance, the second its Reason. The hosted
    // event carries neither.
    AnalyticsManager::BootflowMeasurer measurer("Reboot", "TeamRecovery");
    measurer.Add("Bootflow_Start");
    // Read directly after the step is added and before time advances, so that it matches the time
    // the measurer took for the step.
    const float start = Engine::Time::GetUnscaledTime();
    game.Session().AdvanceSeconds(2.0f);
    // Seconds as float, turned into milliseconds and cut off, not rounded. The expected total must
    // be computed the same way, or it could differ by one from the recorded one.
    const int elapsed = static_cast<int>((Engine::Time::GetUnscaledTime() - start) * 1000.0f);
    game.Mark();
    AnalyticsManager::BootflowTiming(measurer);
    // Leaves some room below 2000, because float subtraction and truncation can lose a little:
    // 1.9999 seconds become 1999.
    EXPECT_GE(elapsed, 1990);
    EXPECT_EQ(game.Native(), std::vector<std::string>{
                                 "BootflowTiming(Reboot) Reason=\"TeamRecovery\" Bootflow_Start=0 Total=" +
                                 std::to_string(elapsed)});
    EXPECT_EQ(game.Hosted(),
              std::vector<std::string>{"BootflowTiming Bootflow_Start=0 Total=" + std::to_string(elapsed)});
    // Recording adds the total as a last entry, so one step leads to two times.
    EXPECT_EQ(measurer.StepTimes(), (std::vector<std::int32_t>{0, elapsed}));

    // A measurer without steps records nothing.
    AnalyticsManager::BootflowMeasurer empty("Cold", "MainStart");
    // A second mark is needed, or the record of the first measurer would still be in the list that
    // must be empty.
    game.Mark();
    empty.Record();
    EXPECT_TRUE(game.Native().empty());
}
} // namespace
