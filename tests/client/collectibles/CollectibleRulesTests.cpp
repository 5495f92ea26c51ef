// The collectibles' rules as the bundled scripts keep them, on a new team of the bundled game: copies
// granted through the grant table level posters and global upgrades, claims refuse what cannot be
// claimed and leave the team as it was, the presentation answer holds one state per copy and one more,
// purchasables are bought once, and the collectibles screen's answers sort the collectibles by what the
// team holds.

#include "qsdkplugin/TestControl.h"
#include "EconomyTestWorld.h"

#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
class CollectibleRulesTest : public EconomyTestWorld::TeamTest
{
protected:
    static QSDK::Param Call(const std::string& function, std::initializer_list<QSDK::Param> args = {})
    {
        std::vector<QSDK::Param> all{QSDK::Param(function)};
        all.insert(all.end(), args.begin(), args.end());
        return QSDK::Plugin::CallQSDKFunction(std::span<const QSDK::Param>(all));
    }
    static QSDK::JSONNode Data(const std::string& id)
    {
        return Call("GetCollectibleData", {QSDK::Param(id)}).GetJSONNode();
    }
    static std::int64_t Level(const std::string& id) { return Data(id).Get("level").GetLong(); }
    static std::int64_t Progress(const std::string& id) { return Data(id).Get("cur_progress").GetLong(); }
    // Grants catalog items by the grant table, as a box or a reward does.
    void Grant(const std::string& itemID, int copies = 1)
    {
        for (int i = 0; i < copies; ++i)
            RunCommand("from features import store; store.grant_item(team, '" + itemID + "')");
    }
    void Give(const std::string& currency, double amount)
    {
        RunCommand("team['Currencies']['" + currency + "'] = " + std::to_string(amount));
    }
    void SetUp() override
    {
        TeamTest::SetUp();
        if (HasFatalFailure())
            return;
        RunScript("@qsdk.function('TestCollectiblesBalance')\n"
                  "def _balance(currency):\n"
                  "    return float(qsdk.team()['Currencies'].get(currency, 0))\n");
    }
    double Balance(const std::string& currency)
    {
        return Call("TestCollectiblesBalance", {QSDK::Param(currency)}).GetDouble();
    }
    static bool Claimed(const QSDK::Param& answer)
    {
        return answer.IsValid() && answer.GetJSONNode() != nullptr &&
               answer.GetJSONNode().Get("success").GetBool();
    }
};

// Poster_Haunted: four levels; the first copy unlocks, then 2 and 3 copies level it up.
TEST_F(CollectibleRulesTest, CopiesOfAPosterUnlockItAndLevelItUpAsTheyCome)
{
    const struct
    {
        std::int64_t m_Level;
        std::int64_t m_Progress;
        std::int64_t m_Required;
    } afterCopy[] = {{1, 0, 2}, {1, 1, 2}, {2, 0, 3}, {2, 1, 3}, {2, 2, 3}, {3, 0, 4}};
    EXPECT_EQ(Level("Poster_Haunted"), 0);
    EXPECT_EQ(Data("Poster_Haunted").Get("required_progress").GetLong(), 1);
    int copy = 0;
    for (const auto& expected : afterCopy)
    {
        SCOPED_TRACE("copy " + std::to_string(++copy));
        Grant("Poster_Haunted");
        const QSDK::JSONNode data = Data("Poster_Haunted");
        EXPECT_EQ(data.Get("level").GetLong(), expected.m_Level);
        EXPECT_EQ(data.Get("cur_progress").GetLong(), expected.m_Progress);
        EXPECT_EQ(data.Get("required_progress").GetLong(), expected.m_Required);
        EXPECT_EQ(data.Get("max_level").GetLong(), 4);
        EXPECT_FALSE(data.Get("Maxed").GetBool());
        // A poster never waits for a claim of its own.
        EXPECT_FALSE(Call("CanClaimPoster", {QSDK::Param("Poster_Haunted")}).GetBool());
    }
    // The team keeps the record under the collectible's id.
    RunScript("t = qsdk.team()['Collectibles']['Poster_Haunted']\n"
              "assert t == {'level': 3, 'progress': 0}, t\n");
    // At the maximum level a copy changes nothing.
    Grant("Poster_Haunted", 4);
    EXPECT_EQ(Level("Poster_Haunted"), 4);
    EXPECT_TRUE(Data("Poster_Haunted").Get("Maxed").GetBool());
    Grant("Poster_Haunted");
    EXPECT_EQ(Level("Poster_Haunted"), 4);
    EXPECT_EQ(Data("Poster_Haunted").Get("required_progress").GetLong(), 0);
}

