// The catalog's rules of the full built package: "CommandPurchaseProduct" pays the rung of the price
// ladder that applies now and grants the item through the grant rule of its type (a type without one is
// refused before anything is charged), the ladder's levels come from the team document, the cash packs
// are priced on the owned stations' production without boosts, and premium buys a station upgrade's
// cash at the low-cash popup's two offers.
#include <fstream>

#include "SdkFixture.h"

namespace QSDKTestSupport
{
namespace
{

namespace fs = std::filesystem;

// Products and items the bundled catalog lacks, for the cases of these tests.
constexpr const char* TestCatalog = R"({
  "Products": {
    "boost_pack": {"Active": true, "Cost": {"Premium": 5}, "Item": "boost_2x"},
    "mixed_bundle": {"Active": true, "Cost": {"Premium": 5}, "Item": "bundle_mixed"},
    "loop_bundle": {"Active": true, "Cost": {"Premium": 5}, "Item": "bundle_loop"},
    "bad_cost": {"Active": true, "Cost": {"Premium": "ten"}, "Item": "gems_80"},
    "no_cost": {"Active": true, "Item": "gems_80"},
    "bad_amounts": {"Active": true, "Cost": {"Premium": 1}, "Item": "gems_bad"},
    "cash_odd": {"Active": true, "Cost": {"Premium": 1}, "Item": "cash_7199"},
    "poster_box": {"Active": true, "Cost": [{"Premium": 1}, {"Premium": 2}], "Item": "box_posters"}
  },
  "Items": {
    "boost_2x": {"Type": "Boost", "Items": {"Boost": 1}},
    "bundle_mixed": {"Type": "Bundle", "Items": ["gems_80", "boost_2x"]},
    "bundle_loop": {"Type": "Bundle", "Items": ["bundle_loop"]},
    "gems_bad": {"Type": "Currency", "Items": {"Premium": "lots"}},
    "cash_7199": {"Type": "HourlyEarnings", "Items": {"HourlyEarnings": 7199}},
    "box_posters": {"Type": "Gacha", "IsPoster": true}
  }
})";

class StoreRulesTest : public SdkFixture
{
protected:
    void SetUp() override
    {
        SdkFixture::SetUp();
        Json catalog = BuiltRoot("catalog");
        const Json extra = Json::parse(TestCatalog);
        for (const char* part : {"Products", "Items"})
            for (const auto& [id, record] : extra[part].items())
                catalog[part][id] = record;
        const fs::path package = m_Dir / "package";
        const fs::path built = fs::path(BuiltPackageArchive()).parent_path();
        fs::create_directories(package);
        fs::copy_file(built / "code.vta", package / "code.vta");
        fs::copy(built / "tuning", package / "tuning");
        std::ofstream(package / "tuning" / "catalog.json", std::ios::trunc) << catalog.dump();
        QSDKTest_Shutdown();
        m_Host.Reset();
        Start((package / "code.vta").string());
        Receive(Call("RetrieveTuning")); // a new team starts with the tuning's balances
        CreateTeam();
    }
    static Json BuiltRoot(const std::string& root)
    {
        std::ifstream file(fs::path(BuiltPackageArchive()).parent_path() / "tuning" / (root + ".json"));
        return Json::parse(file);
    }
    Json Purchase(const std::string& product)
    {
        return Receive(Call("CommandPurchaseProduct", {Str(product)})).node;
    }
    double Balance(const char* currency) { return Team()["Currencies"][currency].get<double>(); }
    // Gives the team currency or items through a command of the test.
    void Give(const std::string& python)
    {
        Run("@qsdk.command\ndef CommandTestGive():\n    team = qsdk.team()\n    " + python + "\n");
        Receive(Call("CommandTestGive"));
    }
    // Cash per second of the owned stations, from their stats as the game reads them.
    double OwnedStationsEarnings()
    {
        double rate = 0;
        const Json team = Team();
        for (const auto& [station, instances] : team["Map_001"]["Stations"].items())
            for (size_t index = 0; index < instances.size(); ++index)
            {
                const Json stats =
                    Receive(Call("GetStationStats", {Str(station), Long(static_cast<int64_t>(index))})).node;
                rate += stats["value"].get<double>() * stats["capacity"][0].get<double>() /
                        stats["duration"].get<double>();
            }
        return rate;
    }
};

