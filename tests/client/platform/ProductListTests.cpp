// The transaction lines that receiving a catalog item gives, for every item type, and what a failing
// or unknown item does.

#include "support/ReportedGame.h"

#include "platform/AnalyticsManager.h"

#include <gtest/gtest.h>

namespace
{
using MarqueeTest::ReportedGame;

// Runs AnalyticsManager::BuildProductList over a small catalog and compares the lines, written out
// as text, with what each item should report. The game is started on replaced currencies, catalog
// and collectibles, and a script supplies the collectible types and boost counts, so the expected
// balances follow from these fixtures. Nothing is granted by building the list: currency balances
// stay at the starting amounts while the deltas describe the items. One list is passed along for
// all ids of a case, which is how equal lines come to be added together.
constexpr const char* CURRENCIES =
    R"({"Types": ["Regular", "Premium", "Franchise", "BoostToken", "ManagerToken", "AdPassToken"],
    "Starting": {"Regular": 4000, "Premium": 90, "Franchise": 0, "BoostToken": 0, "ManagerToken": 0, "AdPassToken": 7},
    "StartingItems": {"ticket_gold": 3}})";

// The lines name what an item contains, not its catalog key: "boost_x2" reports "profit_x2" and
// "box_gold" reports "gacha_gold". Two entries are there to go wrong: "mystery" has a type the
// builder does not handle, and "broken_pack" has a text where an amount belongs.
constexpr const char* CATALOG = R"({"Products": {}, "Items": {
    "gems_100": {"Type": "Currency", "Items": {"Premium": 100}},
    "gems_50": {"Type": "Currency", "Items": {"Premium": 50}},
    "cash_and_gems": {"Type": "Currency", "Items": {"Regular": 1000, "Premium": 5}},
    "gem_bundle": {"Type": "Bundle", "Items": ["gems_100", "gems_50"]},
    "empty_bundle": {"Type": "Bundle"},
    "poster_owl": {"Type": "Collectible", "ItemID": "poster_owl"},
    "poster_pair": {"Type": "Bundle", "Items": ["poster_owl", "poster_owl"]},
    "gu_speed": {"Type": "Collectible", "ItemID": "gu_speed"},
    "box_gold": {"Type": "Gacha", "Items": ["gacha_gold"]},
    "two_boxes": {"Type": "Bundle", "Items": ["box_gold", "box_gold"]},
    "golddrop_week": {"Type": "GoldDrop", "ItemID": "golddrop_week"},
    "tickets": {"Type": "Inventory", "Items": {"ticket_gold": 2}},
    "boost_x2": {"Type": "Boost", "ItemID": "profit_x2"},
    "two_boosts": {"Type": "Bundle", "Items": ["boost_x2", "boost_x2"]},
    "managers_pack": {"Type": "Manager", "Items": ["nobody_here", "nobody_either"]},
    "station_bar": {"Type": "Station", "ItemID": "Nowhere"},
    "mystery": {"Type": "Hat", "ItemID": "mystery"},
    "broken_pack": {"Type": "Currency", "Items": {"Premium": "lots"}},
    "three_with_broken": {"Type": "Bundle", "Items": ["gems_100", "broken_pack", "poster_owl"]}
}})";

// The value "Speed" returns in lower case as part of the line's type, global_upgrade_speed.
constexpr const char* COLLECTIBLES = R"({"global_upgrades": {"Items": {"gu_speed": {"catagory": "Speed"}}}})";

// The collectibles and boost features' answers, as their scripts will give them, from fixture
// entries of the team document.
constexpr const char* FIXTURE_SCRIPT = R"(
import qsdk

@qsdk.function
def GetCollectibleType(collectible_id):
    return "global_upgrades" if collectible_id.startswith("gu_") else "posters"

@qsdk.function
def GetTeamDocBoostData():
    return {"InvBoosts": {"profit_x2": {"Count": 4}}, "ActiveBoosts": []}
)";

// Writes a line as "[Type/Name delta balance]" and keeps the list's order, so a comparison also
// catches lines that are swapped or wrongly merged.
std::string Lines(const std::vector<AnalyticsManager::TransactionData>& lines)
{
    std::string text;
    for (const AnalyticsManager::TransactionData& line : lines)
        text += (text.empty() ? "" : " ") + std::string("[") + line.Type + "/" + line.Name + " " +
                std::to_string(line.Delta) + " " + std::to_string(line.Balance) + "]";
    return text;
}

