// The reports of live events and collectibles, with the hosted service ready, not ready and without
// the sink (none of them goes through the sink).

#include "support/ReportedGame.h"

#include "core/Cost.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include <gtest/gtest.h>

namespace
{
using MarqueeTest::ReportedGame;

// Every Premium transaction in the table ends in 90, the starting amount, whether it is a cost or
// a reward: the reports do not move the balance.
constexpr const char* CURRENCIES =
    R"({"Types": ["Regular", "Premium", "Franchise", "BoostToken", "ManagerToken", "AdPassToken"],
    "Starting": {"Regular": 4000, "Premium": 90, "Franchise": 0, "BoostToken": 0, "ManagerToken": 0, "AdPassToken": 7},
    "StartingItems": {}})";
// A boost purchase is resolved in steps: "boost_product" costs 15 Premium and names the item
// "boost_x2", whose ItemID is "profit_x2". This gives "[T currency/Premium -15 90]" and "[T
// Boost/profit_x2 1 4]", the 4 being the Count in the script. "ghost" is left out for the
// leaderboard row.
constexpr const char* CATALOG = R"({"Products": {
    "boost_product": {"Active": true, "Item": "boost_x2", "Cost": {"Premium": 15}}
  }, "Items": {
    "gems_50": {"Type": "Currency", "Items": {"Premium": 50}},
    "poster_owl": {"Type": "Collectible", "ItemID": "poster_owl"},
    "gu_speed": {"Type": "Collectible", "ItemID": "gu_speed"},
    "boost_x2": {"Type": "Boost", "ItemID": "profit_x2"}
}})";
// Needed where a call passes only the id: PosterLeveledUp gets "gu_speed" alone, and "Speed" from
// here, in lower case, makes "global_upgrade_speed".
constexpr const char* COLLECTIBLES = R"({"global_upgrades": {"Items": {"gu_speed": {"catagory": "Speed"}}}})";

// The collectibles, boost and leaderboard features' answers and records, as fixtures.
constexpr const char* FIXTURE_SCRIPT = R"(
import qsdk

@qsdk.function
def GetCollectibleType(collectible_id):
    return "global_upgrades" if collectible_id.startswith("gu_") else "posters"

@qsdk.function
def GetTeamDocBoostData():
    return {"InvBoosts": {"profit_x2": {"Count": 4}}, "ActiveBoosts": []}

@qsdk.function
def GetCollectibleData(collectible_id):
    return {"dups": 4, "cur_progress": 2, "level": 3}

@qsdk.function
def GetWinnableUpgradesProgress(collectible_id):
    return [0, 7]

@qsdk.function
def GetCollectibleItemLevel(collectible_id):
    return 4

@qsdk.command(queue=False)
def TestSetLeaderboard():
    qsdk.team()["leaderboard"] = {"weekly_group_7": {"bucket": "gold"}}
    return 1
)";

// The order is increment, current, maximum. It is reported as "[P piggy_bank_premium 240/1000
// 15]", so the increment moves from the front to the end.
QSDK::JSONNode Piggy()
{
    return QSDK::JSONNode::ParseJSON("[15, 240, 1000]");
}

// The global_upgrade flag decides the kind and the balance. The poster reports its dups, "[T
// poster/poster_owl 1 2]", while the upgrade reports cur_progress, "[T
// global_upgrade_speed/gu_speed 1 3]", although its dups are 0. The progress is cur_progress over
// max_to_levelup in both cases.
constexpr const char* POSTER_BOX =
    R"({"poster_owl": {"dups": 2, "cur_progress": 1, "max_to_levelup": 4, "delta": 1, "global_upgrade": false},
    "gu_speed": {"dups": 0, "cur_progress": 3, "max_to_levelup": 5, "delta": 1, "global_upgrade": true}})";

