// The reports of purchases, offers and the store, with the hosted service ready, not ready and
// without the sink.

#include "support/ReportedGame.h"

#include "core/Cost.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Application.h"

#include <gtest/gtest.h>

namespace
{
using MarqueeTest::ReportedGame;

// The starting amounts are the balances the expected rows quote: 4000 for Regular and 90 for
// Premium. A reported transaction gives the delta first and the balance second, so "100 90" is a
// delta of 100 beside a balance that is still 90. Changing an amount here means changing those
// rows too.
constexpr const char* CURRENCIES =
    R"({"Types": ["Regular", "Premium", "Franchise", "BoostToken", "ManagerToken", "AdPassToken"],
    "Starting": {"Regular": 4000, "Premium": 90, "Franchise": 0, "BoostToken": 0, "ManagerToken": 0, "AdPassToken": 7},
    "StartingItems": {}})";

// Costs in USD come out in the events in hundredths: 2.5 becomes 250, 5 becomes 500 and 10 becomes
// 1000. The premium offer has a list of two costs, 40 and 60, and its row expects the first. Each
// product names its item by key, and that item's Type and contents supply the transaction, such as
// Currency/Premium 100 for gem_pack.
constexpr const char* CATALOG = R"({"Products": {
    "gem_pack": {"Active": true, "Item": "gems_100", "Cost": {"USD": 2.5}},
    "gem_offer_premium": {"Active": true, "Item": "gems_50", "Cost": [{"Premium": 40}, {"Premium": 60}]},
    "piggy_gold": {"Active": true, "Item": "bank_gold", "Cost": {"USD": 5}},
    "dropcard": {"Active": true, "Item": "golddrop_week", "Cost": {"USD": 10}, "Duration": 7}
  }, "Items": {
    "gems_100": {"Type": "Currency", "Items": {"Premium": 100}},
    "gems_50": {"Type": "Currency", "Items": {"Premium": 50}},
    "bank_gold": {"Type": "Bank", "ItemID": "bank_gold"},
    "golddrop_week": {"Type": "GoldDrop", "ItemID": "golddrop_week"}
}})";

// The nested trigger lists are flattened to text in the event: starter_pack gives "[[ one two][
// three]][[ four]]", with a space before each word. The empty list of the plain offer is reported
// as "time" instead.
constexpr const char* SALES_OFFERS = R"({"Offers": {
    "starter_pack": {"ProductID": "gem_pack", "TriggerLogic": [[["one", "two"], ["three"]], [["four"]]]},
    "plain": {"ProductID": "gem_pack", "TriggerLogic": []}
}})";

// Purchases are reported under the application's identifier, a dot and the bare product key.
// Building the name at run time keeps the rows free of a fixed identifier. The offer events use
// bare keys, so their rows do not go through here.
std::string StoreId(const std::string& bare)
{
    return Engine::Application::GetIdentifier() + "." + bare;
}

// The order is increment, current, maximum. The purchase row reads it back as piggy_increment=15,
// piggy_current=240 and piggy_max=1000, and as 240/1000 15 in the progression part.
QSDK::JSONNode Piggy()
{
    return QSDK::JSONNode::ParseJSON("[15, 240, 1000]");
}

