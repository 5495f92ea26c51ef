// The scripted player on the bundled live event's map: the game booted from the bundled package, the
// event entered through the map loader's switch (as the start popup's enter does), the event map's
// station earning, and the player tapping through each milestone's reward screen, then going back to
// its map through map selection.

#include "support/PlayedGame.h"

#include "ScriptedPlayer.h"
#include "TapDriver.h"

#include "core/Currency.h"
#include "events/EventsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "world/MapLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using Marquee::Player::ScriptedPlayer;
using Marquee::Player::TapDriver;
using PlayTest::PlayedGame;

constexpr const char* EVENT = "evt_grand_opening";

bool Contains(const std::vector<std::string>& lines, const std::string& part)
{
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

std::string CurrentMap()
{
    return QSDK::Plugin::CallQSDKFunction("GetActiveMapDataKey").GetString();
}

// The event map's drive-in serves until the event has reached `count` milestones, and the header hears
// of the earnings as it does of a station's.
void EarnUntilReached(int count)
{
    for (int i = 0; i < 400 && EventsManager::GetNumMilestonesReached(EVENT) < count; ++i)
        QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandStationTransaction"), QSDK::Param("DriveIn"),
                                       QSDK::Param(std::int64_t{0}), QSDK::Param(false), QSDK::Param(false),
                                       QSDK::Param(std::int64_t{10}));
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
}

TEST(EventMapPlayTest, ThePlayerTapsThroughEachMilestoneAndGoesBackThroughMapSelection)
{
    PlayedGame::Options options;
    options.Watch = false;
    PlayedGame game(options);
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    const std::string home = CurrentMap();

    std::vector<std::string> lines;
    ScriptedPlayer player(
        game.Driver(), [&](const std::string& line) { lines.push_back(line); }, 300, ScriptedPlayer::Plan::GoalsOnly);
    const auto playUntil = [&](const std::string& line, double seconds)
    {
        return game.PlayWith(
                   player, [&] { return Contains(lines, line); }, seconds) &&
               !player.Failed();
    };

    // The player first reads the welcome tutorial; the switch comes once the boot's own loads have ended.
    ASSERT_TRUE(playUntil("Great work!", 120.0)) << player.Failure() << ::testing::PrintToString(lines);
    game.Play(2.0);
    ASSERT_TRUE(game.PlayUntil([] { return !MapLoader::Instance()->IsBusy(); }, 60.0));
    MapLoader::Instance()->SwitchToEvent(EVENT);
    ASSERT_TRUE(playUntil("plays on the event map of evt_grand_opening", 120.0))
        << player.Failure() << ::testing::PrintToString(lines);
    EXPECT_TRUE(TapDriver::Shown("EventHeader/Content/ProgressText"));

    EarnUntilReached(1);
    ASSERT_TRUE(playUntil("milestone 0 of evt_grand_opening presented (Event_Currency_Small)", 30.0))
        << player.Failure() << ::testing::PrintToString(lines);
    EarnUntilReached(2);
    ASSERT_TRUE(playUntil("milestone 1 of evt_grand_opening presented (Event_Manager_Box)", 60.0))
        << player.Failure() << ::testing::PrintToString(lines);
    EXPECT_EQ(player.Count("event milestones claimed"), 2);
    EXPECT_TRUE(QSDK::Plugin::CallQSDKFunction("IsMilestoneClaimed", std::string(EVENT), std::int64_t{1}).GetBool());

    // No further milestone comes: the player goes back to its map through map selection.
    ASSERT_TRUE(playUntil("is back on " + home + " after the event", 240.0))
        << player.Failure() << ::testing::PrintToString(lines);
    EXPECT_EQ(CurrentMap(), home) << ::testing::PrintToString(lines);
    EXPECT_FALSE(TapDriver::Shown("EventHeader/Content"));
    const std::vector<std::string> summary = player.SummaryLines();
    EXPECT_NE(std::find(summary.begin(), summary.end(), "marquee: player: event milestones claimed 2"), summary.end())
        << ::testing::PrintToString(summary);
}
} // namespace

namespace
{
// The bundled leaderboard event counts customers served: its map's park must serve the visitors who
// come by car and on foot (its ticket booth and a station open from the start), so that play alone
// reaches its first milestone.
TEST(EventMapPlayTest, TheLeaderboardEventsMapServesItsVisitorsUntilTheFirstMilestone)
{
    constexpr const char* RUSH = "evt_midweek_rush";
    PlayedGame::Options options;
    options.Watch = false;
    PlayedGame game(options);
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    ASSERT_TRUE(game.PlayUntil([&] { return EventsManager::TimeUntilStart(RUSH) <= 0 && !MapLoader::Instance()->IsBusy(); },
                               400.0));
    MapLoader::Instance()->SwitchToEvent(RUSH);
    ASSERT_TRUE(game.PlayUntil([&] { return !MapLoader::Instance()->IsBusy() && CurrentMap() == RUSH; }, 120.0))
        << CurrentMap();
    EXPECT_TRUE(game.PlayUntil([&] { return EventsManager::GetNumMilestonesReached(RUSH) >= 1; }, 600.0))
        << "served " << EventsManager::ProgressValue(RUSH, "CustomersServed");
}
} // namespace