// The key of the active map's data is a parameter because it is known only once the game has
// booted.
std::vector<ReportedGame::Golden> Rows(const std::string& activeKey)
{
    // Used by the rows whose calls pass no event id: the boost box, the boost purchase and the
    // boost activation. Those methods have to find the active event themselves.
    const std::string active = "event_id=\"" + activeKey + "\" event_type=\"\"";
    return {
        {"OnEventJoined: one event per milestone",
         [] { AnalyticsManager::OnEventJoined("ev_1", QSDK::JSONNode::ParseJSON("[{}, {}]")); },
         {"EventMilestoneAvailable(milestone_0) event_id=\"ev_1\" event_type=\"\"",
          "EventMilestoneAvailable(milestone_1) event_id=\"ev_1\" event_type=\"\""},
         {"event_milestone_available milestone_id=\"milestone_0\" event_id=\"ev_1\" event_type=\"\"",
          "event_milestone_available milestone_id=\"milestone_1\" event_id=\"ev_1\" event_type=\"\""},
         {}},
        {"OnEventMilestoneCompleted",
         []
         {
             // The two collectibles take different paths. gu_speed stands at 3 of 5 and gives only
             // a progress. poster_owl has reached 5 of 5 and gives a transaction of 2 and a
             // progress for its level 3. The three rewards follow in the order passed; the
             // upgrade's balance of 7 comes from GetWinnableUpgradesProgress.
             AnalyticsManager::OnEventMilestoneCompleted(
                 "ev_1", 1, "Collectible", {"poster_owl", "gu_speed", "gems_50"},
                 QSDK::JSONNode::ParseJSON(
                     R"({"gu_speed": ["Speed", 3, 5, 1], "poster_owl": ["posters", 5, 5, 2]})"));
         },
         {"EventMilestoneCompleted(milestone_1) event_id=\"ev_1\" event_type=\"\" [P "
          "event_milestone_completed_ev_1 1/0 1]"
          " [P global_upgrade_speed_gu_speed 3/5 1] [T poster/poster_owl 2 5] [P poster_owl_level_3 2/4 1]"
          " [T poster/poster_owl 1 4] [T global_upgrade_speed/gu_speed 1 7] [T Currency/Premium 50 90]"},
         {"event_milestone_completed milestone_id=\"milestone_1\" event_id=\"ev_1\" event_type=\"\""
          " event_milestone_completed_ev_1_progress=1 event_milestone_completed_ev_1_maxProgress=0"},
         {"!!!! Analytic Event-Milestone Completed for ev_1 : milestone_1"}},
        {"OnEventCountDown",
         [] { AnalyticsManager::OnEventCountDown("ev_1", 3600); },
         {"ui_view(EventCountdown) event_id=\"ev_1\" event_type=\"\" count_down_seconds=3600"},
         {"event_countdown event_id=\"ev_1\" event_type=\"\" count_down_seconds=3600"},
         {}},
        {"OnEventBoostOpened",
         [] { AnalyticsManager::OnEventBoostOpened("ev_1"); },
         {"ui_view(EventBoostDisplay) event_id=\"ev_1\" event_type=\"\""},
         {"event_boost_display event_id=\"ev_1\" event_type=\"\""},
         {}},
        {"OnPurchaseEventBoostBox: two entries, two identical events",
         []
         {
             // The number of entries in the list sets the number of events; their content is not
             // reported. Each event carries the full cost of 20 and the same piggy bank progress,
             // not a share of them.
             AnalyticsManager::OnPurchaseEventBoostBox(
                 true, "box_ev", QSDK::JSONNode::ParseJSON(R"(["a", "b"])"), Cost("Premium", 20), Piggy());
         },
         {"PurchaseEventBoostBox(box_ev) " + active +
              " is_premium=\"true\" [T currency/Premium -20 90] [P piggy_bank_premium 240/1000 15]",
          "PurchaseEventBoostBox(box_ev) " + active +
              " is_premium=\"true\" [T currency/Premium -20 90] [P piggy_bank_premium 240/1000 15]"},
         {"event_boost_box_purchase " + active + " boost_gacha_id=\"box_ev\" premium=\"true\" cost=20d",
          "event_boost_box_purchase " + active + " boost_gacha_id=\"box_ev\" premium=\"true\" cost=20d"},
         {}},
        {"OnPurchaseEventBoost",
         [] { AnalyticsManager::OnPurchaseEventBoost("boost_x2", "boost_product", Piggy()); },
         {"PurchaseEventBoost(boost_x2) " + active +
          " [T currency/Premium -15 90] [T Boost/profit_x2 1 4] [P piggy_bank_premium 240/1000 15]"},
         {"purchase_event_boost name=\"boost_x2\" piggy_increment=15 piggy_current=240 piggy_max=1000"},
         {}},
        {"OnActivateEventBoost",
         [] { AnalyticsManager::OnActivateEventBoost("profit_x2", 3); },
         {"ActivateEventBoost(profit_x2) " + active + " [T currency/profit_x2 -1 3]"},
         {},
         {}},
        {"LeaderboardRanking: a shortened id, a reward the catalog lacks",
         []
         {
             // The id is reported without its last part, "weekly_group", but the grouping "gold"
             // is stored under the full "weekly_group_7", so the lookup must come before the
             // shortening. The unknown reward is skipped with a log line, and the event is still
             // sent with the other one.
             AnalyticsManager::LeaderboardRanking("ev_1", "weekly_group_7", 4,
                                                  QSDK::JSONNode::ParseJSON(R"(["gems_50", "ghost"])"));
         },
         {"ClaimEventLeaderboardReward(ev_1) event_type=\"\" leaderboard_id=\"weekly_group\""
          " leaderboard_grouping=\"gold\" leaderboard_position=\"4\" [T Currency/Premium 50 90]"},
         {"leaderboard_ranking leaderboard_id=\"weekly_group\" leaderboard_grouping=\"gold\" "
          "leaderboard_position=\"4\""},
         {}},
        {"OnGlobalUpgradesOpen",
         [] { AnalyticsManager::OnGlobalUpgradesOpen(); },
         {"ui_view(global_upgrade_panel)"},
         {"open_global_upgrade_panel"},
         {}},
        {"OnGlobalUpgradeDetailViewed",
         [] { AnalyticsManager::OnGlobalUpgradeDetailViewed("gu_speed", "Speed", 3); },
         {"ui_view(global_upgrade_panel_speed_detail) collectible_id=\"gu_speed\" user_balance=3"},
         {"global_upgrade_panel_speed_detail collectible_id=\"gu_speed\" user_balance=3"},
         {}},
        {"PurchaseGlobalUpgrade",
         [] {
             // With a null piggy bank value the event has no piggy bank progress, unlike the boost
             // purchases above. The category is part of the event's name: "Speed" in the native
             // one, "speed" in the hosted one.
             AnalyticsManager::PurchaseGlobalUpgrade("gu_speed", "Speed", Cost("Premium", 30),
                                                     QSDK::JSONNode());
         },
         {"PurchaseGlobalUpgradeSpeed(gu_speed) [T global_upgrade_speed/gu_speed 1 4] [T currency/Premium "
          "-30 90]"},
         {"purchase_global_upgrade_speed collectible_id=\"gu_speed\" cost=30d"},
         {}},
        {"PosterLeveledUp with a global-upgrade reward",
         [] { AnalyticsManager::PosterLeveledUp("poster_owl", 3, 10, 1, "gu_speed", 1); },
         {"PosterLevelUp(poster_owl) [P poster_owl 3/10 1] [T global_upgrade_speed/gu_speed 1 1]"},
         {},
         {}},
        {"OnPurchasedPosterGacha",
         []
         {
             // The cost comes first, then a transaction and a progress for each entry of the box,
             // in the box's order. The hosted event has the cost only.
             AnalyticsManager::OnPurchasedPosterGacha("box_poster", QSDK::JSONNode::ParseJSON(POSTER_BOX),
                                                      Cost("Premium", 25));
         },
         {"PurchasedPosterGacha(box_poster) [T currency/Premium -25 90] [T poster/poster_owl 1 2] [P "
          "poster_owl 1/4 1]"
          " [T global_upgrade_speed/gu_speed 1 3] [P gu_speed 3/5 1]"},
         {"poster_gacha_purchased poster_gacha_id=\"box_poster\" cost=25d"},
         {"!!!! Analytic Event- OnPurchasedPosterGacha box_poster costs Premium delta -25 balance 90 "
          "rewardData: {\n"
          "  \"poster_owl\":{\n    \"dups\":2\n    \"cur_progress\":1\n    \"max_to_levelup\":4\n    "
          "\"delta\":1\n"
          "    \"global_upgrade\":False\n  }\n"
          "  \"gu_speed\":{\n    \"dups\":0\n    \"cur_progress\":3\n    \"max_to_levelup\":5\n    "
          "\"delta\":1\n"
          "    \"global_upgrade\":True\n  }\n}\n"}},
        {"OnPurchasedPosterGacha without rewards",
         []
         {
             // An empty box is still reported: the cost is kept and no collectible follows it.
             AnalyticsManager::OnPurchasedPosterGacha("box_poster", QSDK::JSONNode::ParseJSON("{}"),
                                                      Cost("Premium", 25));
         },
         {"PurchasedPosterGacha(box_poster) [T currency/Premium -25 90]"},
         {"poster_gacha_purchased poster_gacha_id=\"box_poster\" cost=25d"},
         {"!!!! Analytic Event- OnPurchasedPosterGacha box_poster costs Premium delta -25 balance 90 "
          "rewardData: {\n}\n"}},
    };
}

