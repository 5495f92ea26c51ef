// The reports of the player's progress (tutorial, stations, managers, maps, quests and acts), with
// the hosted service ready, not ready and without the sink.

#include "support/ReportedGame.h"

#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/GameEvents/StationEvents.h"
#include "platform/AnalyticsManager.h"
#include "platform/AnalyticsReadings.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenManager.h"

#include "Services/Attribution.h"

#include "Engine/Analytics.h"
#include "Engine/GameObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using MarqueeTest::ReportedGame;

// Drives the progress reports from one table: a row holds a name, an action and three lists of
// expected output. The table is built for the running map and screen and handed to
// ReportedGame::CheckAll, once for each of the three modes. The rows share one game and run in
// order, so a purchase in one row sets the balance the later ones report. Most rows call
// AnalyticsManager directly, while the station rows raise an UpdateStationEvent and rely on its
// subscriber. A separate test covers the engine's analytics and the attribution SDK.
constexpr const char* CURRENCIES =
    R"({"Types": ["Regular", "Premium", "Franchise", "BoostToken", "ManagerToken", "AdPassToken"],
    "Starting": {"Regular": 4000, "Premium": 90, "Franchise": 0, "BoostToken": 0, "ManagerToken": 0, "AdPassToken": 7},
    "StartingItems": {}})";
// The one item is what the reward fixture hands out, so that an item reward can be resolved into a
// currency line.
constexpr const char* CATALOG =
    R"({"Products": {}, "Items": {"gems_50": {"Type": "Currency", "Items": {"Premium": 50}}}})";

// The goals features' answers, from fixtures kept on the script library.
constexpr const char* GOALS_SCRIPT = R"(
import qsdk
qsdk._fixture_acts = ["a1", "a2"]

@qsdk.function
def GetActiveQuests():
    return ["q1", "q2", "q3"]

@qsdk.function
def GetActiveActs():
    return qsdk._fixture_acts

@qsdk.function
def GetQuestProgress():
    return [4, 10]

@qsdk.function
def GetActsProgress():
    return [1, 3]
)";

// Holds the increment, the current amount and the maximum, in that order: it is reported as
// "240/1000 15" in one output and as piggy_increment=15, piggy_current=240, piggy_max=1000 in
// another.
QSDK::JSONNode Piggy()
{
    return QSDK::JSONNode::ParseJSON("[15, 240, 1000]");
}

// Mixes a plain currency with a catalog item. The quest claim reports only the currency, Premium
// 5, while the act claim also resolves "gems_50" into a second line of 50.
QSDK::JSONNode Rewards()
{
    return QSDK::JSONNode::ParseJSON(
        R"([{"type": "currencies", "value": {"Premium": 5}}, {"type": "item", "value": {"gems_50": 1}}])");
}

std::string Text(const QSDK::Param& answer)
{
    return answer.GetString();
}

// Raises the event the game raises for a station and does not call the reports itself. An empty
// upgrade stands for buying the station. The cost is given as a positive number and reported as a
// negative delta, and the conversion flag comes out as out_of_cash in the upgrade reports.
void Station(const std::string& upgrade, double regular, bool conversion)
{
    EventManager::Raise(GameEvents::UpdateStationEvent(
        "Bar", 0, upgrade, std::make_shared<Cost>("Regular", regular), Piggy(), conversion));
}

