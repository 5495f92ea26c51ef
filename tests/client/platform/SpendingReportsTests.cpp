// The reports of what premium currency and ad tokens buy, with the hosted service ready, not ready
// and without the sink (none of them goes through the sink).

#include "support/ReportedGame.h"

#include "core/Guid.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/JSONNode.h"

#include <gtest/gtest.h>

namespace
{
using MarqueeTest::ReportedGame;

// The team starts with these amounts (tuning "currencies" of the test).
constexpr const char* CURRENCIES =
    R"({"Types": ["Regular", "Premium", "Franchise", "BoostToken", "ManagerToken", "AdPassToken"],
    "Starting": {"Regular": 4000, "Premium": 90, "Franchise": 0, "BoostToken": 0, "ManagerToken": 0, "AdPassToken": 7},
    "StartingItems": {}})";
// The text that ends the expected "AdvertisementPassed" lines. It repeats the id that the
// ClaimOfflineEarningsAdTokens row sets through AdOpportunityId, so the two literals must change
// together.
constexpr const char* OPP = "opportunity_uuid=\"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee\"";

// Well-formed piggy-bank data, read by position: increment, current, maximum. The hosted report
// spells the three out as piggy_increment=15 piggy_current=240 piggy_max=1000, while the native
// one puts them in a progression block as current/maximum and then the increment, "240/1000 15".
QSDK::JSONNode Piggy()
{
    return QSDK::JSONNode::ParseJSON("[15, 240, 1000]");
}