struct PurchaseCase
{
    const char* product;
    bool success;
    double premiumPaid;
    // The cash granted, in hours of the owned stations' production (0: none).
    int cashHours;
    const char* inventoryId; // an inventory item the purchase adds to ("" for none)
    int inventoryAdded;
    double premiumGranted;
};

TEST_F(StoreRulesTest, APurchasePaysItsCostAndGrantsTheItemByTheRuleOfItsType)
{
    Give("team['Currencies']['Premium'] = 1000");
    const double perHour = OwnedStationsEarnings() * 3600;
    ASSERT_GT(perHour, 0);
    const PurchaseCase cases[] = {
        {"cash_small", true, 20, 1, "", 0, 0},
        {"cash_medium", true, 75, 4, "", 0, 0},
        {"cash_odd", true, 1, 1, "", 0, 0}, // 7,199 seconds are one whole hour
        {"weekend_bundle", true, 150, 1, "ticket_silver", 3, 0},
        {"ticket_gold_single", true, 10, 0, "ticket_gold", 1, 0}, // the bundle gave one: the second rung
        // Refused: nothing is paid, nothing granted.
        {"gems_unknown", false, 0, 0, "", 0, 0},
        {"gems_legacy", false, 0, 0, "", 0, 0},       // inactive
        {"gems_small", false, 0, 0, "", 0, 0},        // real money
        {"gems_founder_pack", false, 0, 0, "", 0, 0}, // real money and premium
        {"boost_pack", false, 0, 0, "", 0, 0},        // a boost without tuning
        {"mixed_bundle", false, 0, 0, "", 0, 0},      // a bundle holding one
        {"loop_bundle", false, 0, 0, "", 0, 0},
        {"bad_cost", false, 0, 0, "", 0, 0},
        {"no_cost", false, 0, 0, "", 0, 0},
        {"bad_amounts", false, 0, 0, "", 0, 0},
    };
    for (const PurchaseCase& c : cases)
    {
        const Json before = Team();
        const size_t logs = m_Host.logs.size();
        const Json answer = Purchase(c.product);
        ASSERT_TRUE(answer.is_object()) << c.product;
        EXPECT_EQ(answer["success"], c.success) << c.product << ": " << answer.dump();
        const Json after = Team();
        const double paid =
            before["Currencies"]["Premium"].get<double>() - after["Currencies"]["Premium"].get<double>();
        EXPECT_EQ(paid, c.premiumPaid - c.premiumGranted) << c.product;
        const double cash =
            after["Currencies"]["Regular"].get<double>() - before["Currencies"]["Regular"].get<double>();
        EXPECT_NEAR(cash, c.cashHours * perHour, 1e-6) << c.product;
        EXPECT_EQ(answer["CurrencyData"]["Currencies"], after["Currencies"]) << c.product;
        if (*c.inventoryId != '\0')
        {
            EXPECT_EQ(after["Inventory"].value(c.inventoryId, 0) -
                          before["Inventory"].value(c.inventoryId, 0),
                      c.inventoryAdded)
                << c.product;
        }
        if (c.success)
        {
            EXPECT_NEAR(answer["Granted"]["Currencies"].value("Regular", 0.0), cash, 1e-6) << c.product;
        }
        else
        {
            EXPECT_EQ(before, after) << c.product << ": a refusal changes nothing";
            EXPECT_FALSE(answer.value("Reason", "").empty()) << c.product;
            EXPECT_GT(m_Host.logs.size(), logs) << c.product << ": a refusal is logged";
        }
    }
    Give("team['Currencies']['Premium'] = 10");
    const Json unaffordable = Purchase("cash_medium");
    EXPECT_EQ(unaffordable["success"], false);
    EXPECT_EQ(Balance("Premium"), 10);
    ExpectNoErrors();
}