// Both arguments come from the running game, so the table holds for whichever map and screen the
// boot ends on. Keep the order of the station rows: the upgrade needs the station bought before
// it, and Regular falls from 4000 to 3750 and then 3630. The "Stools" row raises the event without
// a backend command, so its delta is -80 while the balance stays at 3630. The OnActStarted rows
// report only when the number passed matches the number of active acts: 2 reports both, 1 reports
// neither, and both calls still return the two acts.
std::vector<ReportedGame::Golden> Rows(const std::string& dataKey, const std::string& screen)
{
    const std::string map = "map=\"" + dataKey + "\"";
    const std::string active = "active_screen=\"" + screen + "\"";
    const std::string screenName = "screen_name=\"" + screen + "\"";
    return {
        {"FTUEStart",
         [] { AnalyticsManager::FTUEStart("ftue_main"); },
         {"sink TutorialStarted(ftue_main)"},
         {"ftue_start label=\"ftue_main\""},
         {"!!!! Analytic Event- FTUEStart ftue_main"}},
        {"FTUEStep",
         [] { AnalyticsManager::FTUEStep(3, "Tutorial_Welcome", "tap_bar", "ftue_main"); },
         {"sink ftue_step(tap_bar) ftue_label=\"ftue_main\" {\"stepName\":\"tap_bar\"}"},
         {"ftue_step stepIndex=3 tutorialName=\"Tutorial_Welcome\" step=\"tap_bar\" label=\"ftue_main\""},
         {"!!!! Analytic Event- FTUEStep tap_bar ftue_main"}},
        {"FTUEComplete",
         [] { AnalyticsManager::FTUEComplete("ftue_main"); },
         {"sink tutorial_complete(ftue_main) {\"tutorialName\":\"ftue_main\"}"},
         {"ftue_complete label=\"ftue_main\""},
         {"!!!! Analytic Event- FTUEComplete ftue_main"}},
        {"a station bought: no piggy-bank block",
         []
         {
             // The backend has to carry out the purchase first, because the report reads the
             // balance and the station count as they are afterwards: 4000 - 250 = 3750. The event
             // alone would change neither.
             QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandPurchaseStation"), QSDK::Param("Bar"));
             Station("", 250, false);
         },
         {"UnlockBuildingArea(Bar0) " + map +
          " [P stations_unlocked 23/33 1] [T currency/Regular -250 3750]"},
         {},
         {}},
        {"a station upgraded",
         []
         {
             // Brings "Taps" to 1 of 2 and the balance to 3750 - 120 = 3630 before the event is
             // raised, so the report shows the state after the upgrade.
             QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandUpgradeStation"), QSDK::Param("Bar"),
                                            QSDK::Param(std::int64_t{0}), QSDK::Param("Taps"));
             Station("Taps", 120, true);
         },
         {"UpgradeBuildingArea(Taps) " + map +
          " area=\"Bar0\" out_of_cash=\"true\" [P Taps 1/2 1] [T currency/Regular -120 3630]"
          " [P piggy_bank_premium 240/1000 15]"},
         {},
         {}},
        {"an upgrade the station's entry lacks",
         [] { Station("Stools", 80, false); },
         {"UpgradeBuildingArea(Stools) " + map +
          " area=\"Bar0\" out_of_cash=\"false\" [P Stools 0/2 1] [T currency/Regular -80 3630]"
          " [P piggy_bank_premium 240/1000 15]"},
         {},
         {}},
        {"OnManagerAssigned",
         [] { AnalyticsManager::OnManagerAssigned("Bar", 1, "mgr_ada", "drinks", 2, true); },
         {"AssignManager(mgr_ada_Map_001) map=\"Map_001\" area=\"Bar1\" preference=\"drinks\" "
          "likes_assignment=\"true\""},
         {"manager_assigned manager_id=\"mgr_ada\" station_id=\"Bar\" station_index=1 preference_match=2 " +
          active + " auto_assigned=\"True\""},
         {}},
        {"OnManagerUnAssigned",
         [] { AnalyticsManager::OnManagerUnAssigned("Bar", 1, "mgr_ada"); },
         {"UnassignManager(mgr_ada_Map_001) area=\"Bar1\""},
         {"manager_unassigned manager_id=\"mgr_ada\" station_id=\"Bar\" station_index=1 " + active},
         {}},
        {"OnManagerHired: three managers, three events with the whole cost",
         []
         {
             // Only the report is made and no manager is really hired, so Premium still reads 90
             // in all three events. The cost of 10 is repeated in each event and not divided among
             // them.
             AnalyticsManager::OnManagerHired(false,
                                              QSDK::JSONNode::ParseJSON(R"(["mgr_x", "mgr_y", "mgr_z"])"),
                                              Cost("Premium", 10), Piggy());
         },
         {"HireManager(mgr_x_Map_001) is_premium=\"false\" [P mgr_x_Map_001_level_0 0/0 1]"
          " [T currency/Premium -10 90]"
          " [P piggy_bank_premium 240/1000 15]",
          "HireManager(mgr_y_Map_001) is_premium=\"false\" [P mgr_y_Map_001_level_0 0/0 1]"
          " [T currency/Premium -10 90]"
          " [P piggy_bank_premium 240/1000 15]",
          "HireManager(mgr_z_Map_001) is_premium=\"false\" [P mgr_z_Map_001_level_0 0/0 1]"
          " [T currency/Premium -10 90]"
          " [P piggy_bank_premium 240/1000 15]"},
         {"manager_hired piggy_increment=15 piggy_current=240 piggy_max=1000 manager_id=\"mgr_x\" "
          "premium=\"false\""
          " cost=10d " +
              screenName,
          "manager_hired piggy_increment=15 piggy_current=240 piggy_max=1000 manager_id=\"mgr_y\" "
          "premium=\"false\""
          " cost=10d " +
              screenName,
          "manager_hired piggy_increment=15 piggy_current=240 piggy_max=1000 manager_id=\"mgr_z\" "
          "premium=\"false\""
          " cost=10d " +
              screenName},
         {}},
        {"OnBoostPurchased",
         []
         {
             // The two elements of the list decide the number of events: two identical ones, each
             // with the full cost of 5. The elements themselves do not appear in the output.
             AnalyticsManager::OnBoostPurchased(true, "box_a", QSDK::JSONNode::ParseJSON("[1, 2]"),
                                                Cost("Premium", 5));
         },
         {"PurchaseManagerBoost(box_a) is_premium=\"true\" [T currency/Premium -5 90]",
          "PurchaseManagerBoost(box_a) is_premium=\"true\" [T currency/Premium -5 90]"},
         {"manager_hired boost_gacha_id=\"box_a\" premium=\"true\" cost=5d " + screenName,
          "manager_hired boost_gacha_id=\"box_a\" premium=\"true\" cost=5d " + screenName},
         {}},
        {"OnPromoteManager of a manager the map does not have",
         [] { AnalyticsManager::OnPromoteManager("mgr_x"); },
         {"PromoteManager(mgr_x_Map_001) [P mgr_x_Map_001 0/0 1]"},
         {"manager_promoted manager_id=\"mgr_x\" level=0"},
         {}},
        {"OnManagerBoost",
         [] { AnalyticsManager::OnManagerBoost("Bar", 0, "mgr_ada", "speed"); },
         {"ActivateManagerBoost(mgr_ada_Map_001) map=\"Map_001\" area=\"Bar0\" boost_type=\"speed\" " +
          screenName},
         {},
         {}},
        {"MapUnlocked, listed and not",
         []
         {
             // A map that is not in the list is still reported, with progress 0 of 3, where
             // "Map_002" gives 2 of 3.
             AnalyticsManager::MapUnlocked("Map_002");
             AnalyticsManager::MapUnlocked("Map_404");
         },
         {"Milestone(Map_002) [P maps_unlocked 2/3 1]", "Milestone(Map_404) [P maps_unlocked 0/3 1]"},
         {"map_unlocked map=\"Map_002\"", "map_unlocked map=\"Map_404\""},
         {}},
        {"OnSwitchMap",
         [] { AnalyticsManager::OnSwitchMap("Map_001", "Map_002"); },
         {"SwitchMap(Map_002) current_map=\"Map_001\""},
         {"switch_map map_from=\"Map_001\" map_to=\"Map_002\""},
         {"!!!! Analytic Event-Switch Map from Map_001 to Map_002"}},
        {"OnSwitchToEventMap",
         [] { AnalyticsManager::OnSwitchToEventMap("Map_001", "ev_1"); },
         {"SwitchMap(ev_1) current_map=\"Map_001\" event_id=\"ev_1\" event_type=\"\""},
         {"switch_map map_from=\"Map_001\" event_id=\"ev_1\" event_type=\"\""},
         {"!!!! Analytic Event-Switch Map from Map_001 to ev_1"}},
        {"OnQuestStarted with a quest",
         [] { AnalyticsManager::OnQuestStarted("q1", "act_1"); },
         {"QuestAvailable(q1) act=\"act_1\" map=\"Map_001\" optional_quest=\"true\""},
         {},
         {}},
        {"OnQuestStarted without one: the optional active quests",
         [] { AnalyticsManager::OnQuestStarted("", ""); },
         {"QuestAvailable(q1) map=\"Map_001\" optional_quest=\"true\"",
          "QuestAvailable(q3) map=\"Map_001\" optional_quest=\"true\""},
         {},
         {}},
        {"OnGoToQuest",
         [] { AnalyticsManager::OnGoToQuest("q2"); },
         {"QuestGoToSelected(q2) mapName=\"Map_001\""},
         {},
         {}},
        {"OnQuestClaim: currencies only",
         [] { AnalyticsManager::OnQuestClaim("q1", Rewards(), Piggy(), true, "act_1"); },
         {"QuestCompleted(q1) map=\"Map_001\" optional_quest=\"true\" act=\"act_1\" [T currency/Premium 5 90]"
          " [P quests_completed_Map_001 4/10 1] [P piggy_bank_premium 240/1000 15]"},
         {"quest_claimed quest_id=\"q1\" act=\"act_1\" Premium=5 piggy_increment=15 piggy_current=240 "
          "piggy_max=1000"
          " quests_completed_Map_001_progress=4 quests_completed_Map_001_maxProgress=10"},
         {}},
        {"OnActStarted for every act",
         [] { EXPECT_EQ(AnalyticsManager::OnActStarted(2).GetChildCount(), 2); },
         {"ActAvailable(a1) " + map, "ActAvailable(a2) " + map + " optional_act=\"true\""},
         {"act_available act_id=\"a1\" " + map + " optional_act=\"false\"",
          "act_available act_id=\"a2\" " + map + " optional_act=\"true\""},
         {}},
        {"OnActStarted(1) with two acts reports nothing",
         [] { EXPECT_EQ(AnalyticsManager::OnActStarted(1).GetChildCount(), 2); },
         {},
         {},
         {}},
        {"OnActClaim: currencies and items",
         [] { AnalyticsManager::OnActClaim("a1", Rewards(), Piggy(), false); },
         {"ActCompleted(a1) " + map +
          " [T currency/Premium 5 90] [T Currency/Premium 50 90] [P acts_completed_Map_001 1/3 1]"
          " [P piggy_bank_premium 240/1000 15]"},
         {"act_claimed act_id=\"a1\" Premium=5 piggy_increment=15 piggy_current=240 piggy_max=1000"
          " acts_completed_Map_001_progress=1 acts_completed_Map_001_maxProgress=3 " +
          map},
         {}},
        {"OnActScreenVisible",
         [] {
             // Goal ids are reported with the act's id in front, so "g1" of "a1" becomes "a1_g1".
             // The empty second list gives a count of 0 and no list entry for incomplete goals.
             AnalyticsManager::OnActScreenVisible("a1", {"g1", "g2"}, {});
         },
         {"ActsScreen(a1) num_visible_goals_completed=2 num_visible_goals_incomplete=0"
          " visible_goals_completed=\"a1_g1, a1_g2\""},
         {"acts_screen num_visible_goals_completed=2 num_visible_goals_incomplete=0"
          " visible_goals_completed=\"a1_g1, a1_g2\""},
         {}},
    };
}