// Each row holds a title, the call, the native events it must make and the hosted events it must
// make; the last list is empty throughout. Native lines give spending as a negative delta and the
// multiplier as text, hosted ones a positive cost and a double: 3.0 and a cost of 20 become "3X"
// with "Premium -20 90" against multiplier=3d cost=20. The second number of a [T] block is the
// balance, and it stays at the starting 4000, 90 or 7 in every row because a report moves no
// currency.
std::vector<ReportedGame::Golden> Rows()
{
    // A std::string is needed here because the rows join it to literals with +, which two
    // character pointers do not allow.
    const std::string opp = OPP;
    // The first row passes -1 for the visitors and expects num_visitors in neither report, whereas
    // 14 in the second row appears in both. The balance is not a limit either: the last row spends
    // 150 Premium with 90 held and still expects "-150 90". Where the piggy_ fields stand in the
    // hosted text depends on the event: ahead of the multiplier in the claims, after the cost in
    // the purchases.
    return {
        {"ClaimOfflineEarnings, visitors unknown",
         [] { AnalyticsManager::ClaimOfflineEarnings(95, true, 1200, -1); },
         {"ClaimOfflineEarning(regular) multiplier=\"1X\" duration=95 is_capped=\"true\" [T currency/Regular "
          "1200 4000]"},
         {"claim_offline_earnings duration=95 is_capped=\"true\" currency=1200"},
         {}},
        {"ClaimOfflineEarningsVideo",
         [] { AnalyticsManager::ClaimOfflineEarningsVideo(2.0, 30, false, 14); },
         {"ClaimOfflineEarning(ad_watch) multiplier=\"2X\" duration=30 is_capped=\"false\" num_visitors=14"},
         {"claim_offline_earnings_ad_video multiplier=2d duration=30 is_capped=\"false\" num_visitors=14"},
         {}},
        {"ClaimOfflineEarningsAdTokens",
         []
         {
             // The id has to be set before the claim, whose "AdvertisementPassed" event carries
             // it. No other row sets one, yet the VIP, bus, cleaning and construction token rows
             // expect the same id, so they depend on this row having run before them in the same
             // game.
             AnalyticsManager::AdOpportunityId(*Guid::Parse("aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"));
             // One call makes two native events, the passed advertisement first and the claim
             // second, but a single hosted event. The unknown visitor count of -1 is left out of
             // the native claim and sent as num_visitors=-1 in the hosted one.
             AnalyticsManager::ClaimOfflineEarningsAdTokens("offline_earnings", 600, 1.5, 30, false, 600, 1,
                                                            -1);
         },
         {"AdvertisementPassed(offline_earnings) Regular=600 " + opp,
          "ClaimOfflineEarning(ad_pass_token_spend) multiplier=\"1.5X\" duration=30 is_capped=\"false\""
          " [T currency/Regular 600 4000] [T currency/AdPassToken -1 7]"},
         {"claim_offline_earnings_ad_pass_token_spend multiplier=1.5d duration=30 is_capped=\"false\" "
          "currency=600"
          " cost=1 num_visitors=-1"},
         {}},
        {"ClaimOfflineEarningsPremium with piggy-bank data",
         [] { AnalyticsManager::ClaimOfflineEarningsPremium(3.0, 30, true, 900, 20, 5, Piggy()); },
         {"ClaimOfflineEarning(premium_spend) multiplier=\"3X\" duration=30 is_capped=\"true\""
          " [T currency/Regular 900 4000] [T currency/Premium -20 90] num_visitors=5 [P piggy_bank_premium "
          "240/1000 15]"},
         {"claim_offline_earnings_premium_spend piggy_increment=15 piggy_current=240 piggy_max=1000 "
          "multiplier=3d"
          " duration=30 is_capped=\"true\" currency=900 cost=20 num_visitors=5"},
         {}},
        {"ClaimOfflineEarningsPremium without piggy-bank data",
         [] { AnalyticsManager::ClaimOfflineEarningsPremium(3.0, 30, true, 900, 20, 5, QSDK::JSONNode()); },
         {"ClaimOfflineEarning(premium_spend) multiplier=\"3X\" duration=30 is_capped=\"true\""
          " [T currency/Regular 900 4000] [T currency/Premium -20 90] num_visitors=5"},
         {"claim_offline_earnings_premium_spend multiplier=3d duration=30 is_capped=\"true\" currency=900 "
          "cost=20"
          " num_visitors=5"},
         {}},
        {"ClaimVIPEarningsAdTokens",
         [] { AnalyticsManager::ClaimVIPEarningsAdTokens("vip", 1.0, 250, 2); },
         {"AdvertisementPassed(vip) Regular=250 " + opp,
          "ClaimVIPEarning(ad_pass_token_spend) multiplier=\"1X\" [T currency/Regular 250 4000]"
          " [T currency/AdPassToken -2 7]"},
         {"claim_vip_earnings_ad_pass_token_spend multiplier=1d currency=250 cost=2"},
         {}},
        {"ClaimVIPEarningsPremium",
         [] { AnalyticsManager::ClaimVIPEarningsPremium(2.0, 500, 10, Piggy()); },
         {"ClaimVIPEarning(premium_spend) multiplier=\"2X\" [T currency/Regular 500 4000] [T "
          "currency/Premium -10 90]"
          " [P piggy_bank_premium 240/1000 15]"},
         {"claim_vip_earnings_premium_spend piggy_increment=15 piggy_current=240 piggy_max=1000 multiplier=2d"
          " currency=500 cost=10"},
         {}},
        {"ClaimBusServiceAdTokens",
         [] { AnalyticsManager::ClaimBusServiceAdTokens("bus", 1.0, 40, 2); },
         {"AdvertisementPassed(bus) customers=40 " + opp,
          "ClaimBusService(ad_pass_token_spend) multiplier=\"1X\" customers=40 [T currency/AdPassToken -2 "
          "7]"},
         {"claim_bus_service_ad_pass_token_spend multiplier=1d customers=40 cost=2"},
         {}},
        {"ClaimBusServicePremium",
         [] { AnalyticsManager::ClaimBusServicePremium(2.0, 80, 6); },
         {"ClaimBusService(premium_spend) multiplier=\"2X\" customers=80 [T currency/Premium -6 90]"},
         {"claim_bus_service_premium_spend multiplier=2d customers=80 cost=6"},
         {}},
        {"ClaimCleaningServiceAdTokens",
         [] { AnalyticsManager::ClaimCleaningServiceAdTokens("cleaning", 1.0, 900, 2); },
         {"AdvertisementPassed(cleaning) duration_seconds=900 " + opp,
          "ClaimCleaningService(ad_pass_token_spend) multiplier=\"1X\" duration=900 [T currency/AdPassToken "
          "-2 7]"},
         {"claim_cleaning_service_ad_pass_token_spend multiplier=1d duration=900 cost=2"},
         {}},
        {"ClaimCleaningServicePremium",
         [] { AnalyticsManager::ClaimCleaningServicePremium(1.0, 900, 4); },
         {"ClaimCleaningService(premium_spend) multiplier=\"1X\" duration=900 [T currency/Premium -4 90]"},
         {"claim_cleaning_service_premium_spend multiplier=1d duration=900 cost=4"},
         {}},
        {"ClaimStationConstructionAdTokens",
         [] { AnalyticsManager::ClaimStationConstructionAdTokens("construction", 1800, 2); },
         {"AdvertisementPassed(construction) duration_seconds=1800 " + opp,
          "ClaimStationConstruction(ad_pass_token_spend) duration=1800 [T currency/AdPassToken -2 7]"},
         {"claim_station_construction_ad_pass_token_spend duration=1800 cost=2"},
         {}},
        {"ClaimStationConstructionPremium",
         [] { AnalyticsManager::ClaimStationConstructionPremium(1800, 12); },
         {"ClaimStationConstruction(premium_spend) duration=1800 [T currency/Premium -12 90]"},
         {"claim_station_construction_premium_spend duration=1800 cost=12"},
         {}},
        {"PurchaseHourlyCash",
         [] { AnalyticsManager::PurchaseHourlyCash(20000, 30, Piggy()); },
         {"PurchaseHourlyCash(premium_spend) [T currency/Regular 20000 4000] [T currency/Premium -30 90]"
          " [P piggy_bank_premium 240/1000 15]"},
         {"purchase_hourly_cash amount=20000 cost=30 piggy_increment=15 piggy_current=240 piggy_max=1000"},
         {}},
        {"PurchaseAdTokensPremium: 10 tokens for 50",
         [] { AnalyticsManager::PurchaseAdTokensPremium(10, 50, QSDK::JSONNode()); },
         {"PurchaseAdTokens(premium_spend) [T currency/AdPassToken 10 7] [T currency/Premium -50 90]"},
         {"purchase_ad_tokens amount=10 cost=50"},
         {}},
        {"PurchaseAssistantPremium",
         [] { AnalyticsManager::PurchaseAssistantPremium("assistant_banker", 150, Piggy()); },
         {"PurchaseAssistant(premium_spend) assistant_id=\"assistant_banker\" [T currency/Premium -150 90]"
          " [P piggy_bank_premium 240/1000 15]"},
         {"purchase_assistant assistant_id=\"assistant_banker\" cost=150 piggy_increment=15 piggy_current=240"
          " piggy_max=1000"},
         {}},
    };
}