// Each row has a name, the call to make, and three lists of expected lines: the native events, the
// hosted service's events and the log. One game serves the whole table and the quoted balances
// stay at their starting amounts, so a row whose call changed a balance would upset the others.
std::vector<ReportedGame::Golden> Rows()
{
    // These names go into the expected text alone. The calls pass bare keys such as "gem_pack", so
    // a match also proves that the identifier was added on the way.
    const std::string gemPack = StoreId("gem_pack");
    const std::string dropCard = StoreId("dropcard");
    const std::string piggy = StoreId("piggy_gold");
    // An argument of -1 leaves no parameter in the expected lines, as the currency pack shows
    // beside the drop card. In the piggy bank row, amount is the USD 5 price and
    // piggy_bank_balance the argument; both happen to be 500. Names are composed too: reward list
    // "week_1" with index 2 gives "week_12", and day 1234 is grouped as "day-1,234" in the event
    // name but stays plain in its parameter.
    return {
        {"IAPPurchased, a currency pack",
         [] { AnalyticsManager::IAPPurchased("gem_pack", -1, -1, -1, -1, false, false); },
         {"sink purchase_iap(" + gemPack + ") [T Currency/Premium 100 90] {\"amount\":250,\"sku\":\"" +
          gemPack + "\"}"},
         {"iap_purchased name=\"" + gemPack + "\" price=250"},
         {"!!!! Analytic Event- PurchaseIAP " + gemPack +
          "Duration: 0 cost 250 rewards  type Currency name Premium delta 100 balance 90"}},
        {"IAPPurchased, the piggy bank with 500 in it",
         [] { AnalyticsManager::IAPPurchased("piggy_gold", 500, -1, -1, -1, false, false); },
         {"sink purchase_iap(" + piggy +
          ") piggy_bank_balance=500 [T Bank/ 500 0] {\"amount\":500,\"sku\":\"" + piggy + "\"}"},
         {"iap_purchased name=\"" + piggy + "\" price=500"},
         {"!!!! Analytic Event- PurchaseIAP " + piggy +
          "Duration: 0 cost 500 rewards  type Bank name  delta 500 balance 0 piggy_currency_amount 500"}},
        {"IAPPurchased, a drop card",
         [] { AnalyticsManager::IAPPurchased("dropcard", -1, 200, 50, 7, true, false); },
         {"sink purchase_iap(" + dropCard +
          ") repurchase_bonus=200 daily_premium_grant=50 daily_premium_count=7 "
          "previous_drop_card_active=\"true\""
          " premium_collection_requirement=\"interrupted\" [T GoldDrop/golddrop_week 1 1] "
          "{\"amount\":1000,\"sku\":\"" +
          dropCard + "\"}"},
         {"iap_purchased name=\"" + dropCard +
          "\" price=1000 duration=7 repurchase_bonus=200 daily_premium_grant=50 daily_premium_count=7"
          " previous_drop_card_active=\"true\" premium_collection_requirement=\"interrupted\""},
         {"!!!! Analytic Event- PurchaseIAP Drop Card " + dropCard +
          " Duration: 7 cost 1000 with instantReward 200 and intervalReward 50"}},
        {"OnShowMoreCashScreen",
         [] { AnalyticsManager::OnShowMoreCashScreen(5000, 10, 20000, 30); },
         {"ui_view(get_cash) low_offer_cash=5000 low_offer_price=10 high_offer_cash=20000 "
          "high_offer_price=30"},
         {},
         {}},
        {"OnBuyMoreCash",
         [] { AnalyticsManager::OnBuyMoreCash(true, Cost("Regular", 2000), Cost("Premium", 12)); },
         {"LowCashPurchase(low_offer) out_of_cash=\"true\" [T currency/Regular 2000 4000] [T "
          "currency/Premium -12 90]"},
         {},
         {}},
        {"OnSAOTrigger, three times triggered with trigger logic",
         [] { AnalyticsManager::OnSAOTrigger("starter_pack"); },
         {"SalesAgentOfferTrigger(starter_pack) sao_uid=\"starter_pack_3\" sao_trigger=\"[[ one two][ "
          "three]][[ four]]\""
          " sao_currency_type=\"USD\" sao_price=250"},
         {"sao_trigger name=\"starter_pack\""},
         {}},
        {"OnSAOTrigger, an empty trigger logic",
         [] { AnalyticsManager::OnSAOTrigger("plain"); },
         {"SalesAgentOfferTrigger(plain) sao_uid=\"plain_0\" sao_trigger=\"time\" sao_currency_type=\"USD\" "
          "sao_price=250"},
         {"sao_trigger name=\"plain\""},
         {}},
        {"OnSAODisplay",
         [] { AnalyticsManager::OnSAODisplay("starter_pack", "", "PiggyBankInfoScreen"); },
         {"SalesAgentOfferDisplay(starter_pack) sao_uid=\"starter_pack_3\" "
          "screen_name=\"PiggyBankInfoScreen\""},
         {"sao_display name=\"starter_pack\""},
         {}},
        {"OnSAOPurchase for real money: no catalog lines",
         [] { AnalyticsManager::OnSAOPurchase("starter_pack", "gem_pack", "", "IAPScreen", Piggy()); },
         {"SalesAgentOfferPurchase(starter_pack) sao_uid=\"starter_pack_3\" screen_name=\"IAPScreen\""
          " sao_currency_type=\"USD\" sao_price=250 [P piggy_bank_premium 240/1000 15]"},
         {"sao_purchased name=\"starter_pack\" piggy_increment=15 piggy_current=240 piggy_max=1000"},
         {}},
        {"OnSAOPurchase for premium: the current cost and the catalog lines",
         [] { AnalyticsManager::OnSAOPurchase("plain", "gem_offer_premium", "", "Store", QSDK::JSONNode()); },
         {"SalesAgentOfferPurchase(plain) sao_uid=\"plain_0\" screen_name=\"Store\" "
          "sao_currency_type=\"Premium\""
          " sao_price=40 [T Currency/Premium 50 90]"},
         {"sao_purchased name=\"plain\""},
         {}},
        {"OnDailyRewardClaimed",
         [] { AnalyticsManager::OnDailyRewardClaimed("week_1", 2, "gems_50"); },
         {"ClaimDailyReward(week_12) [T Currency/Premium 50 90]"},
         {"daily_reward_claimed reward_list=\"week_1\" index=2 reward=\"gems_50\""},
         {}},
        {"ViewDropCardScreen",
         [] { AnalyticsManager::ViewDropCardScreen(3, 1, 3); },
         {"ui_view(DropCardScreen) daily_cards_claimed=3 daily_cards_missed=1 daily_cards_remaining=3"},
         {"open_drop_card daily_cards_claimed=3 daily_cards_missed=1 daily_cards_remaining=3"},
         {}},
        {"OnClaimDailyDrop",
         [] { AnalyticsManager::OnClaimDailyDrop(1234, 50); },
         {"ClaimDailyDropCard(day-1,234) day_number=1234 [T currency/Premium 50 90]"},
         {"claim_drop_card day_number=1234 interval_reward=50"},
         {}},
        {"OnPiggyBankUnlocked",
         [] { AnalyticsManager::OnPiggyBankUnlocked(1000, 120); },
         {"PiggyBankStarted(max-1,000) [P piggy_bank_premium 120/1000 120]"},
         {"piggy_bank_started piggy_current=120 piggy_max=1000"},
         {}},
        {"OnOpenStore", [] { AnalyticsManager::OnOpenStore(); }, {"ui_view(store)"}, {"open_store"}, {}},
        {"TapjoyOfferwallRewardsClaimed",
         [] { AnalyticsManager::TapjoyOfferwallRewardsClaimed("Premium", 30); },
         {"sink ClaimTapjoy(Offerwall) [T currency/Premium 30 90]"},
         {},
         {"!!!! Analytic Event- TapjoyOfferwallComplete( Premium, 30 )"}},
        {"FranchiseCollected at 64 bits",
         [] { AnalyticsManager::FranchiseCollected("Map_002", "Regular", 5000000000); },
         {"CollectFranchiseGold(Map_002) [T currency/Regular 5000000000 4000]"},
         {},
         {}},
    };
}

