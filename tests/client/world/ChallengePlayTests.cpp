// The bundled challenge of the first map played through the UI on the played game: the player opens the
// goals screen, starts the challenge from its row and confirms; the map loader switches into the run; the
// park serves customers while the header counts them; at the run's end the player claims from the confirm,
// watches the summary and the reward screen, and is back on the last normal map. The stars and rewards are
// checked against the script. The challenge opens once the first map is complete; the test opens it at
// once, so that a run fits a test.

#include "support/PlayedGame.h"

#include "ScriptedPlayer.h"

#include "goals/ChallengeHeader.h"
#include "goals/ChallengeRewardSummary.h"
#include "goals/ChallengesManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "tuning/MapsTuning.h"
#include "ui/ScreenIDObject.h"
#include "world/MapLoader.h"

#include "Engine/GameObject.h"
#include "Engine/Resources.h"

#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Marquee::Player::ScriptedPlayer;
using Marquee::Player::TapDriver;

constexpr const char* CHALLENGE = "CH_Map001_Rush";

double Balance(const char* currency)
{
    return QSDK::Plugin::CallQSDKFunction("get_currency_by_type", currency).GetDouble();
}

TEST(ChallengePlayTest, TheBundledChallengeIsPlayedToItsClaimByTapsAndThePlayerIsBackOnItsMap)
{
    PlayTest::PlayedGame::Options options;
    PlayTest::PlayedGame game(options);
    ASSERT_TRUE(game.BootToFirstMap(120.0));
    ASSERT_EQ(QSDKTest_RunScript("from features import challenges\nchallenges.offered = lambda team, map_id: True\n"),
              1);
    TapDriver driver = game.Driver();
    // Taps the registry path once it takes a tap, reading tutorial popups on the way.
    const auto tapWhenPressable = [&](const std::string& path, double seconds)
    {
        const bool ready = game.PlayUntil(
            [&]
            {
                if (TapDriver::Shown(ScriptedPlayer::TUTORIAL_BUTTON) &&
                    driver.Check(ScriptedPlayer::TUTORIAL_BUTTON).Pressable)
                    driver.Tap(ScriptedPlayer::TUTORIAL_BUTTON);
                return MapLoader::Instance() != nullptr && !MapLoader::Instance()->IsBusy() &&
                       TapDriver::CheckRegistered(path).Pressable;
            },
            seconds);
        return ready && static_cast<bool>(driver.TapRegistered(path));
    };

    const double premium = Balance("Premium");
    ASSERT_TRUE(tapWhenPressable("HUD/GoalsButton", 60.0)) << driver.View().ToString();
    ASSERT_TRUE(tapWhenPressable(std::string("GoalsDisplay/Challenges/Primary/") + CHALLENGE, 10.0))
        << driver.View().ToString();
    ASSERT_TRUE(tapWhenPressable("ChallengeConfirm/Primary", 10.0)) << driver.View().ToString();
    ASSERT_TRUE(game.PlayUntil([] { return ChallengesManager::IsInChallengeMode(); }, 30.0));
    const std::string run = MapsTuning::CurrentMapDataID();
    EXPECT_NE(run, "Map_001");
    EXPECT_TRUE(TapDriver::Shown("ChallengeHeader/Content"));

    // The run: the park serves its customers; the header asks for the claim at the end (or once every tier
    // is reached).
    ASSERT_TRUE(tapWhenPressable("ChallengeConfirm/Single", 400.0)) << driver.View().ToString();
    ASSERT_TRUE(game.PlayUntil([] { return TapDriver::CheckRegistered("ChallengeSummary").Pressable; }, 20.0))
        << driver.View().ToString();
    auto* summaryID = Engine::Resources::Load<ScreenIDObject>("ui/ids/ChallengeRewardSummary");
    ASSERT_NE(summaryID, nullptr);
    const std::vector<std::string> shown = summaryID->GetScreen<ChallengeRewardSummary>()->Rewards();
    ASSERT_TRUE(tapWhenPressable("ChallengeSummary", 20.0)) << driver.View().ToString();
    ASSERT_TRUE(tapWhenPressable(ScriptedPlayer::REWARDS_CLOSE, 20.0)) << driver.View().ToString();
    // The reward screen takes its taps once its box has opened, one a card.
    ASSERT_TRUE(game.PlayUntil(
        [&driver]
        {
            if (!TapDriver::Shown(ScriptedPlayer::REWARDS_SCREEN))
                return true;
            if (const std::string tap = ScriptedPlayer::RewardsTap(); !tap.empty())
                (void)driver.TapRegistered(tap);
            return false;
        },
        20.0))
        << driver.View().ToString();
    ASSERT_TRUE(game.PlayUntil(
        [] { return !ChallengesManager::IsInChallengeMode() && !MapLoader::Instance()->IsBusy(); }, 30.0));
    EXPECT_EQ(MapsTuning::CurrentMapDataID(), "Map_001") << "back on the last normal map";
    EXPECT_FALSE(TapDriver::Shown("ChallengeHeader/Content"));

    // Stars and rewards as the script keeps them: a first-time reward per tier reached.
    const QSDK::JSONNode state =
        QSDK::Plugin::CallQSDKFunction("GetChallengesStateForMap", "Map_001").GetJSONNode();
    const std::int64_t stars = state.Get({CHALLENGE, "stars"}).GetLong();
    EXPECT_GE(stars, 1) << "the bundled goal is within the player's reach";
    EXPECT_FALSE(state.Get(CHALLENGE).HasKey("active_data")) << "the claimed run is no longer the map's";
    const std::vector<std::string> firstTime = {"Event_Premium_Small", "gems_80", "earnings_2x"};
    EXPECT_EQ(shown, std::vector<std::string>(firstTime.begin(), firstTime.begin() + stars))
        << "the summary shows the first-time reward of each tier reached";
    const double premiumRewards = (stars >= 1 ? 20.0 : 0.0) + (stars >= 2 ? 80.0 : 0.0);
    EXPECT_GE(Balance("Premium"), premium + premiumRewards);
}
} // namespace