TEST_F(StoreRulesTest, TheLevelPicksTheRungOfTheLadderBetweenTheFirstAndTheLast)
{
    Give("team['Currencies']['Premium'] = 1000");
    // ticket_gold_single: 5, 10, 20 by the number of gold tickets held (the item's level).
    const struct
    {
        int held;
        double cost;
    } rungs[] = {{-1, 5}, {0, 5}, {1, 10}, {2, 20}, {7, 20}};
    for (const auto& rung : rungs)
    {
        Give("team['Inventory']['ticket_gold'] = " + std::to_string(rung.held));
        EXPECT_EQ(Receive(Call("GetAssistantLevel", {Str("ticket_gold")})).raw, rung.held);
        const double before = Balance("Premium");
        const Json answer = Purchase("ticket_gold_single");
        EXPECT_EQ(answer["success"], true) << answer.dump();
        EXPECT_EQ(before - Balance("Premium"), rung.cost) << "held " << rung.held;
    }
    ExpectNoErrors();
}

TEST_F(StoreRulesTest, AnotherFeaturesItemTypeIsGrantedByTheRuleItRegistersAndPosterBoxesAreCounted)
{
    Give("team['Currencies']['Premium'] = 100");
    EXPECT_EQ(Purchase("poster_box")["success"], false) << "no rule for \"Gacha\" yet";
    EXPECT_EQ(Balance("Premium"), 100);
    EXPECT_EQ(Receive(Call("IsGachaPosterBox", {Str("box_posters")})).raw, 1);
    EXPECT_EQ(Receive(Call("IsGachaPosterBox", {Str("gems_80")})).raw, 0);
    Run("from features import store\n"
        "@store.grant_rule('Gacha')\n"
        "def _open(team, item_id, item):\n"
        "    team['Opened'] = team.get('Opened', 0) + 1\n"
        "    return {'Type': 'Gacha', 'ItemID': item_id}\n");
    for (double cost : {1.0, 2.0, 2.0})
    {
        const double before = Balance("Premium");
        const Json answer = Purchase("poster_box");
        EXPECT_EQ(answer["success"], true) << answer.dump();
        EXPECT_EQ(answer["Grants"][0]["Type"], "Gacha");
        EXPECT_EQ(before - Balance("Premium"), cost) << "the purchase count picks the rung";
    }
    EXPECT_EQ(Team()["Opened"], 3);
    EXPECT_EQ(Receive(Call("GetGachaPosterBoxPurchaseStat", {Str("box_posters")})).raw, 3);
    ExpectNoErrors();
}

TEST_F(StoreRulesTest, LevelsAndCountsAreReadFromTheTeamDocument)
{
    EXPECT_EQ(Receive(Call("GetCollectibleItemLevel", {Str("poster_a")})).raw, 0);
    Give("team['Collectibles'] = {'poster_a': {'level': 4}, 'poster_b': 2}");
    EXPECT_EQ(Receive(Call("GetCollectibleItemLevel", {Str("poster_a")})).raw, 4);
    EXPECT_EQ(Receive(Call("GetCollectibleItemLevel", {Str("poster_b")})).raw, 2);
    EXPECT_EQ(Receive(Call("GetAssistantLevel", {Str("ticket_silver")})).raw, 1) << "the starting holding";
    const Value manager = Receive(Call("get_catalog_manager"));
    ASSERT_EQ(manager.type, QSDK_PARAM_QSDKOBJECT);
    EXPECT_EQ(Receive(CallMethod(manager.raw, "is_real_money", {Str("gems_small")})).raw, 1);
    EXPECT_EQ(Receive(CallMethod(manager.raw, "get_current_cost", {Str("ticket_gold_single")})).node,
              Json::parse(R"({"Premium": 5})"));
    ExpectNoErrors();
}

