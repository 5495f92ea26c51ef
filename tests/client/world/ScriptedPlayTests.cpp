// The scripted player of `marquee --autoplay`, run over the played game's own frames: it plays the
// bundled game through its UI only and the game confirms each step.

#include "support/PlayedGame.h"

#include "ScriptedPlayer.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(player.SummaryLines(), std::vector<std::string>{"marquee: player: video multiplier claims 1"});
    ASSERT_GE(lines.size(), 4u);
    for (const std::string& line : lines)
        EXPECT_EQ(line.rfind("marquee: player: ", 0), 0u) << line;
}
} // namespace