// The fixture needs no state, because the test builds its own game from the mode it is given.
class PurchaseReportsTest : public ::testing::TestWithParam<ReportedGame::Mode>
{
};

// Runs the same table once per mode. The mode enters through the game's constructor, so the rows
// stay free of any mode.
TEST_P(PurchaseReportsTest, EveryMethodReportsItsEvents)
{
    // The three tuning files are passed by name, so the expected numbers rest on the constants
    // above. The game has to exist before the script below, which works on its team document.
    ReportedGame game(
        GetParam(),
        {{"currencies.json", CURRENCIES}, {"catalog.json", CATALOG}, {"sales_offers.json", SALES_OFFERS}});
    // The sales-offers feature's record of the offer's triggers, as a fixture of the team document.
    MarqueeTest::BootTestSession::RunScript(
        "import qsdk\n@qsdk.command(queue=False)\ndef TestSetTriggers():\n"
        "    qsdk.team()['sales_offers'] = {'starter_pack': {'triggered': 3.0}}\n"
        "    return 1\n");
    // The script merely defines the command; this call runs it, and the 1 shows it reached its
    // end. The trigger count 3.0 then appears as the suffix in "starter_pack_3", without a
    // fraction, while the plain offer has no record and gets "plain_0". Without this record the
    // starter_pack rows could not match, so the test stops here on failure.
    ASSERT_EQ(QSDK::Plugin::CallQSDKFunction("TestSetTriggers").GetLong(), 1);
    game.CheckAll(Rows());
}