class ProductListTest : public ::testing::Test
{
protected:
    // The script is run after the game has started, since it adds its functions to the running
    // script library. Its count of 4 for "profit_x2" becomes the balance of the boost lines.
    void SetUp() override
    {
        m_Game = std::make_unique<ReportedGame>(
            ReportedGame::Mode::Ready,
            std::map<std::string, std::string>{{"currencies.json", CURRENCIES},
                                               {"catalog.json", CATALOG},
                                               {"collectibles.json", COLLECTIBLES}});
        MarqueeTest::BootTestSession::RunScript(FIXTURE_SCRIPT);
    }

    // All ids write into the same list. Building each id into a list of its own would hide whether
    // repeated items are merged.
    static std::string Build(const std::vector<std::string>& itemIds)
    {
        std::vector<AnalyticsManager::TransactionData> lines;
        for (const std::string& id : itemIds)
            AnalyticsManager::BuildProductList(lines, id);
        return Lines(lines);
    }

    std::unique_ptr<ReportedGame> m_Game;
};

TEST_F(ProductListTest, EveryItemTypeGivesItsLines)
{
    // Currency lines with the same name add up in the place of the first: 100 and then 5 give
    // Premium 105 ahead of Regular, with the balance still 90. Two "tickets" items give 2 + 2 = 4
    // against the 3 owned at the start. The balance of a repeated poster or gacha grows with its
    // delta, to 2, whereas a repeated station keeps the balance 1. GoldDrop lines are not merged
    // at all.
    const struct
    {
        std::vector<std::string> Items;
        std::string Lines;
    } cases[] = {
        {{"gems_100"}, "[Currency/Premium 100 90]"},
        {{"cash_and_gems"}, "[Currency/Regular 1000 4000] [Currency/Premium 5 90]"},
        {{"gem_bundle"}, "[Currency/Premium 150 90]"},
        {{"gems_100", "cash_and_gems"}, "[Currency/Premium 105 90] [Currency/Regular 1000 4000]"},
        {{"empty_bundle"}, ""},
        {{"poster_owl"}, "[poster/poster_owl 1 1]"},
        {{"poster_pair"}, "[poster/poster_owl 2 2]"},
        {{"gu_speed"}, "[global_upgrade_speed/gu_speed 1 1]"},
        {{"two_boxes"}, "[Gacha/gacha_gold 2 2]"},
        {{"golddrop_week", "golddrop_week"}, "[GoldDrop/golddrop_week 1 1] [GoldDrop/golddrop_week 1 1]"},
        {{"tickets", "tickets"}, "[Inventory/ticket_gold 4 3]"},
        {{"two_boosts"}, "[Boost/profit_x2 2 4]"},
        {{"managers_pack"}, "[Manager/nobody_here 1 1] [Manager/nobody_either 1 1]"},
        {{"station_bar", "station_bar"}, "[Station/Nowhere 2 1]"},
    };
    for (const auto& c : cases)
    {
        // The first id labels the row in a failure, so a row needs at least one id.
        SCOPED_TRACE(c.Items.front());
        EXPECT_EQ(Build(c.Items), c.Lines);
    }
}

// A type the builder does not know adds nothing and says so once.
TEST_F(ProductListTest, AnUnknownTypeAddsNothingWithOneLine)
{
    EXPECT_EQ(Build({"gems_50", "mystery"}), "[Currency/Premium 50 90]");
    EXPECT_EQ(
        m_Game->Session().CountLog("catalog item \"mystery\" of type \"Hat\" gives no transaction lines"), 1);
}

// A failing item is reported to the backend once; the lines of the items around it stay.
TEST_F(ProductListTest, AFailingItemInABundleKeepsTheOthersAndWarnsOnce)
{
    // Counted beforehand because the start of the game may have left warnings of its own; only the
    // increase belongs to this test.
    const int warningsBefore =
        MarqueeTest::BootTestSession::CountInRecords("commands", "CommandStrataWarning");
    // The broken item stands between two good ones, so this shows both that the line built before
    // the failure is kept and that the bundle carries on after it.
    EXPECT_EQ(Build({"three_with_broken"}), "[Currency/Premium 100 90] [poster/poster_owl 1 1]");
    EXPECT_EQ(MarqueeTest::BootTestSession::CountInRecords("commands", "CommandStrataWarning"),
              warningsBefore + 1);
    // Ties the new warning to the builder by the method name written in the record, in exactly
    // this spelling.
    EXPECT_EQ(MarqueeTest::BootTestSession::CountInRecords("commands", "AnaliticsManager::BuildProductList"),
              1);
}
} // namespace