class ProgressReportsTest : public ::testing::TestWithParam<ReportedGame::Mode>
{
protected:
    // The readers are static and would otherwise go on answering with this fixture's quests and
    // acts in later tests. Resetting them here also covers a test that stops early.
    void TearDown() override
    {
        AnalyticsReadings::SetQuestReader(nullptr);
        AnalyticsReadings::SetActReader(nullptr);
    }
};

TEST_P(ProgressReportsTest, EveryMethodReportsItsEvents)
{
    // A new game for each mode, so the balances the rows expect start from the same 4000 and 90
    // every time.
    ReportedGame game(GetParam(), {{"currencies.json", CURRENCIES}, {"catalog.json", CATALOG}});
    MarqueeTest::BootTestSession::RunScript(GOALS_SCRIPT);
    // Answers whether a quest is optional: "q2" is not, "q1" and "q3" are. That is why starting
    // without a quest id reports q1 and q3 out of the three active quests and leaves out q2.
    AnalyticsReadings::SetQuestReader(
        [](const std::string& id) -> std::optional<bool>
        { return id == "q2" ? std::optional<bool>(false) : std::optional<bool>(id != "q9"); });
    // Only "a2" counts as optional. For "a1" one output leaves optional_act out, while the other
    // states it as "false".
    AnalyticsReadings::SetActReader([](const std::string& id) { return std::optional<bool>(id == "a2"); });
    // Asked of the backend and not written as a constant, because the key belongs to the map that
    // is active after the boot.
    const std::string dataKey = Text(QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetActiveMapDataKey")));
    const ScreenManager* screens = ScreenManager::Instance();
    // Without a screen manager or an active screen the rows expect an empty screen name.
    const ScreenBase* screen = screens != nullptr ? screens->ActiveScreen() : nullptr;
    game.CheckAll(Rows(dataKey, screen != nullptr ? screen->GetGameObject()->GetName() : ""));
}

// Each mode becomes a test of its own, named by ModeName, so a failure shows which state of the
// hosted service or sink caused it.
INSTANTIATE_TEST_SUITE_P(Modes, ProgressReportsTest,
                         ::testing::Values(ReportedGame::Mode::Ready, ReportedGame::Mode::HostedNotReady,
                                           ReportedGame::Mode::NoSink),
                         MarqueeTest::ModeName);

// The tutorial also reaches the engine's built-in analytics and, at its end, the attribution SDK.
TEST(TutorialReportsTest, TheEngineAndTheAttributionSdkHearOfTheTutorial)
{
    ReportedGame game(ReportedGame::Mode::Ready);
    // Drops what was recorded before this point, since the whole record is compared below.
    Engine::Analytics::ClearRecorded();
    // The attribution calls are not cleared, so their number before the tutorial serves as the
    // baseline.
    const std::size_t calls = Services::Attribution::Calls().size();
    AnalyticsManager::FTUEStart("ftue_main");
    AnalyticsManager::FTUEStep(3, "Tutorial_Welcome", "tap_bar", "ftue_main");
    AnalyticsManager::FTUEComplete("ftue_main");
    // The step keeps its index 3 and the tutorial's name; neither the step "tap_bar" nor the label
    // "ftue_main" reaches the engine's record. Start and completion carry no data.
    const std::vector<Engine::Analytics::Record> expected = {
        {Engine::Analytics::Kind::TutorialStart, 0, ""},
        {Engine::Analytics::Kind::TutorialStep, 3, "Tutorial_Welcome"},
        {Engine::Analytics::Kind::TutorialComplete, 0, ""}};
    EXPECT_EQ(Engine::Analytics::GetRecorded(), expected);
    const std::vector<std::string> after = Services::Attribution::Calls();
    // Exactly one call for the three reports: the start and the step stay away from the
    // attribution SDK. Being fatal, the check also ensures that back() has an element to read.
    ASSERT_EQ(after.size(), calls + 1);
    EXPECT_EQ(after.back(), "Event(FTUEComplete)");
}
} // namespace
