// Franchise rewards: the manager's answers over the bundled maps, its availability timer, its claim and
// the franchise assistant's one reset, through the real franchise rules (features/franchise.py) or, where
// a table of cooldowns is the point, a stand-in franchise manager answering from that table.

#include "support/MapsTestWorld.h"

#include "boot/QSDKCallbacks.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "offers/FranchiseManager.h"
#include "offers/SalesOffersManager.h"
#include "support/ClientTestSession.h"
#include "ui/TheaterSelect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

namespace
{
// Marks every main goal of the map claimed, so that the franchise rules count it complete.
std::string CompleteMap(const std::string& mapID)
{
    return "from features import map_select\n"
           "kind, main, _needs = map_select._shape('" +
           mapID +
           "')\n"
           "team.setdefault(kind, {}).setdefault('" +
           mapID +
           "', {}).setdefault('completed', {})"
           ".update({goal: 1 for goal in (main or [])})\n";
}

class FranchiseManagerTest : public MapsTestWorld::MapsTest
{
protected:
    // The game's answers to the script's calls back (the cooldown-start callback among them).
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options = MapsTest::GetSessionOptions();
        options.Callbacks = &QSDKCallbacks::GetHostClass();
        return options;
    }
    void SetUp() override
    {
        // The manager lives for the process; a case that franchised a map leaves its latch set.
        FranchiseManager::Instance().ResetForTests();
        MapsTest::SetUp();
        if (HasFatalFailure())
            return;
        Record<GameEvents::FranchiseRewardAvailabilityChanged>("AvailabilityChanged");
        Record<GameEvents::ShowRewardsEvent>("ShowRewards");
        Record<GameEvents::FranchiseRewardClaimedEvent>("Claimed");
    }

    // A franchise manager of the script answering from a table: franchised maps and their remaining
    // cooldowns (the rules themselves are tested below through the real scripts).
    static void StandInManager(const std::map<std::string, int>& cooldowns)
    {
        std::string table = "{";
        for (const auto& [map, cooldown] : cooldowns)
            table += "'" + map + "': " + std::to_string(cooldown) + ", ";
        table += "}";
        MarqueeTest::ClientTestSession::RunScript("import qsdk\n"
                                                  "class _StandIn(qsdk.ScriptObject):\n"
                                                  "    table = " +
                                                  table +
                                                  "\n"
                                                  "    def get_map_franchised(self, map_id):\n"
                                                  "        return map_id in self.table\n"
                                                  "    def get_cooldown_remaining(self, map_id):\n"
                                                  "        return self.table.get(map_id, 0)\n"
                                                  "_stand_in = _StandIn()\n"
                                                  "@qsdk.function\n"
                                                  "def get_franchise_manager():\n"
                                                  "    return _stand_in\n");
    }

    int Count(const std::string& name) const
    {
        return static_cast<int>(std::count(Raised().begin(), Raised().end(), name));
    }
};

TEST_F(FranchiseManagerTest, TheNearestCooldownAndTheAvailabilityFollowTheFranchisedMaps)
{
    const auto& maps = TheaterSelect::MapsList();
    ASSERT_GE(maps.size(), 3u) << "the bundled game has three maps to franchise";
    struct Case
    {
        const char* name;
        std::map<std::string, int> cooldowns;
        std::int64_t nearest;
        bool available;
    };
    const Case cases[] = {
        {"0, 300 and 120", {{maps[0], 0}, {maps[1], 300}, {maps[2], 120}}, 120, true},
        {"all 0", {{maps[0], 0}, {maps[1], 0}}, -1, true},
        {"none franchised", {}, -1, false},
        {"all cooling", {{maps[0], 50}, {maps[1], 40}}, 40, false},
    };
    for (const Case& c : cases)
    {
        StandInManager(c.cooldowns);
        FranchiseManager& franchise = FranchiseManager::Instance();
        franchise.Initialize();
        EXPECT_EQ(franchise.GetNearestCooldown(), c.nearest) << c.name;
        EXPECT_EQ(franchise.AreRewardsAvailable(), c.available) << c.name;
        EXPECT_EQ(franchise.HasRewardCheckTimer(), c.nearest > 0) << c.name;
    }
}

TEST_F(FranchiseManagerTest, TheAvailabilityTimerFiresOnceAtItsEndAndIsNotArmedAgainUntilTheNextSchedule)
{
    StandInManager({{TheaterSelect::MapsList()[0], 300}});
    FranchiseManager& franchise = FranchiseManager::Instance();
    franchise.Initialize();
    EXPECT_EQ(Count("AvailabilityChanged"), 1) << "the schedule announces the state it found";
    ASSERT_TRUE(franchise.HasRewardCheckTimer());
    EXPECT_EQ(franchise.RewardCheckDueAt(), START_TIME + 300);

    MoveServerTime(300);
    Session().PumpFrames(3);
    EXPECT_EQ(Count("AvailabilityChanged"), 1) << "a timer whose end is now has not run out";
    MoveServerTime(1);
    Session().PumpFrames(3);
    EXPECT_EQ(Count("AvailabilityChanged"), 2);
    EXPECT_FALSE(franchise.HasRewardCheckTimer());
    MoveServerTime(600);
    Session().PumpFrames(3);
    EXPECT_EQ(Count("AvailabilityChanged"), 2) << "no new timer until the next schedule";
}

