// The bundled game's park dressing its cars and customers in the player's collectible models: once the
// player owns a collectible car and customer, about the pool percentage of the spawns wear them, and the
// run summary counts what the park handed out. Models the player does not own are never worn.

#include "support/PlayedGame.h"

#include "RunSummary.h"
#include "collectibles/CollectiblesManager.h"
#include "core/EventManager.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"

#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
TEST(CollectiblesWornPlayTest, TheParksCarsAndCustomersWearTheOwnedCollectibleModels)
{
    PlayTest::PlayedGame game(PlayTest::PlayedGame::Options{});
    ASSERT_TRUE(game.BootToFirstMap(120.0)) << game.Describe();
    ASSERT_TRUE(CollectiblesManager::IsFeatureEnabled());
    EXPECT_FLOAT_EQ(CollectiblesManager::PoolPercentage(), 7.0f) << "the bundled 30 %";
    Marquee::RunSummary summary;
    summary.Start();

    // Nothing owned: the park lends no model.
    const int carsBefore = SimManager::CollectibleVehiclesWorn();
    const int customersBefore = SimManager::CollectibleCustomersWorn();
    EXPECT_FALSE(game.PlayUntil(
        [&]
        {
            summary.OnFrame();
            return false;
        },
        60.0));
    EXPECT_EQ(SimManager::CollectibleVehiclesWorn(), carsBefore);
    EXPECT_EQ(SimManager::CollectibleCustomersWorn(), customersBefore);

    // The player gets a car and a customer, as a reward grants them; the card raises the level change.
    ASSERT_EQ(QSDKTest_RunScript("@qsdk.command\n"
                                 "def CommandTestOwnCollectibles():\n"
                                 "    from features import store\n"
                                 "    team = qsdk.team()\n"
                                 "    store.grant_item(team, 'Car_Hearse')\n"
                                 "    store.grant_item(team, 'Customer_Pilgrim_Purchase')\n"
                                 "    return 1\n"),
              1)
        << QSDKTest_LastError();
    QSDK::Plugin::CallQSDKFunction(QSDK::Param("CommandTestOwnCollectibles"));
    EventManager::Raise(GameEvents::CollectibleLevelChanged());
    EXPECT_EQ(CollectiblesManager::GetCollectibleVehiclesList(false, true), (std::vector<std::string>{"Hearse"}));

    ASSERT_TRUE(game.PlayUntil(
        [&]
        {
            summary.OnFrame();
            return SimManager::CollectibleVehiclesWorn() > carsBefore &&
                   SimManager::CollectibleCustomersWorn() > customersBefore;
        },
        900.0))
        << "cars " << SimManager::CollectibleVehiclesWorn() << ", customers "
        << SimManager::CollectibleCustomersWorn() << "\n"
        << game.Describe();
    summary.Finish();
    const std::vector<std::string> lines = summary.Lines();
    const std::string expected = "marquee: collectibles: worn by " +
                                 std::to_string(SimManager::CollectibleVehiclesWorn()) + " cars and " +
                                 std::to_string(SimManager::CollectibleCustomersWorn()) + " customers";
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}
} // namespace