// Takes the mode as its only input; the fixtures are handed to the game inside the test.
class LiveReportsTest : public ::testing::TestWithParam<ReportedGame::Mode>
{
};

TEST_P(LiveReportsTest, EveryMethodReportsItsEvents)
{
    // The three fixtures depend on each other: the catalog's costs and rewards name types from the
    // currencies, and its "gu_speed" has its category in the collectibles.
    ReportedGame game(
        GetParam(),
        {{"currencies.json", CURRENCIES}, {"catalog.json", CATALOG}, {"collectibles.json", COLLECTIBLES}});
    // Defines the functions and the command that the next two lines and many rows call, so it has
    // to come first.
    MarqueeTest::BootTestSession::RunScript(FIXTURE_SCRIPT);
    // Writes the group that the leaderboard row reads its "gold" from. The returned 1 shows that
    // the command ran; without it that row would fail for a reason hard to see.
    ASSERT_EQ(QSDK::Plugin::CallQSDKFunction("TestSetLeaderboard").GetLong(), 1);
    // The key is asked from the running game, so the expected lines follow whichever map is
    // active.
    game.CheckAll(Rows(QSDK::Plugin::CallQSDKFunction(QSDK::Param("GetActiveMapDataKey")).GetString()));
    // Only the leaderboard row uses "ghost", and it must be looked up once. Another row with an
    // unknown reward of that name would change this count.
    EXPECT_EQ(game.Session().CountLog("Item not found in Catalog: *ghost*"), 1);
}

// No row here expects a line with the "sink" prefix, so the run without a sink checks that these
// reports do not depend on it.
INSTANTIATE_TEST_SUITE_P(Modes, LiveReportsTest,
                         ::testing::Values(ReportedGame::Mode::Ready, ReportedGame::Mode::HostedNotReady,
                                           ReportedGame::Mode::NoSink),
                         MarqueeTest::ModeName);
} // namespace