// Carries nothing but the mode parameter; the game is built inside the test, so no state passes
// from one mode to the next.
class SpendingReportsTest : public ::testing::TestWithParam<ReportedGame::Mode>
{
};

// Runs the whole table once for each mode, with the same expectations handed over every time.
TEST_P(SpendingReportsTest, EveryMethodReportsItsEvents)
{
    // The replaced currencies.json fixes the balances that the expected transactions quote;
    // another starting amount there changes nearly every native line of the table.
    ReportedGame game(GetParam(), {{"currencies.json", CURRENCIES}});
    // All rows go to one game, which is what lets the advertisement id set by an early row serve
    // the later ones.
    game.CheckAll(Rows());
}

// ModeName supplies the last part of each test's name, so a failure names the mode and not just an
// index.
INSTANTIATE_TEST_SUITE_P(Modes, SpendingReportsTest,
                         ::testing::Values(ReportedGame::Mode::Ready, ReportedGame::Mode::HostedNotReady,
                                           ReportedGame::Mode::NoSink),
                         MarqueeTest::ModeName);

// Piggy-bank data counts only as an array of exactly three numbers; anything else is told once and
// the report goes out without the block.
TEST(PiggyBankDataTest, AnyOtherShapeReportsWithoutTheBlock)
{
    // The shape check is tried in the Ready mode only, where native and hosted events can both be
    // read back.
    ReportedGame game(ReportedGame::Mode::Ready, {{"currencies.json", CURRENCIES}});
    // In turn: one number too few, one too many, a text in the place of a number, and an object
    // instead of an array.
    for (const char* data : {"[15, 240]", "[15, 240, 1000, 4]", "[15, \"240\", 1000]", "{\"a\": 1}"})
    {
        SCOPED_TRACE(data);
        // Starts a new stretch of events. Without it the lists compared below would still hold the
        // events of the previous shapes, since one game serves the whole loop.
        game.Mark();
        // The log keeps growing over the loop, so the count taken before the call is the base:
        // exactly one more line is expected afterwards, neither none nor two.
        const int warnings = game.Session().CountLog("piggy-bank data is not");
        AnalyticsManager::PurchaseAdTokensPremium(10, 50, QSDK::JSONNode::ParseJSON(data));
        EXPECT_EQ(game.Native(),
                  std::vector<std::string>{"PurchaseAdTokens(premium_spend) [T currency/AdPassToken 10 7]"
                                           " [T currency/Premium -50 90]"});
        // The hosted event loses its piggy_ fields too, while amount and cost are unaffected.
        EXPECT_EQ(game.Hosted(), std::vector<std::string>{"purchase_ad_tokens amount=10 cost=50"});
        EXPECT_EQ(game.Session().CountLog("piggy-bank data is not"), warnings + 1);
    }
    // Counts beyond 32 bits are narrowed to their low 32 bits.
    game.Mark();
    // 4294967311 is 2^32 + 15, so its low 32 bits are 15 and the block reads exactly as it does
    // for [15, 240, 1000]. The data still counts as three numbers and is not refused.
    AnalyticsManager::PurchaseAdTokensPremium(10, 50, QSDK::JSONNode::ParseJSON("[4294967311, 240, 1000]"));
    EXPECT_EQ(game.Native(),
              std::vector<std::string>{"PurchaseAdTokens(premium_spend) [T currency/AdPassToken 10 7]"
                                       " [T currency/Premium -50 90] [P piggy_bank_premium 240/1000 15]"});
}
} // namespace