TEST_F(StoreRulesTest, TheProductionRateIgnoringBoostsIsWhatTheOwnedStationsEarn)
{
    const Json rate = Receive(Call("GetProductionRateDataIgnoreBoosts")).node;
    EXPECT_NEAR(rate["map"].get<double>(), OwnedStationsEarnings(), 1e-9) << "cash per second";
    EXPECT_NEAR(rate["map_per_hour"].get<double>(), rate["map"].get<double>() * 3600, 1e-6);
    // A second instance of a station earns its share.
    Give("team['Currencies']['Regular'] = 100000");
    const double before = rate["map"].get<double>();
    Receive(Call("CommandPurchaseStation", {Str("MovieTheater")}));
    const Json more = Receive(Call("GetProductionRateDataIgnoreBoosts")).node;
    EXPECT_GT(more["map"].get<double>(), before);
    EXPECT_NEAR(more["map"].get<double>(), OwnedStationsEarnings(), 1e-9);
    ExpectNoErrors();
}

TEST_F(StoreRulesTest, PremiumBuysTheUpgradesCashAtTheLowCashPopupsTwoOffers)
{
    // The first movie theater's seats: next level 200 cash, or 2 premium; "game" ConvertPremiumToRegular
    // has GreatDealMultiplier 3 and DiscountMultiplier 0.8.
    const struct
    {
        const char* name;
        double premium;
        bool greatDeal;
        bool can;
        double cash;
        double paid;
    } cases[] = {
        {"just enough", 10, false, true, 200, 2},
        {"great deal", 10, true, true, 600, 4}, // 2 x 3 x 0.8 = 4.8, shown and paid as 4
        {"just enough, short of premium", 1, false, false, 0, 0},
        {"great deal, short of premium", 3, true, false, 0, 0},
    };
    for (const auto& c : cases)
    {
        Give("team['Currencies']['Premium'] = " + std::to_string(c.premium) +
             "; team['Currencies']['Regular'] = 0");
        const std::vector<QSDK_ParamStore> args = {Str("MovieTheater"), Long(0), Str("Seats"),
                                                   Long(c.greatDeal ? 1 : 0)};
        EXPECT_EQ(Receive(Call("CanConvertPremiumToRegularForStationUpgrade", args)).raw != 0, c.can)
            << c.name;
        const Json answer =
            Receive(Call("CommandConvertPremiumToRegularForStationUpgrade",
                         {Str("MovieTheater"), Long(0), Str("Seats"), Long(c.greatDeal ? 1 : 0)}))
                .node;
        EXPECT_EQ(answer["success"], c.can) << c.name;
        EXPECT_EQ(Balance("Regular"), c.cash) << c.name;
        EXPECT_EQ(Balance("Premium"), c.premium - c.paid) << c.name;
        EXPECT_EQ(answer["CurrencyData"]["Currencies"], Team()["Currencies"]) << c.name;
    }
    // An upgrade without a premium conversion (the theater's screen is paid in premium), and one that
    // is not there, offer nothing.
    Give("team['Currencies']['Premium'] = 100");
    EXPECT_EQ(Receive(Call("CanConvertPremiumToRegularForStationUpgrade",
                           {Str("MovieTheater"), Long(0), Str("Screen"), Long(0)}))
                  .raw,
              0);
    EXPECT_EQ(Receive(Call("CanConvertPremiumToRegularForStationUpgrade",
                           {Str("MovieTheater"), Long(5), Str("Seats"), Long(0)}))
                  .raw,
              0);
    ExpectNoErrors();
}

TEST_F(StoreRulesTest, WithoutAGreatDealMultiplierTheGreatDealIsNotOffered)
{
    Json game = BuiltRoot("game");
    game["ConvertPremiumToRegular"].erase("GreatDealMultiplier");
    std::ofstream(m_Dir / "package" / "tuning" / "game.json", std::ios::trunc) << game.dump();
    Receive(Call("RetrieveTuning"));
    Give("team['Currencies']['Premium'] = 100");
    EXPECT_EQ(Receive(Call("CanConvertPremiumToRegularForStationUpgrade",
                           {Str("MovieTheater"), Long(0), Str("Seats"), Long(1)}))
                  .raw,
              0);
    EXPECT_EQ(Receive(Call("CommandConvertPremiumToRegularForStationUpgrade",
                           {Str("MovieTheater"), Long(0), Str("Seats"), Long(1)}))
                  .node["success"],
              false);
    EXPECT_EQ(Balance("Premium"), 100);
}

} // namespace
} // namespace QSDKTestSupport