// The card reads the answer from the last state to the first: element n is the state before the first
// of n copies, element k - 1 the state after the copy applied to element k.
TEST_F(CollectibleRulesTest, APresentationAnswerHoldsTheStateBeforeEachCopyAndTheStateNow)
{
    const struct
    {
        const char* m_Name;
        const char* m_ID;
        int m_Before;
        int m_Copies;
    } cases[] = {{"three copies of a new poster", "Poster_Haunted", 0, 3},
                 {"two copies over a level-up", "Poster_Popcorn", 2, 2},
                 {"one copy of a levelled poster", "Poster_Space", 3, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        Grant(c.m_ID, c.m_Before);
        std::vector<std::pair<std::int64_t, std::int64_t>> seen{{Level(c.m_ID), Progress(c.m_ID)}};
        for (int i = 0; i < c.m_Copies; ++i)
        {
            Grant(c.m_ID);
            seen.emplace_back(Level(c.m_ID), Progress(c.m_ID));
        }
        const QSDK::JSONNode states =
            Call("GetCollectiblePresentationData", {QSDK::Param(c.m_ID), QSDK::Param(std::int64_t{c.m_Copies})})
                .GetJSONNode();
        ASSERT_TRUE(states.IsArray());
        ASSERT_EQ(states.GetChildCount(), c.m_Copies + 1);
        for (int k = 0; k <= c.m_Copies; ++k)
        {
            const QSDK::JSONNode element = states.Get(std::int64_t{c.m_Copies - k});
            SCOPED_TRACE("after " + std::to_string(k) + " of the copies");
            EXPECT_EQ(element.Get("level").GetLong(), seen[k].first);
            EXPECT_EQ(element.Get("cur_progress").GetLong(), seen[k].second);
            // Set where the copy applied to this state unlocks or levels up.
            const bool levelsUp = k < c.m_Copies && seen[k + 1].first > seen[k].first;
            EXPECT_EQ(element.Get("leveled_up").GetBool(), levelsUp);
            EXPECT_TRUE(element.Get("boost_data").Get("next_mult").IsNumber());
            EXPECT_TRUE(element.Get("claimable_data").IsObject());
        }
    }
    // A new poster's first state is level 0, unlocked by the copy after it.
    const QSDK::JSONNode first =
        Call("GetCollectiblePresentationData", {QSDK::Param("Poster_Haunted"), QSDK::Param(std::int64_t{3})})
            .GetJSONNode()
            .Get(std::int64_t{3});
    EXPECT_EQ(first.Get("level").GetLong(), 0);
    EXPECT_TRUE(first.Get("leveled_up").GetBool());
}

// "LevelUpEnabled": a global upgrade's full progress waits for the claim; a claim with nothing to claim
// raises and the team stays as it was.
TEST_F(CollectibleRulesTest, AGlobalUpgradesFullProgressWaitsForTheClaimAndARefusedClaimChangesNothing)
{
    const QSDK::Param hearse("Car_Hearse");
    EXPECT_FALSE(Claimed(Call("CommandClaimCollectible", {hearse})));
    EXPECT_FALSE(Claimed(Call("CommandClaimGlobalUpgrade", {QSDK::Param("Poster_Haunted")})))
        << "the poster has not reached its level";
    EXPECT_EQ(Level("Car_Hearse"), 0);

    Grant("Car_Hearse", 3); // unlocks, then 2 of 2
    EXPECT_EQ(Level("Car_Hearse"), 1);
    EXPECT_EQ(Progress("Car_Hearse"), 2);
    EXPECT_EQ(Data("Car_Hearse").Get("required_progress").GetLong(), 2);
    EXPECT_TRUE(Call("CanClaim", {hearse}).GetBool());
    Grant("Car_Hearse"); // the progress keeps the copy beyond the need
    EXPECT_EQ(Progress("Car_Hearse"), 3);

    const QSDK::Param answer = Call("CommandClaimCollectible", {hearse});
    ASSERT_TRUE(Claimed(answer));
    EXPECT_EQ(answer.GetJSONNode().Get("CollectibleData").Get("level").GetLong(), 2);
    EXPECT_EQ(Level("Car_Hearse"), 2);
    EXPECT_EQ(Progress("Car_Hearse"), 1);
    EXPECT_FALSE(Call("CanClaim", {hearse}).GetBool());

    Engine::LogCapture log;
    EXPECT_FALSE(Claimed(Call("CommandClaimCollectible", {hearse})));
    EXPECT_EQ(Level("Car_Hearse"), 2);
    EXPECT_EQ(Progress("Car_Hearse"), 1);
    EXPECT_FALSE(Claimed(Call("CommandClaimCollectible", {QSDK::Param("No_Such_Collectible")})));
}

// Poster_Haunted earns Car_Hearse at level 3, claimed once through the poster.
TEST_F(CollectibleRulesTest, APosterEarnsItsGlobalUpgradeAtItsLevelAndTheCarThenDrivesThePark)
{
    EXPECT_EQ(Call("GetPosterGU", {QSDK::Param("Poster_Haunted")}).GetString(), "Car_Hearse");
    EXPECT_EQ(Call("GetCollectibleType", {QSDK::Param("Poster_Haunted")}).GetString(), "posters");
    EXPECT_EQ(Call("GetCollectibleType", {QSDK::Param("Car_Hearse")}).GetString(), "global_upgrades");
    EXPECT_EQ(Data("Car_Hearse").Get("poster_id").GetString(), "Poster_Haunted");

    Grant("Poster_Haunted", 5); // level 2
    EXPECT_FALSE(Data("Poster_Haunted").Get("claimable_data").Get("can_claim").GetBool());
    EXPECT_FALSE(Claimed(Call("CommandClaimGlobalUpgrade", {QSDK::Param("Poster_Haunted")})));
    EXPECT_EQ(Level("Car_Hearse"), 0);
    Grant("Poster_Haunted"); // level 3
    const QSDK::JSONNode claimable = Data("Poster_Haunted").Get("claimable_data");
    EXPECT_EQ(claimable.Get("global_upgrade").GetString(), "Car_Hearse");
    EXPECT_EQ(claimable.Get("level_to_reach").GetLong(), 3);
    EXPECT_TRUE(claimable.Get("can_claim").GetBool());
    EXPECT_TRUE(Call("CanClaim", {QSDK::Param("Car_Hearse")}).GetBool());
    EXPECT_FALSE(Call("GetCollectibleVisuals").GetJSONNode().Get({"Cars", "Hearse", "active"}).GetBool());

    ASSERT_TRUE(Claimed(Call("CommandClaimGlobalUpgrade", {QSDK::Param("Poster_Haunted")})));
    EXPECT_EQ(Level("Car_Hearse"), 1);
    EXPECT_FALSE(Data("Poster_Haunted").Get("claimable_data").Get("can_claim").GetBool());
    EXPECT_FALSE(Claimed(Call("CommandClaimGlobalUpgrade", {QSDK::Param("Poster_Haunted")})));
    EXPECT_EQ(Level("Car_Hearse"), 1);

    const QSDK::JSONNode visuals = Call("GetCollectibleVisuals").GetJSONNode();
    EXPECT_TRUE(visuals.Get({"Cars", "Hearse", "active"}).GetBool());
    EXPECT_EQ(visuals.Get({"Cars", "Hearse", "path"}).GetString(), "Hearse");
    EXPECT_FALSE(visuals.Get({"Cars", "Roadster", "active"}).GetBool());
    EXPECT_FALSE(visuals.Get({"Customers", "Pilgrim", "active"}).GetBool());
}

TEST_F(CollectibleRulesTest, APurchasableIsBoughtOnceAndTheTutorialProductsCostNothing)
{
    Give("Regular", 5000);
    EXPECT_TRUE(Call("CanClaim", {QSDK::Param("Car_Roadster_Purchase")}).GetBool());
    QSDK::JSONNode answer =
        Call("CommandPurchaseProduct", {QSDK::Param("car_roadster_purchase")}).GetJSONNode();
    ASSERT_TRUE(answer.Get("success").GetBool());
    EXPECT_DOUBLE_EQ(Balance("Regular"), 3000);
    EXPECT_EQ(Level("Car_Roadster_Purchase"), 1);
    EXPECT_TRUE(Data("Car_Roadster_Purchase").Get("Maxed").GetBool());
    EXPECT_FALSE(Call("CanClaim", {QSDK::Param("Car_Roadster_Purchase")}).GetBool());
    // Bought again: refused, nothing paid.
    const QSDK::Param again = Call("CommandPurchaseProduct", {QSDK::Param("car_roadster_purchase")});
    EXPECT_FALSE(again.IsValid() && again.GetJSONNode() != nullptr && again.GetJSONNode().Get("success").GetBool());
    EXPECT_DOUBLE_EQ(Balance("Regular"), 3000);
    EXPECT_EQ(Level("Car_Roadster_Purchase"), 1);

    Give("Regular", 0);
    Give("Premium", 0);
    for (const char* product : {"customer_pilgrim_purchase_free", "customer_cometcar_purchase_free"})
    {
        SCOPED_TRACE(product);
        answer = Call("CommandPurchaseProduct", {QSDK::Param(product)}).GetJSONNode();
        EXPECT_TRUE(answer.Get("success").GetBool());
    }
    EXPECT_EQ(Level("Customer_Pilgrim_Purchase"), 1);
    EXPECT_EQ(Level("Car_CometCar_Purchase"), 1);
    const QSDK::JSONNode visuals = Call("GetCollectibleVisuals").GetJSONNode();
    EXPECT_TRUE(visuals.Get({"Customers", "Pilgrim", "active"}).GetBool());
    EXPECT_TRUE(visuals.Get({"Cars", "CometCar", "active"}).GetBool());
    // Once its tutorial is complete the free product is no longer sold.
    RunCommand("team['Collectibles'] = {}; team.setdefault('Tutorial', {}).setdefault('Completed', {})"
               "['Tutorial_Franchise'] = 1");
    answer = Call("CommandPurchaseProduct", {QSDK::Param("customer_cometcar_purchase_free")}).GetJSONNode();
    ASSERT_NE(answer, nullptr);
    EXPECT_FALSE(answer.Get("success").GetBool());
    EXPECT_NE(answer.Get("Reason").GetString().find("Tutorial_Franchise"), std::string::npos);
    EXPECT_EQ(Level("Car_CometCar_Purchase"), 0);
    EXPECT_TRUE(Call("CommandPurchaseProduct", {QSDK::Param("customer_pilgrim_purchase_free")})
                    .GetJSONNode()
                    .Get("success")
                    .GetBool())
        << "the other tutorial is not complete";
    // The paid product of an owned purchasable is refused too, with premium in hand.
    Give("Premium", 500);
    answer = Call("CommandPurchaseProduct", {QSDK::Param("customer_pilgrim_purchase")}).GetJSONNode();
    EXPECT_FALSE(answer != nullptr && answer.Get("success").GetBool());
    EXPECT_DOUBLE_EQ(Balance("Premium"), 500);
}

TEST_F(CollectibleRulesTest, TheScreensAnswersSortTheCollectiblesByWhatTheTeamHolds)
{
    QSDK::JSONNode data = Call("GetGlobalUpgradesData").GetJSONNode();
    EXPECT_EQ(data.Get("OwnedCount").GetLong(), 0);
    EXPECT_EQ(data.Get("TotalCount").GetLong(), 5) << "cars and customers, not the one coming soon";
    EXPECT_TRUE(data.Get({"Listed", "Cars", "Car_Roadster_Purchase"}).IsObject());
    EXPECT_TRUE(data.Get({"Listed", "Customers", "Customer_Robot"}).IsObject());
    // Held back by acts: two to complete.
    EXPECT_EQ(data.Get({"Locked", "Customers", "Customer_Astronaut", "all_acts_completed"}).GetLong(), 2);
    EXPECT_FALSE(data.Get("Owned").HasKey("Cars"));
    EXPECT_DOUBLE_EQ(data.Get({"Stats", "earnings_rate_delta"}).GetDouble(), 0.0);

    Grant("Car_Hearse", 3);
    Call("CommandClaimCollectible", {QSDK::Param("Car_Hearse")}); // level 2: x1.2 on earnings
    Grant("Customer_Pilgrim_Purchase");                          // x1.05 on customers served
    data = Call("GetGlobalUpgradesData").GetJSONNode();
    EXPECT_EQ(data.Get("OwnedCount").GetLong(), 2);
    EXPECT_EQ(data.Get({"Owned", "Cars", "Car_Hearse", "level"}).GetLong(), 2);
    EXPECT_FALSE(data.Get("Listed").Get("Cars").HasKey("Car_Hearse"));
    // The rate holds their share: x1.2 on the earnings, and x1.05 on the customers a service takes,
    // which earn too.
    const QSDK::JSONNode rates = Call("GetProductionRateData").GetJSONNode();
    const double stations = rates.Get("map_steady_no_collectibles").GetDouble();
    ASSERT_GT(stations, 0.0);
    EXPECT_NEAR(rates.Get("map_steady").GetDouble(), stations * 1.2 * 1.05, 1e-9);
    EXPECT_NEAR(data.Get({"Stats", "earnings_rate_delta"}).GetDouble(), stations * 3600 * (1.2 * 1.05 - 1), 1e-6);
    EXPECT_NEAR(data.Get({"Stats", "customer_rate_delta"}).GetDouble(),
                rates.Get("capacity_per_sec").GetDouble() / 1.05 * 3600 * 0.05, 1e-6);

    const QSDK::JSONNode posters = Call("GetPostersData").GetJSONNode();
    EXPECT_EQ(posters.Get("TotalCount").GetLong(), 4);
    for (const char* rarity : {"Common", "Rare", "Legendary"})
        EXPECT_TRUE(posters.Get("Listed").HasKey(rarity)) << rarity;
    EXPECT_TRUE(posters.Get({"Locked", "Mythic", "Poster_Monster"}).IsObject());
    EXPECT_TRUE(posters.Get("Stats").HasKey("customer_rate_delta"));

    const QSDK::JSONNode managers = Call("GetMythicManagersData").GetJSONNode();
    EXPECT_EQ(managers.Get("TotalCount").GetLong(), 1);
    EXPECT_EQ(managers.Get({"Listed", "Managers", "Mythic_Dee", "game_type"}).GetString(), "events");
    // The manager is owned once the team has it on the map.
    Grant("Manager_mgr_dee");
    EXPECT_TRUE(Call("GetMythicManagersData").GetJSONNode().Get({"Owned", "Managers", "Mythic_Dee"}).IsObject());
    EXPECT_EQ(Level("Mythic_Dee"), 1);
}

// Each owned collectible boosts the stations it names at its level, in the rate the header, the stats
// screen and the offline earnings read: the stations' hourly incomes still sum to the map's rate.
TEST_F(CollectibleRulesTest, TheOwnedCollectiblesBoostTheStationsTheyNameInTheProductionRate)
{
    const auto hourly = [](const QSDK::JSONNode& rates, const std::string& station)
    {
        double sum = 0;
        const QSDK::JSONNode list = rates.Get(station);
        for (std::int64_t i = 0; list.IsArray() && i < list.GetChildCount(); ++i)
            sum += list.Get(i).GetDouble();
        return sum;
    };
    const auto everyStation = [&hourly](const QSDK::JSONNode& rates)
    {
        double all = 0;
        for (const std::string& key : rates.GetKeys())
            if (rates.Get(key).IsArray())
                all += hourly(rates, key);
        return all;
    };
    RunCommand("from features import maps\n"
               "data = maps.map_data(team)\n"
               "data.setdefault('Stations', {}).setdefault('MovieTheater', [{}])\n"
               "data['Stations'].setdefault('TicketBooth', [{}])");
    const QSDK::JSONNode before = Call("GetProductionRateData").GetJSONNode();
    ASSERT_GT(hourly(before, "MovieTheater"), 0.0);
    ASSERT_GT(hourly(before, "TicketBooth"), 0.0);
    EXPECT_DOUBLE_EQ(before.Get("map_steady").GetDouble(), before.Get("map_steady_no_collectibles").GetDouble());

    struct Case
    {
        const char* grant;
        double theater; // the movie theater's income, against before
        double booth;   // the ticket booth's
    };
    // The roadster names the movie theater alone; the poster's first level (x1.03) every station.
    for (const Case& c : {Case{"Car_Roadster_Purchase", 1.05, 1.0}, Case{"Poster_Haunted", 1.05 * 1.03, 1.03}})
    {
        SCOPED_TRACE(c.grant);
        Grant(c.grant);
        const QSDK::JSONNode rates = Call("GetProductionRateData").GetJSONNode();
        EXPECT_NEAR(hourly(rates, "MovieTheater"), hourly(before, "MovieTheater") * c.theater, 1e-6);
        EXPECT_NEAR(hourly(rates, "TicketBooth"), hourly(before, "TicketBooth") * c.booth, 1e-6);
        EXPECT_DOUBLE_EQ(rates.Get("map_steady_no_collectibles").GetDouble(),
                         before.Get("map_steady_no_collectibles").GetDouble());
        EXPECT_NEAR(everyStation(rates), rates.Get("map").GetDouble() * 3600, 1e-6);
        // The stats screen's share of the collectibles: map_steady less the stations' and managers',
        // what the boosts add to the stations' incomes (a new team runs no boost).
        EXPECT_NEAR(rates.Get("map_steady").GetDouble() - rates.Get("map_steady_no_collectibles").GetDouble() -
                        rates.Get("map_steady_no_managers").GetDouble(),
                    (everyStation(rates) - everyStation(before)) / 3600, 1e-9);
    }
    // The posters' stats count the poster alone.
    const QSDK::JSONNode posters = Call("GetPostersData").GetJSONNode();
    EXPECT_NEAR(posters.Get({"Stats", "earnings_rate_delta"}).GetDouble(),
                before.Get("map_steady").GetDouble() * 3600 * 0.03, 1e-6);
    EXPECT_DOUBLE_EQ(posters.Get({"Stats", "customer_rate_delta"}).GetDouble(), 0.0);
}

TEST_F(CollectibleRulesTest, TheDeveloperCommandMaxesAPoster)
{
    QSDKTest_SetDebugCommandsEnabled(1);
    ASSERT_TRUE(Claimed(Call("DebugCommandSetPosterMaxedLevel", {QSDK::Param("Poster_Space")})));
    EXPECT_EQ(Level("Poster_Space"), 3);
    EXPECT_TRUE(Data("Poster_Space").Get("Maxed").GetBool());
    const QSDK::JSONNode boost =
        Call("GetCollectibleBoost", {QSDK::Param("Poster_Space"), QSDK::Param("Poster_Space"), QSDK::Param(true)})
            .GetJSONNode();
    EXPECT_DOUBLE_EQ(boost.Get("cur_mult").GetDouble(), 1.15);
    EXPECT_DOUBLE_EQ(boost.Get("max_mult").GetDouble(), 1.15);
    EXPECT_EQ(boost.Get("stat").GetString(), "Duration");
    EXPECT_EQ(boost.Get("stations").Get(std::int64_t{0}).GetString(), "Alien_Teleporter");
}

// Tuning from outside: an item without "type" is levelled by copies, one without "catagory" takes the
// category's first group, an unknown rarity counts as "Common", each with a warning.
TEST_F(CollectibleRulesTest, ItemTuningWithoutItsKeysTakesTheFallbacksWithAWarning)
{
    RunScript("c = qsdk.tuning('collectibles')\n"
              "c['posters']['Items']['Poster_Odd'] = {'catagory': 'Sparkly', 'item_id': 'Poster_Odd',"
              " 'multipliers': [1.1, 1.2], 'copies': [1]}\n"
              "c['global_upgrades']['Items']['Car_Bare'] = {'item_id': 'Car_Bare'}\n");
    Engine::LogCapture log;
    const QSDK::JSONNode posters = Call("GetPostersData").GetJSONNode();
    EXPECT_TRUE(posters.Get({"Listed", "Common", "Poster_Odd"}).IsObject());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Poster_Odd"));
    const QSDK::JSONNode upgrades = Call("GetGlobalUpgradesData").GetJSONNode();
    EXPECT_TRUE(upgrades.Get({"Listed", "Cars", "Car_Bare"}).IsObject());
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Car_Bare"));
    // Unknown ids answer a level-0 record and cannot be claimed.
    EXPECT_EQ(Level("Nothing_Here"), 0);
    EXPECT_FALSE(Call("CanClaim", {QSDK::Param("Nothing_Here")}).GetBool());
    EXPECT_EQ(Call("GetCollectibleType", {QSDK::Param("Nothing_Here")}).GetString(), "");
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "Nothing_Here"));
}
} // namespace
