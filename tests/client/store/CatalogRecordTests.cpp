// The catalog's records as the game reads them from tuning "catalog": the cost ladder and which rung
// applies now, real money or not and the tuning price, the store kind, the sale badge, the item's texts,
// banner and contents, product ids in both forms, and tuning that does not fit (each said once, with the
// documented fallback).

#include "support/StoreSession.h"

#include "core/Cost.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "store/CatalogProduct.h"
#include "store/IAPManager.h"
#include "store/ProductID.h"
#include "store/ProductType.h"

#include "Engine/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>

namespace StoreTest
{
namespace
{
// The tuning that the fixture loads. Each product names its "Item" as a key of "Items", and the
// cases below expect these exact ids, amounts and shapes, so a changed record needs its case
// changed too. The five "ladder_" products share the rungs 5, 10 and 20 and differ in the type of
// their item, which decides what picks the rung. Some records are malformed on purpose to bring
// out the fallbacks and their log lines.
const char* kCatalog = R"({
  "Products": {
    "usd_object": {"Active": true, "Type": "Consumable", "Cost": {"USD": 4.99}, "Item": "gems_a"},
    "usd_list": {"Active": true, "Type": "Consumable", "Cost": [{"USD": 4.99}], "Item": "gems_a"},
    "premium_object": {"Active": true, "Type": "NonConsumable", "Cost": {"Premium": 20}, "Item": "gems_a",
                       "CrossOutProductID": "usd_object",
                       "SaleMedallion": {"Header": "SALE_POPULAR", "Color": [255, 0, 0]}},
    "mixed": {"Active": true, "Type": "subscription", "Cost": {"USD": 4.99, "Premium": 10}, "Item": "gems_a"},
    "monthly": {"Active": true, "Type": "Subscription", "Cost": {"USD": 1.99}, "Item": "gems_a"},
    "ladder_inventory": {"Active": true, "Cost": [{"Premium": 5}, {"Premium": 10}, {"Premium": 20}], "Item": "assistant"},
    "ladder_collectible": {"Active": true, "Cost": [{"Premium": 5}, {"Premium": 10}, {"Premium": 20}], "Item": "ufo"},
    "ladder_poster": {"Active": true, "Cost": [{"Premium": 5}, {"Premium": 10}, {"Premium": 20}], "Item": "poster_box"},
    "ladder_gacha": {"Active": true, "Cost": [{"Premium": 5}, {"Premium": 10}, {"Premium": 20}], "Item": "plain_box"},
    "ladder_bundle": {"Active": true, "Cost": [{"Premium": 5}, {"Premium": 10}, {"Premium": 20}], "Item": "bundle"},
    "no_cost": {"Active": true, "Item": "gems_a"},
    "number_cost": {"Active": true, "Cost": 5, "Item": "gems_a"},
    "text_amount": {"Active": true, "Cost": {"Premium": "lots"}, "Item": "gems_a"},
    "banner_three": {"Active": true, "Cost": {"Premium": 1}, "Item": "banner_three"},
    "override": {"Active": true, "Cost": {"Premium": 1}, "Item": "override"},
    "override_without_name": {"Active": true, "Cost": {"Premium": 1}, "Item": "override_without_name"},
    "odd_items": {"Active": true, "Cost": {"Premium": 1}, "Item": "odd_items"}
  },
  "Items": {
    "gems_a": {"Type": "Currency", "Name": "gems_80_NAME", "Description": "gems_80_DESC", "Items": {"Premium": 80, "Regular": 5}},
    "assistant": {"Type": "Inventory", "Name": "A", "Description": "A", "Items": {"assistant": 1}},
    "ufo": {"Type": "Collectible", "Name": "U", "Description": "U"},
    "poster_box": {"Type": "Gacha", "Name": "P", "Description": "P", "IsPoster": true},
    "plain_box": {"Type": "Gacha", "Name": "G", "Description": "G"},
    "bundle": {"Type": "BUNDLE", "Name": "bundle_starter_NAME", "Description": "B", "Items": ["gems_a", "ufo"],
               "BannerColor": [255, 0, 0, 51], "BannerTextID": ["ADPASS_TOKEN_PURCHASE_CONFIRM_DESC", "9"]},
    "banner_three": {"Type": "Currency", "Name": "N", "Description": "D", "BannerColor": [255, 0, 0]},
    "override": {"Type": "Currency", "Name": "N", "Description": "D", "OverrideEventTuningIds": ["Map_001"],
                 "OverrideName": "N_MAP"},
    "override_without_name": {"Type": "Currency", "Name": "N", "Description": "D",
                              "OverrideEventTuningIds": ["Map_001"], "OverrideDesciption": "D_MAP"},
    "odd_items": {"Type": "Currency", "Name": "N", "Description": "D", "Items": 12}
  }
})";