INSTANTIATE_TEST_SUITE_P(Modes, PurchaseReportsTest,
                         ::testing::Values(ReportedGame::Mode::Ready, ReportedGame::Mode::HostedNotReady,
                                           ReportedGame::Mode::NoSink),
                         MarqueeTest::ModeName);

// A real-money purchase marks the player a spender, only while the service is ready.
TEST(PurchaseSpenderTest, APurchaseMarksTheSpender)
{
    // The catalog alone is enough here: the product has to resolve to a USD cost, and no balance
    // is checked.
    ReportedGame game(ReportedGame::Mode::Ready, {{"catalog.json", CATALOG}});
    AnalyticsManager::IAPPurchased("gem_pack", -1, -1, -1, -1, false, false);
    const auto properties = Services::HostedAnalytics::UserProperties();
    // The whole pair is searched for, so a "spender" property with another value does not pass,
    // while further properties do no harm.
    EXPECT_NE(std::find(properties.begin(), properties.end(),
                        std::pair<std::string, std::string>("spender", "true")),
              properties.end());
}
} // namespace

namespace
{
// A balance past the 32-bit range saturates in a 32-bit transaction; the franchise's stays whole.
TEST(LargeBalanceTest, ABalancePastThirtyTwoBitsSaturatesExceptTheFranchisesOwn)
{
    // Regular starts at 5000000000, above the 32-bit maximum of 2147483647. Premium stays at 90,
    // so the same run also shows a balance in range passing through unchanged.
    ReportedGame game(
        ReportedGame::Mode::Ready,
        {{"currencies.json",
          R"({"Types": ["Regular", "Premium", "Franchise", "BoostToken", "ManagerToken", "AdPassToken"],
                          "Starting": {"Regular": 5000000000, "Premium": 90, "Franchise": 0, "BoostToken": 0,
                                       "ManagerToken": 0, "AdPassToken": 7}, "StartingItems": {}})"}});
    AnalyticsManager::TapjoyOfferwallRewardsClaimed("Regular", 10);
    // With false the event is named "high_offer"; the table above covers true and "low_offer". The
    // second cost is what the player pays, hence its delta of -1.
    AnalyticsManager::OnBuyMoreCash(false, Cost("Regular", 2000), Cost("Premium", 1));
    AnalyticsManager::FranchiseCollected("Map_002", "Regular", 6000000000);
    // The full list is compared, so order counts and an extra event fails. Saturation is told
    // apart from wrapping by the number: cutting 5000000000 to 32 bits would give 705032704, not
    // 2147483647. The franchise line carries both its delta and its balance beyond that range.
    EXPECT_EQ(game.Native(),
              (std::vector<std::string>{
                  "ClaimTapjoy(Offerwall) [T currency/Regular 10 2147483647]",
                  "LowCashPurchase(high_offer) out_of_cash=\"true\" [T currency/Regular 2000 2147483647] [T "
                  "currency/Premium -1 90]",
                  "CollectFranchiseGold(Map_002) [T currency/Regular 6000000000 5000000000]"}));
}
} // namespace