TEST_F(FranchiseManagerTest, AMapIsFranchisedOnceCompleteAndPaysEachTimeItsCooldownHasRun)
{
    const std::string map = TheaterSelect::MapsList()[0];
    FranchiseManager& franchise = FranchiseManager::Instance();
    franchise.Initialize();
    ASSERT_TRUE(franchise.IsEnabled()) << "the bundled game has franchises on";
    EXPECT_FALSE(franchise.IsMapFranchised(map));
    EXPECT_FALSE(franchise.IsFranchiseSystemUnlocked());
    EXPECT_FALSE(Call("CommandClaimFranchiseReward", {map}).IsValid())
        << "a map that is not complete pays nothing";

    RunCommand(CompleteMap(map));
    EXPECT_TRUE(franchise.IsMapFranchised(map));
    EXPECT_TRUE(franchise.IsFranchiseSystemUnlocked());
    EXPECT_TRUE(franchise.AreRewardsAvailable()) << "the first reward is ready at once";
    const double reward = franchise.GetReward(map).Get("Franchise").GetDouble();
    EXPECT_GT(reward, 0.0);

    // The claim: the toast, then the claimed record; the team paid and the cooldown started.
    const double before = Call("get_currency_by_type", {"Franchise"}).GetDouble();
    ClearRaised();
    franchise.ClaimReward(map);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"ShowRewards", "Claimed"}));
    EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {"Franchise"}).GetDouble(), before + reward);
    EXPECT_EQ(franchise.GetCooldown(map), franchise.GetTotalCooldown(map));
    EXPECT_FALSE(franchise.AreRewardsAvailable());

    // The script calls the game back after the command: the timer of the new cooldown is armed.
    Session().PumpFrames(2);
    EXPECT_EQ(Count("AvailabilityChanged"), 1) << "the callback's schedule";
    EXPECT_TRUE(franchise.HasRewardCheckTimer());
    EXPECT_EQ(franchise.GetNearestCooldown(), franchise.GetTotalCooldown(map));

    // A second claim during the cooldown is refused and changes nothing.
    ClearRaised();
    franchise.ClaimReward(map);
    EXPECT_TRUE(Raised().empty());
    EXPECT_DOUBLE_EQ(Call("get_currency_by_type", {"Franchise"}).GetDouble(), before + reward);

    MoveServerTime(franchise.GetTotalCooldown(map));
    EXPECT_TRUE(franchise.AreRewardsAvailable());
}

TEST_F(FranchiseManagerTest, TheFranchiseAssistantResetsTheCooldownsOnceAndOtherPurchasesNothing)
{
    const std::string map = TheaterSelect::MapsList()[0];
    RunCommand(CompleteMap(map));
    FranchiseManager& franchise = FranchiseManager::Instance();
    franchise.Initialize();
    franchise.ClaimReward(map);
    ASSERT_GT(franchise.GetCooldown(map), 0);
    ASSERT_FALSE(franchise.IsFranchiseAssistantOwned());

    // Another assistant: nothing is reset.
    EventManager::Raise(GameEvents::AssistantPurchasedEvent());
    EXPECT_GT(franchise.GetCooldown(map), 0);
    EXPECT_FALSE(Call("CommandResetFranchisedMapsCooldown").IsValid())
        << "the script refuses a reset without the franchise assistant";

    RunCommand("team.setdefault('Inventory', {})['Franchise_Assistant'] = 1");
    ClearRaised();
    EventManager::Raise(GameEvents::AssistantPurchasedEvent());
    EXPECT_TRUE(franchise.IsFranchiseAssistantOwned());
    EXPECT_LE(franchise.GetCooldown(map), 0) << "the cooldowns were reset";
    EXPECT_EQ(Count("AvailabilityChanged"), 1);

    // Claimed again, then a second purchase record: the new cooldown stays.
    franchise.ClaimReward(map);
    EventManager::Raise(GameEvents::AssistantPurchasedEvent());
    EXPECT_GT(franchise.GetCooldown(map), 0) << "a second purchase does not reset again";
}

TEST_F(FranchiseManagerTest, ARewardWithoutACurrencyIsClaimedWithoutAToast)
{
    MarqueeTest::ClientTestSession::RunScript("import qsdk\n"
                                              "@qsdk.command\n"
                                              "def CommandClaimFranchiseReward(map_id):\n"
                                              "    return {}\n");
    FranchiseManager& franchise = FranchiseManager::Instance();
    franchise.Initialize();
    ClearRaised();
    franchise.ClaimReward(TheaterSelect::MapsList()[0]);
    EXPECT_EQ(Raised(), (std::vector<std::string>{"Claimed"}));
}
// The map selection closed without a map chosen runs the offers of the context the sales-offer tuning
// names for it ("CloseTheaterPanel"), and only once the franchise system is unlocked.
TEST_F(FranchiseManagerTest, TheAssistantOfferRunsInTheMapPanelContextOnceAMapIsFranchised)
{
    const std::string map = TheaterSelect::MapsList()[0];
    FranchiseManager& franchise = FranchiseManager::Instance();
    franchise.Initialize();
    SalesOffersManager::ClearTriggeredContexts();
    franchise.TryDisplayAssistantSpecialOffer();
    EXPECT_TRUE(SalesOffersManager::TriggeredContexts().empty()) << "no map franchised yet";
    RunCommand(CompleteMap(map));
    franchise.TryDisplayAssistantSpecialOffer();
    ASSERT_EQ(SalesOffersManager::TriggeredContexts().size(), 1u);
    EXPECT_EQ(SalesOffersManager::TriggeredContexts()[0], "CloseTheaterPanel");
}
} // namespace