// Base of the table-driven cases and of the single tests further down, so both read the same
// kCatalog records.
class CatalogRecordTest : public StoreSession
{
protected:
    // Hands kCatalog over under the root name "catalog", the name the catalog's own log messages
    // use for it.
    Options GetStoreOptions() const override
    {
        Options options;
        options.Tuning = {{"catalog", kCatalog}};
        return options;
    }
    static std::shared_ptr<CatalogProduct> Product(const std::string& id)
    {
        return Catalog::GetProduct(ProductID(id));
    }
    static double Premium(const Cost& cost) { return cost.GetValue("Premium"); }
};

// One row of the table, run as one test: the Team statements are applied first, then Check reads
// the records and holds the expectations.
struct RecordCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters GoogleTest accepts there, which rules out spaces and punctuation.
    const char* Name;
    // Team document statements before the record is read (the level or count that picks a rung).
    const char* Team;
    // Receives the running test so that a row can count log lines with CountLog; rows that have no
    // use for it leave the parameter unnamed.
    std::function<void(CatalogRecordTest&)> Check;
};

// GoogleTest makes a new fixture object for each row, so a row must set up what it needs itself
// and must not build on an earlier one.
const RecordCase kRecordCases[] = {
    {"CostAsAnObjectHoldingUSDIsRealMoneyAtItsPrice", "",
     [](CatalogRecordTest&)
     {
         auto p = Catalog::GetProduct(ProductID("usd_object"));
         EXPECT_TRUE(p->IsIAP());
         EXPECT_DOUBLE_EQ(p->USDPrice(), 4.99);
         // A cost written as a plain object counts as a ladder with a single rung.
         EXPECT_EQ(p->Costs().size(), 1u);
         EXPECT_TRUE(p->CanAfford()) << "the store decides";
     }},
    {"CostAsAListOfOneUSDIsRealMoneyAtTheDefaultPrice", "",
     [](CatalogRecordTest&)
     {
         auto p = Catalog::GetProduct(ProductID("usd_list"));
         EXPECT_TRUE(p->IsIAP());
         // The expected price is the class's default constant, not the 4.99 written inside the
         // list: the tuning price is taken from the object form, as "usd_object" shows.
         EXPECT_DOUBLE_EQ(p->USDPrice(), CatalogProduct::DEFAULT_USD_PRICE);
         EXPECT_FALSE(IAPManager::Instance()->HasProduct(ProductID("usd_list")))
             << "only {\"USD\": price} is offered";
     }},
    {"ACostInGameCurrencyShowsItsTextAndIsNotOfferedToTheStore", "",
     [](CatalogRecordTest&)
     {
         auto p = Catalog::GetProduct(ProductID("premium_object"));
         EXPECT_FALSE(p->IsIAP());
         // The check looks for the digits alone, so the text around the amount can change without
         // breaking this case.
         EXPECT_NE(p->ToString().find("20"), std::string::npos) << p->ToString();
         EXPECT_EQ(p->ProductType(), ProductType::NonConsumable);
         // The cross-out lookup has to give the same record that GetProduct returns for the id in
         // "CrossOutProductID", not a second one built from the same tuning.
         EXPECT_EQ(Catalog::GetCrossOutProduct(ProductID("premium_object")),
                   Catalog::GetProduct(ProductID("usd_object")));
         EXPECT_EQ(p->SaleHeader(), "SALE_POPULAR");
         // "SaleMedallion" has no entry for a sub-header here, and the missing text reads as an
         // empty string.
         EXPECT_EQ(p->SaleSubHeader(), "");
         // The medallion colour keeps the 0 to 255 scale of the tuning, unlike an item's banner
         // colour, which is scaled to 0 to 1.
         EXPECT_FLOAT_EQ(p->SaleMedallionColor().x, 255.0f);
         EXPECT_FALSE(IAPManager::Instance()->HasProduct(ProductID("premium_object")));
     }},
    {"USDWithPremiumIsRealMoneyButNotOfferedAndATypeInOtherLettersIsConsumable", "",
     [](CatalogRecordTest&)
     {
         auto p = Catalog::GetProduct(ProductID("mixed"));
         EXPECT_TRUE(p->IsIAP());
         EXPECT_EQ(p->ProductType(), ProductType::Consumable) << "\"subscription\" is not \"Subscription\"";
         // A cost that pairs USD with a second currency is kept from the store, although IsIAP is
         // true for it. "monthly", whose cost is USD alone, is the contrast that is offered.
         EXPECT_FALSE(IAPManager::Instance()->HasProduct(ProductID("mixed")));
         EXPECT_EQ(Catalog::GetProduct(ProductID("monthly"))->ProductType(), ProductType::Subscription);
         EXPECT_TRUE(IAPManager::Instance()->HasProduct(ProductID("monthly")));
     }},
    {"AnAssistantsLevelPicksTheRungAndPastTheTopTheLastRepeats",
     "team.setdefault('Inventory', {})['assistant'] = 7",
     [](CatalogRecordTest&)
     {
         // The level is a zero-based index into the ladder. Level 7 lies past the last index, 2,
         // so the last rung applies and the price is 20.
         EXPECT_DOUBLE_EQ(
             Catalog::GetProduct(ProductID("ladder_inventory"))->CurrentCost().GetValue("Premium"), 20.0);
     }},
    {"AnAssistantNotHeldTakesTheFirstRung", "",
     [](CatalogRecordTest&)
     {
         // With no "assistant" entry in the team document the level counts as 0, which is the rung
         // of 5.
         EXPECT_DOUBLE_EQ(
             Catalog::GetProduct(ProductID("ladder_inventory"))->CurrentCost().GetValue("Premium"), 5.0);
     }},
    {"ACollectiblesLevelPicksTheRung",
     "team.setdefault('Collectibles', {})['ufo'] = {'level': 1}",
     [](CatalogRecordTest&)
     {
         // Level 1 is the second rung, 10, because counting starts at 0. The level is read from
         // the "level" field of the collectible's entry, whereas an inventory item's entry is the
         // plain number.
         EXPECT_DOUBLE_EQ(
             Catalog::GetProduct(ProductID("ladder_collectible"))->CurrentCost().GetValue("Premium"), 10.0);
     }},
    {"ANegativeLevelTakesTheFirstRung",
     "team.setdefault('Collectibles', {})['ufo'] = {'level': -3}",
     [](CatalogRecordTest&)
     {
         // An index of -3 is raised to 0 instead of reaching in front of the ladder, so the price
         // is 5.
         EXPECT_DOUBLE_EQ(
             Catalog::GetProduct(ProductID("ladder_collectible"))->CurrentCost().GetValue("Premium"), 5.0);
     }},
    {"APosterBoxsPurchasesPickTheRung",
     "team.setdefault('Store', {}).setdefault('PosterBoxPurchases', {})['poster_box'] = 2",
     [](CatalogRecordTest&)
     {
         // Two earlier purchases give index 2 and so the third rung, 20. The count is stored under
         // the item's id, "poster_box", not under the product's id.
         EXPECT_DOUBLE_EQ(Catalog::GetProduct(ProductID("ladder_poster"))->CurrentCost().GetValue("Premium"),
                          20.0);
     }},
    {"AGachaThatIsNoPosterBoxAndAnyOtherTypeTakeTheFirstRung",
     "team.setdefault('Store', {}).setdefault('PosterBoxPurchases', {})['plain_box'] = 2",
     [](CatalogRecordTest&)
     {
         // "plain_box" has the same count of 2 as the poster box above but lacks "IsPoster", so
         // the count is ignored and the price stays at 5.
         EXPECT_DOUBLE_EQ(Catalog::GetProduct(ProductID("ladder_gacha"))->CurrentCost().GetValue("Premium"),
                          5.0);
         EXPECT_DOUBLE_EQ(Catalog::GetProduct(ProductID("ladder_bundle"))->CurrentCost().GetValue("Premium"),
                          5.0);
     }},
    {"ABundlesListBannerAndBannerTextAreRead", "",
     [](CatalogRecordTest&)
     {
         auto item = Catalog::GetItem("bundle");
         EXPECT_EQ(item->Items(), (std::vector<std::string>{"gems_a", "ufo"}));
         // A list fills Items() and leaves Amounts() empty; an object of amounts, as in "gems_a",
         // does the reverse.
         EXPECT_TRUE(item->Amounts().empty());
         // Banner channels are divided by 255: red 255 becomes 1.0 and alpha 51 becomes 0.2.
         EXPECT_FLOAT_EQ(item->BannerColor().r, 1.0f);
         EXPECT_FLOAT_EQ(item->BannerColor().a, 0.2f);
         // The first entry of "BannerTextID" is the id of a localized text, and the "9" after it
         // fills that text's placeholder.
         EXPECT_EQ(item->BannerText(), "Buy this for 9?") << "the format text with its argument";
         EXPECT_EQ(item->Type(), "BUNDLE") << "types are read as written";
     }},
    {"APacksAmountsKeepTheirOrderAndItsListIsEmpty", "",
     [](CatalogRecordTest&)
     {
         auto item = Catalog::GetItem("gems_a");
         EXPECT_TRUE(item->Items().empty()) << "an object of amounts is no list (and does not throw)";
         // Amount() answers with the first entry as written, Premium 80; the other currencies of a
         // pack have to be asked for by name through AmountOf.
         EXPECT_EQ(item->Amount(), 80);
         EXPECT_EQ(item->AmountOf("Regular"), 5);
         // The record has no icon entry, so the item's own id stands in for it.
         EXPECT_EQ(item->Icon(), "gems_a");
         // The product record has no name either: the text comes from its item, through the text
         // id "gems_80_NAME".
         EXPECT_EQ(Catalog::GetProduct(ProductID("usd_object"))->Name(), "Handful of Gems");
     }},
    {"ABannerColourOfThreeNumbersIsOpaqueBlackSaidOnce", "",
     [](CatalogRecordTest& t)
     {
         auto item = Catalog::GetItem("banner_three");
         // Asked for a second time on purpose: the count of 1 below then shows that a repeated
         // lookup does not log the message again.
         Catalog::GetItem("banner_three");
         EXPECT_FLOAT_EQ(item->BannerColor().r, 0.0f);
         EXPECT_FLOAT_EQ(item->BannerColor().a, 1.0f);
         EXPECT_EQ(
             t.CountLog("Catalog item \"banner_three\": \"BannerColor\" is [255,0,0], not four numbers; "
                        "opaque black is used"),
             1);
     }},
    {"TheCurrentMapsOverrideIdsReplaceOnlyWhatTheyName", "",
     [](CatalogRecordTest&)
     {
         // "N_MAP" appears because the session's current map is among the
         // "OverrideEventTuningIds". This record overrides the name alone, so its description
         // stays "D"; the next record is the mirror image.
         EXPECT_EQ(Catalog::GetItem("override")->NameID(), "N_MAP");
         EXPECT_EQ(Catalog::GetItem("override")->DescriptionID(), "D");
         EXPECT_EQ(Catalog::GetItem("override_without_name")->NameID(), "N");
         // The override is read from the key exactly as kCatalog spells it, so tuning has to use
         // the same spelling.
         EXPECT_EQ(Catalog::GetItem("override_without_name")->DescriptionID(), "D_MAP");
     }},
    {"ItemsThatAreNeitherAListNorAmountsHoldNothingSaidOnce", "",
     [](CatalogRecordTest& t)
     {
         // Both accessors are tried on the bad value, each through its own lookup, and the message
         // must still appear just once.
         EXPECT_TRUE(Catalog::GetItem("odd_items")->Items().empty());
         EXPECT_TRUE(Catalog::GetItem("odd_items")->Amounts().empty());
         EXPECT_EQ(
             t.CountLog("Catalog item \"odd_items\": \"Items\" is 12, neither a list nor amounts; the item "
                        "holds nothing"),
             1);
     }},
    {"ACostMissingOfTheWrongShapeOrWithATextAmountIsEmptyAndNeverAffordable", "",
     [](CatalogRecordTest& t)
     {
         for (const char* id : {"no_cost", "number_cost", "text_amount"})
         {
             SCOPED_TRACE(id);
             auto p = Catalog::GetProduct(ProductID(id));
             // An unusable cost still leaves one rung, an empty one, so CurrentCost has something
             // to return. A failed ASSERT leaves the whole lambda, and the remaining ids and log
             // checks are then skipped.
             ASSERT_EQ(p->Costs().size(), 1u);
             EXPECT_TRUE(p->CurrentCost().GetCosts().empty());
             // An empty cost does not mean free: broken tuning must not give a product away.
             EXPECT_FALSE(p->CanAfford());
         }
         EXPECT_EQ(t.CountLog("Catalog product \"no_cost\" has no \"Cost\"; the cost is empty"), 1);
         EXPECT_EQ(t.CountLog("Catalog product \"number_cost\": \"Cost\" is 5, neither an object nor a list; "
                              "the cost is empty"),
                   1);
         EXPECT_EQ(
             t.CountLog("Catalog product \"text_amount\": the amount of \"Premium\" in \"Cost\" is \"lots\", "
                        "not a number; the cost is empty"),
             1);
     }},
    {"AnUnknownIdIsBuiltFromNothingKeptAndSaidOnce", "",
     [](CatalogRecordTest& t)
     {
         auto first = Catalog::GetProduct(ProductID("no_such_product"));
         EXPECT_EQ(Catalog::GetProduct(ProductID("no_such_product")), first) << "kept";
         // The placeholder record is inactive, and that is what makes the purchase further down
         // stop.
         EXPECT_FALSE(first->Active());
         EXPECT_EQ(
             t.CountLog("Catalog product \"no_such_product\" is not in tuning \"catalog\".\"Products\"; it "
                        "cannot be bought"),
             1);
         bool called = false;
         Catalog::Purchase(ProductID("no_such_product"),
                           [&called](bool, const QSDK::JSONNode&) { called = true; });
         // Purchase of an inactive product logs and returns without calling back, so a caller must
         // not rely on the callback to end a waiting state.
         EXPECT_FALSE(called);
         EXPECT_EQ(t.CountLog("Cannot purchase product, not active: no_such_product"), 1);
     }},
    {"AProductIdIsTheSameFromTheBareAndTheFullStoreId", "",
     [](CatalogRecordTest&)
     {
         const ProductID bare("usd_object");
         const ProductID full(ProductID::PRODUCT_CODE() + "usd_object");
         EXPECT_EQ(bare, full);
         EXPECT_EQ(full.Bare(), "usd_object");
         EXPECT_EQ(bare.ID(), "com.marquee.client.usd_object");
         // A comparison with plain text accepts the bare and the full form. The two negative
         // checks below show that the whole id has to match: one letter more, or another product
         // under the same prefix, is not equal.
         EXPECT_TRUE(bare == std::string_view("usd_object"));
         EXPECT_TRUE(bare == std::string_view("com.marquee.client.usd_object"));
         EXPECT_FALSE(bare == std::string_view("usd_objects"));
         EXPECT_FALSE(bare == std::string_view("com.marquee.client.usd_list"));
         // Both forms lead to one cached record, so a product is not built twice when the store
         // reports it by its full id.
         EXPECT_EQ(Catalog::GetProduct(full), Catalog::GetProduct(bare));
     }},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Adds the table row as a parameter to the fixture; the tests that need no row use
// CatalogRecordTest directly.
class CatalogRecordCaseTest : public CatalogRecordTest, public ::testing::WithParamInterface<RecordCase>
{
};

TEST_P(CatalogRecordCaseTest, TheRecordReadsAsTheCatalogDescribesIt)
{
    const RecordCase& c = GetParam();
    // An empty string means that the row leaves the team document as the session made it. The
    // statements must run before Check, because the rung is picked from the document's state at
    // that time.
    if (*c.Team != '\0')
        RunCommand(c.Team);
    c.Check(*this);
}

// Names each test after its row instead of its index, so a row can be moved without changing its
// test's name or a filter that selects it.
INSTANTIATE_TEST_SUITE_P(Records, CatalogRecordCaseTest, ::testing::ValuesIn(kRecordCases),
                         [](const ::testing::TestParamInfo<RecordCase>& param)
                         { return std::string(param.param.Name); });

TEST_F(CatalogRecordTest, AProductBoughtWithGameCurrencyAnswersTheScriptAndAFailedScriptIsAFailure)
{
    RunCommand("team['Currencies']['Premium'] = 50");
    bool success = false;
    std::string answer;
    // The callback writes to locals by reference and the results are read on the next lines with
    // no frame run between, so Purchase has to answer before it returns.
    Catalog::Purchase(ProductID("premium_object"),
                      [&](bool ok, const QSDK::JSONNode& node)
                      {
                          success = ok;
                          answer = node != nullptr ? node.WriteJson(false) : "null";
                      });
    EXPECT_TRUE(success) << answer;
    // The price of 20 is taken and the item "gems_a" grants 80 of the same currency: 50 - 20 + 80
    // = 110.
    EXPECT_DOUBLE_EQ(Balance("Premium"), 50 - 20 + 80);

    // The script's command raises: there is no answer, and no success.
    RunScript("@qsdk.command\ndef CommandPurchaseProduct(product_id):\n    raise RuntimeError('broken')\n");
    // Set to true first, so that the false expected below can only come from the callback: a
    // raising script must still be answered, with a failure.
    success = true;
    Catalog::Purchase(ProductID("premium_object"), [&](bool ok, const QSDK::JSONNode&) { success = ok; });
    EXPECT_FALSE(success);
    EXPECT_EQ(CountLog("CommandPurchaseProduct of premium_object gave no answer; the purchase failed"), 1);
}

TEST_F(CatalogRecordTest, ARealMoneyPriceIsTheStoresWhileItIsUpAndTheTuningsWhileItIsNot)
{
    // The store's price is a ready-made text in its own format and is shown unchanged.
    Services::Billing::SetPrice("com.marquee.client.usd_object", "4,99 €");
    EXPECT_EQ(Catalog::GetProduct(ProductID("usd_object"))->ToString(), "4,99 €");
    // With the store down, the same product falls back to the 4.99 of its tuning, formatted as
    // dollars, and the log says so.
    IAPManager::Instance()->SimulateOffline();
    EXPECT_EQ(Catalog::GetProduct(ProductID("usd_object"))->ToString(), "$4.99 USD");
    EXPECT_EQ(CountLog("IAP Manager not initialized, default to tuning price: usd_object $4.99 USD"), 1);
}

// An inventory catalog item lasts as long as the inventory item of its own id; a pack that grants other
// inventory items has no duration of its own and is read without an error.
TEST_F(CatalogRecordTest, AnInventoryItemLastsAsItsOwnInventoryEntryAndAPackOfOtherItemsReadsQuietly)
{
    struct Case
    {
        const char* ItemID;
        const char* Record;
        std::int64_t Duration;
    };
    // The first item's id has an inventory entry, which supplies the 3600. The second grants
    // "ticket_silver" under a different id of its own, so no entry matches it and its duration is
    // 0.
    for (const Case& c : std::initializer_list<Case>{
             {"boost_double_earnings", R"({"Type": "Inventory", "Name": "N", "Items": {"boost_double_earnings": 1}})",
              3600},
             {"tickets_silver_3", R"({"Type": "Inventory", "Name": "N", "Items": {"ticket_silver": 3}})", 0}})
    {
        // Created before the item, so that errors logged while the item is being built are counted
        // too, and anew for each case, so that one case's errors do not count against the next.
        Engine::LogCapture log;
        // Built straight from the record's text without the catalog, so these two items need no
        // entry in kCatalog.
        const CatalogItem item(c.ItemID, QSDK::JSONNode::ParseJSON(c.Record));
        EXPECT_EQ(item.Duration(), c.Duration) << c.ItemID;
        EXPECT_EQ(log.CountErrors(), 0u) << c.ItemID;
    }
}
} // namespace
} // namespace StoreTest
