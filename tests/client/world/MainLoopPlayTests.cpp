// The player's main loop played in the test's process by the scripted player, through the UI only:
// the first map's goals claimed on the goals screen, the map-complete presentation, map selection's
// ribbon cut and the next map's button, the map switch and the new-map reward. A package copy gives
// the first map goals that the opening park already meets, so that the loop is played in a minute;
// the bundled goals are played whole too, by the player with its every step. After each step what the
// player sees is checked against what the SDK holds.

#include "support/FolderCopy.h"
#include "support/PlayedGame.h"

#include "ScriptedPlayer.h"
#include "TapDriver.h"

#include "qsdk/Plugin.h"

#include "Engine/SceneManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Marquee::Player::ScriptedPlayer;
using Marquee::Player::TapDriver;
using PlayTest::PlayedGame;

// The first map's acts: two, whose quests the opening park meets (stations it starts with); the
// next map unlocks with both.
constexpr const char* QUICK_GOALS = R"({
  "AutoClaim": true, "AwardFutureQuests": false, "QuestGoTo": true,
  "Maps": {
    "Map_001": {
      "UseActs": true, "EarlyMapCompletion": false,
      "Quests": {
        "QM_Theater": {"condition": {"type": "Station", "stat": "owned", "station_id": "MovieTheater", "count": 1},
                       "reward": [{"type": "currencies", "value": {"Regular": 100}}], "desc_id": "QUEST_BUY_STATION_DESC",
                       "icon": "MovieTheater", "ignore_grey": false, "optional": false},
        "QM_Booth": {"condition": {"type": "Station", "stat": "owned", "station_id": "TicketBooth", "count": 1},
                     "reward": [{"type": "currencies", "value": {"Regular": 100}}], "desc_id": "QUEST_BUY_STATION_DESC",
                     "icon": "TicketBooth", "ignore_grey": false, "optional": false},
        "QM_Shop": {"condition": {"type": "Station", "stat": "owned", "station_id": "GiftShop", "count": 1},
                    "reward": [{"type": "currencies", "value": {"Regular": 100}}], "desc_id": "QUEST_BUY_STATION_DESC",
                    "icon": "GiftShop", "ignore_grey": false, "optional": false}
      },
      "QuestOrder": [], "OptionalQuestOrder": [],
      "Acts": {
        "Act_Opening": {"desc_id": "ACT_OPENING_DESC", "optional": false, "quest_ids": ["QM_Theater", "QM_Booth"],
                        "reward": [{"type": "currencies", "value": {"Regular": 500}}]},
        "Act_Crowds": {"desc_id": "ACT_CROWDS_DESC", "optional": false, "quest_ids": ["QM_Shop"],
                       "reward": [{"type": "currencies", "value": {"Regular": 1000}}]}
      },
      "ActsInOrder": ["Act_Opening", "Act_Crowds"], "OptionalActsOrder": [],
      "NextMapUnlockWithActs": [2, 2]
    },
    "Map_002": {
      "UseActs": false, "EarlyMapCompletion": false,
      "Quests": {
        "Q2_Customers": {"condition": {"type": "Stat", "stat": "CustomersServed", "count": 300},
                         "reward": [{"type": "currencies", "value": {"Regular": 2000}}], "desc_id": "QUEST_CUSTOMERS_DESC",
                         "icon": "Customers", "ignore_grey": false, "optional": false}
      },
      "QuestOrder": ["Q2_Customers"], "OptionalQuestOrder": [], "NextMapUnlock": [1, 1]
    }
  }
})";

