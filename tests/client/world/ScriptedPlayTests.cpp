// The scripted player of `marquee --autoplay`, run over the played game's own frames: it plays the
// bundled game through its UI only and the game confirms each step.

#include "support/PlayedGame.h"

#include "ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
TEST(ScriptedPlayTest, TheScriptedPlayerClaimsTheVideoMultiplierByTapsAndSeesTheRateChange)
{
    PlayTest::PlayedGame game(PlayTest::PlayedGame::Options{});
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::vector<std::string> lines;
    Marquee::Player::ScriptedPlayer player(game.Driver(),
                                           [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(game.PlayUntil(
        [&]
        {
            player.OnFrame();
            return player.Done() || player.Failed();
        },
        300.0));
    ASSERT_TRUE(player.Done()) << player.Failure();
    EXPECT_EQ(player.Count("video multiplier claims"), 1);
    EXPECT_EQ(
        player.SummaryLines(),
        (std::vector<std::string>{"marquee: player: quests claimed 0", "marquee: player: upgrades bought 1",
                                  "marquee: player: video multiplier claims 1"}));
    ASSERT_GE(lines.size(), 4u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("marquee: player: ", 0), 0u) << line;
}

TEST(ScriptedPlayTest, TheScriptedPlayerBuysAnUpgradeThroughTheStationScreenAndTheHeaderFollowsTheSDK)
{
    PlayTest::PlayedGame game(PlayTest::PlayedGame::Options{});
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    std::vector<std::string> lines;
    double balanceBefore = -1.0;
    Marquee::Player::ScriptedPlayer player(game.Driver(),
                                           [&](const std::string& line)
                                           {
                                               lines.push_back(line);
                                               if (line.find("selected the upgrade") != std::string::npos)
                                                   balanceBefore = PlayTest::PlayedGame::Balance();
                                           });
    ASSERT_TRUE(game.PlayUntil(
        [&]
        {
            player.OnFrame();
            return player.Done() || player.Failed();
        },
        300.0));
    ASSERT_TRUE(player.Done()) << player.Failure();
    EXPECT_EQ(player.Count("upgrades bought"), 1);
    const auto bought = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& line)
                                     { return line.find("marquee: player: upgraded MovieTheater 0 ") == 0; });
    ASSERT_NE(bought, lines.end()) << ::testing::PrintToString(lines);
    EXPECT_NE(bought->find(" to level "), std::string::npos) << *bought;
    // The header shows the SDK's balance after the purchase (the player read it before tapping).
    const std::optional<double> shown = Marquee::Player::ScriptedPlayer::AmountOf(
        Marquee::Player::TapDriver::TextAt(Marquee::Player::ScriptedPlayer::BALANCE_LABEL));
    ASSERT_TRUE(shown.has_value());
    EXPECT_NEAR(*shown, PlayTest::PlayedGame::Balance(), 0.01 + PlayTest::PlayedGame::Balance() * 1e-6);
    EXPECT_GE(balanceBefore, 0.0);
}
} // namespace