bool Contains(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

std::vector<std::string> ClaimedActs()
{
    std::vector<std::string> ids;
    const QSDK::JSONNode claimed = QSDK::Plugin::CallQSDKFunction("GetClaimedActs").GetJSONNode();
    for (std::int64_t i = 0; claimed != nullptr && claimed.IsValid() && i < claimed.GetChildCount(); ++i)
        ids.push_back(claimed.Get(i).GetString());
    return ids;
}

std::string CurrentMap()
{
    return QSDK::Plugin::CallQSDKFunction("GetActiveMapDataKey").GetString();
}

bool SceneLoaded(const std::string& name)
{
    for (int i = 0; i < Engine::SceneManager::GetSceneCount(); ++i)
        if (Engine::SceneManager::GetSceneAt(i).GetName() == name)
            return true;
    return false;
}

std::optional<double> HeaderCash()
{
    return ScriptedPlayer::AmountOf(TapDriver::TextAt(ScriptedPlayer::BALANCE_LABEL));
}

// The header's cash against the SDK's balance, once the reward toasts of the claims have shown (the
// header follows each toast as it closes).
void ExpectHeaderShowsTheBalance(PlayedGame& game, const std::string& when)
{
    game.PlayUntil(
        []
        {
            const std::optional<double> shown = HeaderCash();
            return shown && std::abs(*shown - PlayedGame::Balance()) < 0.01 + PlayedGame::Balance() * 1e-6;
        },
        30.0);
    const std::optional<double> shown = HeaderCash();
    ASSERT_TRUE(shown.has_value()) << when;
    EXPECT_NEAR(*shown, PlayedGame::Balance(), 0.01 + PlayedGame::Balance() * 1e-6) << when;
}

TEST(MainLoopPlayTest, ThePlayerCompletesTheFirstMapThroughTheUIAndArrivesOnTheNextMap)
{
    MarqueeTest::FolderCopy package(MARQUEE_PACKAGE_DIR);
    std::ofstream(package.Path() + "/tuning/quests.json", std::ios::trunc) << QUICK_GOALS;
    PlayedGame::Options options;
    options.Package = package.Path();
    // The park's watch follows the first map's people, which the switch unloads.
    options.Watch = false;
    PlayedGame game(options);
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    ASSERT_EQ(CurrentMap(), "Map_001");

    std::vector<std::string> lines;
    ScriptedPlayer player(
        game.Driver(), [&](const std::string& line) { lines.push_back(line); }, ScriptedPlayer::WAIT_FRAMES,
        ScriptedPlayer::Plan::GoalsOnly);
    const auto playUntil = [&](const std::string& line, double seconds)
    {
        return game.PlayWith(
                   player, [&] { return Contains(lines, line); }, seconds) &&
               !player.Failed();
    };

    // The goals: the first act's quests, the act, then the second act, all on the goals screen.
    ASSERT_TRUE(playUntil("claimed act Act_Opening", 120.0))
        << player.Failure() << ::testing::PrintToString(lines);
    EXPECT_EQ(ClaimedActs(), std::vector<std::string>{"Act_Opening"});
    ExpectHeaderShowsTheBalance(game, "after the first act");

    // The claim of the second act unlocks the next map: the presentation, whose continue the player taps.
    ASSERT_TRUE(playUntil("saw the map-complete presentation", 120.0))
        << player.Failure() << ::testing::PrintToString(lines);
    EXPECT_EQ(ClaimedActs().size(), 2u);
    EXPECT_TRUE(QSDK::Plugin::CallQSDKFunction("GetNextMapUnlockedWithActs").GetBool());
    const QSDK::JSONNode next =
        QSDK::Plugin::CallQSDKFunction("GetMapData", std::string("Map_002")).GetJSONNode();
    EXPECT_TRUE(next.Get("Unlocked").GetBool()) << "the SDK opens the map the panel offers";

    // Map selection: the ribbon is cut over the next map's panel, whose button the player taps.
    ASSERT_TRUE(playUntil("chose Map_002 in map selection", 60.0))
        << player.Failure() << ::testing::PrintToString(lines);
    EXPECT_EQ(CurrentMap(), "Map_001") << "the switch starts once map selection has closed";

    // The switch, the new-map reward tapped and closed.
    ASSERT_TRUE(playUntil("arrived on Map_002", 240.0))
        << player.Failure() << ::testing::PrintToString(lines);
    EXPECT_EQ(CurrentMap(), "Map_002");
    EXPECT_TRUE(SceneLoaded("Map_002"));
    EXPECT_FALSE(SceneLoaded("Map_001"));
    EXPECT_FALSE(TapDriver::Shown("MapCompletePresentation/Splash"))
        << "the presentation closed with the load";
    EXPECT_EQ(player.Count("maps completed"), 1);
    EXPECT_EQ(player.Count("acts claimed"), 2);
    const std::vector<std::string> summary = player.SummaryLines();
    EXPECT_EQ(summary.back(), "marquee: player: maps completed 1 (now on Map_002)");
    ExpectHeaderShowsTheBalance(game, "on the next map");

    // The first map complete, the player goes back to it through map selection, plays its challenge from
    // that map's goals screen once the switch has loaded it, claims the run and returns to the map it had
    // arrived on.
    ASSERT_TRUE(playUntil("went to Map_001 in map selection for its challenges", 120.0))
        << player.Failure() << ::testing::PrintToString(lines);
    ASSERT_TRUE(playUntil("started the challenge CH_Map001_Rush on Map_001", 240.0))
        << player.Failure() << ::testing::PrintToString(lines);
    ASSERT_TRUE(playUntil("claimed the challenge CH_Map001_Rush and is back on Map_001", 900.0))
        << player.Failure() << ::testing::PrintToString(lines);
    EXPECT_EQ(CurrentMap(), "Map_001");
    const QSDK::JSONNode challenges =
        QSDK::Plugin::CallQSDKFunction("GetChallengesStateForMap", std::string("Map_001")).GetJSONNode();
    EXPECT_GE(challenges.Get({"CH_Map001_Rush", "stars"}).GetLong(), 1) << "the run reached a tier";
    ASSERT_TRUE(playUntil("went back to Map_002 in map selection", 300.0))
        << player.Failure() << ::testing::PrintToString(lines);
    ASSERT_TRUE(game.PlayWith(
        player, [&] { return CurrentMap() == "Map_002" && SceneLoaded("Map_002"); }, 240.0))
        << ::testing::PrintToString(lines);
    ASSERT_FALSE(player.Failed()) << player.Failure();
    EXPECT_EQ(player.Count("challenge runs claimed"), 1);
    EXPECT_FALSE(Contains(lines, "finds no challenge to play")) << ::testing::PrintToString(lines);
    EXPECT_EQ(player.SummaryLines().back(), "marquee: player: maps completed 1 (now on Map_002)");
}

// The bundled game's own goals, played whole by the scripted player with its every step: the first act
// after its steps, then the second act's purchases chosen by what its quests name (the bar, a second
// theater), its customers, the act, the map-complete presentation and the next map.
TEST(MainLoopPlayTest, TheScriptedPlayerFollowsTheBundledGoalsThroughBothActsToTheNextMap)
{
#if defined(MARQUEE_SANITIZE)
    // Nine minutes of real time in a plain build: too long for the sanitizer run, where the loop's
    // code is still played by the quick-goals test above.
    GTEST_SKIP() << "the bundled goals' whole loop is played in the plain build only";
#endif
    PlayedGame::Options options;
    options.Watch = false;
    options.ClaimBuses = false;
    PlayedGame game(options);
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::vector<std::string> lines;
    ScriptedPlayer player(game.Driver(), [&](const std::string& line) { lines.push_back(line); });
    const auto playUntil = [&](const std::string& line, double seconds)
    {
        return game.PlayWith(
                   player, [&] { return Contains(lines, line); }, seconds) &&
               !player.Failed();
    };
    ASSERT_TRUE(playUntil("claimed act Act_Opening", 600.0)) << player.Failure() << ::testing::PrintToString(lines);

    // The second act asks for a bar and a second theater: the player buys what its quests name.
    ASSERT_TRUE(playUntil("claimed act Act_Crowds", 900.0)) << player.Failure() << ::testing::PrintToString(lines);
    const auto boughtFor = [&](const std::string& station)
    {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line)
                           {
                               return line.rfind("marquee: player: bought " + station + " for ", 0) == 0 &&
                                      line.find(" for the goal \"") != std::string::npos;
                           });
    };
    EXPECT_TRUE(boughtFor("Bar")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(boughtFor("MovieTheater")) << ::testing::PrintToString(lines);
    EXPECT_EQ(ClaimedActs(), (std::vector<std::string>{"Act_Opening", "Act_Crowds"}));
    for (const char* quest : {"Q_BuyBar", "Q_SecondTheater", "Q_Customers200"})
        EXPECT_TRUE(QSDK::Plugin::CallQSDKFunction("IsQuestCompleted", std::string(quest)).GetBool()) << quest;

    ASSERT_TRUE(playUntil("arrived on Map_002", 300.0)) << player.Failure() << ::testing::PrintToString(lines);
    EXPECT_EQ(CurrentMap(), "Map_002");
    EXPECT_EQ(player.Count("acts claimed"), 2);
    EXPECT_GE(player.Count("quests claimed"), 6);
    EXPECT_EQ(player.SummaryLines().back(), "marquee: player: maps completed 1 (now on Map_002)");
}
} // namespace
