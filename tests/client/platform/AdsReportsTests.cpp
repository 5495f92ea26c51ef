// The reports of the rewarded video's life, of paid impressions and of the tracking prompts, each
// with the hosted service ready, not ready, and without the sink.

#include "support/ReportedGame.h"

#include "core/Guid.h"
#include "platform/AnalyticsManager.h"

#include "Services/Attribution.h"

#include <gtest/gtest.h>

namespace
{
using MarqueeTest::ReportedGame;

// The id the second row hands to AnalyticsManager. It is written in lower case with hyphens
// because the expected texts use this constant as it stands, and a Guid prints itself in that
// form.
constexpr const char* ID = "0f1e2d3c-4b5a-4987-8a6b-5c4d3e2f1a0b";
// The text of a default Guid. The first row expects it, since no id has been handed over when that
// row runs.
constexpr const char* ZERO = "00000000-0000-0000-0000-000000000000";

// Builds the parameter as it appears in an expected event, quotes included, so a row joins it with
// plain string addition. The surrounding spaces are left to the rows, because the parameter comes
// first in some events and last in others.
std::string Opportunity(const char* id = ID)
{
    return std::string("opportunity_uuid=\"") + id + "\"";
}

// Gives a fresh impression at each call, so a test may change its copy without touching the rows.
// Revenue is left unset on purpose: the VideoImpressionSuccess row expects revenue="" for it, and
// the attribution test expects 0.0.
AnalyticsManager::ImpressionData Impression()
{
    AnalyticsManager::ImpressionData data;
    data.AdUnit = "rewarded_video";
    data.AdNetwork = "unity";
    data.InstanceName = "bidding";
    data.InstanceId = "4211";
    data.Country = "GB";
    data.Placement = "DefaultRewardedVideo";
    data.Precision = "BID";
    data.AbGroup = "A";
    data.SegmentName = "whales";
    // A quarter has an exact binary form, so the row can expect the text "0.25" with no rounding
    // digits.
    data.LifetimeRevenue = 0.25;
    // The AdvertisementRevenue row has no parameter for this value; it shows up only in the data
    // given to the attribution SDK.
    data.AuctionId = "auction-9";
    return data;
}

// The order of the rows matters. The first must run while no id is set, the second sets it, and
// the later ones expect that id without setting it again. A row is a name, the call, and three
// lists of expected texts: the game's events, the short ad_ events, and the log lines. The entries
// led by "sink" are events that Analytics builds in its own methods.
std::vector<ReportedGame::Golden> Rows()
{
    const std::string opp = Opportunity();
    return {
        {"an opportunity before any screen set an id",
         [] { AnalyticsManager::RewardedVideoAvailability("offline_earnings", true); },
         {"AdvertisementAvailability(offline_earnings) _ad_fill=\"true\" " + Opportunity(ZERO)},
         {},
         {"!!!! Analytic Event- RewardedVideoAvailability offline_earnings available True"}},
        {"RewardedVideoOpportunity",
         []
         {
             // Parse returns an optional that is read here without a check, so ID has to stay
             // readable Guid text. The lambda needs no capture, because ID is a constant at
             // namespace scope.
             AnalyticsManager::AdOpportunityId(*Guid::Parse(ID));
             // One call yields two events and two log lines: the availability first, then the
             // opportunity. The ad network "ironSource" in the expected arguments is not passed by
             // the caller.
             AnalyticsManager::RewardedVideoOpportunity("bus", false);
         },
         {"AdvertisementAvailability(bus) _ad_fill=\"false\" " + opp,
          "sink advertisement_opportunity(bus) " + opp +
              R"( {"adFill":false,"adNetwork":"ironSource","adType":"rewarded_video","placementName":"bus"})"},
         {},
         {"!!!! Analytic Event- RewardedVideoAvailability bus available False",
          "!!!! Analytic Event- RewardedVideoOpportunity bus available False"}},
        {"OnAdvertisementAttempt",
         [] { AnalyticsManager::OnAdvertisementAttempt("bus"); },
         {"AdvertisementAttempt(bus) " + opp},
         {},
         {"!!!! Analytic Event- AdvertisementAttempt bus"}},
        {"OnAdvertisementLoading",
         [] { AnalyticsManager::OnAdvertisementLoading("bus", 8); },
         {"AdvertisementLoading(bus) seconds_counting=8 " + opp},
         {"ad_loading placement=\"bus\" seconds_counting=8"},
         {"!!!! Analytic Event- AdvertisementLoading bus seconds_counting 8"}},
        {"OnAdvertisementLoadingFailed",
         [] { AnalyticsManager::OnAdvertisementLoadingFailed("bus"); },
         {"AdvertisementLoadingFailed(bus) " + opp},
         {"ad_loading_failed placement=\"bus\""},
         {"!!!! Analytic Event- AdvertisementLoadingFailed bus"}},
        {"OnAdvertisementLoadingCancelled",
         [] { AnalyticsManager::OnAdvertisementLoadingCancelled("bus", 3); },
         {"AdvertisementLoadingCancelled(bus) seconds_left=3 " + opp},
         {"ad_loading_cancelled placement=\"bus\" seconds_left=3"},
         {"!!!! Analytic Event- OnAdvertisementLoadingCancelled bus seconds left 3"}},
        {"RewardedVideoStart",
         [] { AnalyticsManager::RewardedVideoStart("bus"); },
         {"sink advertisement_start(bus) " + opp + R"( {"adType":"rewarded_video","placementName":"bus"})"},
         {"ad_started placement=\"bus\""},
         {"!!!! Analytic Event- RewardedVideoStart bus"}},
        {"RewardedVideoFailed, never filled",
         [] { AnalyticsManager::RewardedVideoFailed("bus"); },
         {"sink advertisement_failed(bus) " + opp +
          R"( {"adFill":false,"adType":"rewarded_video","placementName":"bus"})"},
         {"ad_failed placement=\"bus\""},
         {"!!!! Analytic Event- RewardedVideoFailed bus"}},
        {"RewardedVideoComplete after a video",
         [] { AnalyticsManager::RewardedVideoComplete("offline_earnings", "Regular", 300, 1300, false); },
         {"sink advertisement_complete(offline_earnings) " + opp +
          " [T currency/Regular 300 1300]"
          R"( {"adType":"rewarded_video","placementName":"offline_earnings"})"},
         {"ad_success placement=\"offline_earnings\" ad_pass=\"false\" currency=\"Regular\" delta=300"},
         {"!!!! Analytic Event- RewardedVideoComplete offline_earnings reward Regular delta 300 balance "
          "1300"}},
        {"RewardedVideoComplete with the ad pass",
         [] { AnalyticsManager::RewardedVideoComplete("offline_earnings", "Regular", 300, 1300, true); },
         {"sink AdvertisementPassed(offline_earnings) [T currency/Regular 300 1300] " + opp},
         {"ad_success placement=\"offline_earnings\" ad_pass=\"true\" currency=\"Regular\" delta=300"},
         {"!!!! Analytic Event- _AdvertisementPassed offline_earnings reward Regular delta 300 balance "
          "1300"}},
        {"NonCurrencyRewardedVideoComplete",
         [] { AnalyticsManager::NonCurrencyRewardedVideoComplete("bus", "customers", 12, false); },
         {"sink advertisement_complete(bus) customers=12 " + opp +
          R"( {"adType":"rewarded_video","placementName":"bus"})"},
         {"ad_success placement=\"bus\" ad_pass=\"false\" customers=12"},
         {"!!!! Analytic Event- RewardedVideoComplete bus reward customers 12"}},
        {"VideoImpressionSuccess without revenue",
         [] { AnalyticsManager::VideoImpressionSuccess("bus", Impression()); },
         {"AdvertisementRevenue(bus) " + opp +
          " adUnit=\"rewarded_video\" adNetwork=\"unity\" instanceName=\"bidding\" instanceId=\"4211\""
          " country=\"GB\" placement=\"DefaultRewardedVideo\" revenue=\"\" precision=\"BID\" ab=\"A\""
          " segmentName=\"whales\" lifetimeRevenue=\"0.25\""},
         {},
         {"!!!! Analytic Event - VideoImpressionSuccess " + Impression().ToString()}},
        {"IdfaPromptPreDialogPresent",
         [] { AnalyticsManager::IdfaPromptPreDialogPresent(); },
         {"IdfaPromptPreDialogPresent(none)"},
         {},
         {}},
        {"IdfaPromptPreDialogResults",
         []
         {
             // Both answers fit in one row because the expected list follows the order of the
             // calls: true becomes "allow", false becomes "maybeLater".
             AnalyticsManager::IdfaPromptPreDialogResults(true);
             AnalyticsManager::IdfaPromptPreDialogResults(false);
         },
         {"IdfaPromptPreDialogResults(allow)", "IdfaPromptPreDialogResults(maybeLater)"},
         {},
         {}},
        {"IdfaPromptPresent",
         [] { AnalyticsManager::IdfaPromptPresent(); },
         {"IdfaPromptPresent(none)"},
         {},
         {}},
        {"IdfaPromptResults and a status out of range",
         []
         {
             // Status 3 is reported as "authorized".
             AnalyticsManager::IdfaPromptResults(3);
             // Status 7 has no name, so the event is still sent, with nothing between its
             // parentheses.
             AnalyticsManager::IdfaPromptAuthorizationStatus(7);
         },
         {"IdfaPromptResults(authorized)", "IdfaPromptAuthorizationStatus()"},
         {},
         {}},
    };
}

// Holds no state of its own; it only carries the mode as the test parameter.
class AdsReportsTest : public ::testing::TestWithParam<ReportedGame::Mode>
{
};

TEST_P(AdsReportsTest, EveryMethodReportsItsEvents)
{
    // One game serves the whole list, which is what lets the id set by the second row reach the
    // rows after it. Each mode builds its own game, so the first row finds no id again.
    ReportedGame game(GetParam());
    game.CheckAll(Rows());
}

// Runs the same rows once per mode. ModeName supplies the suffix of the test's name, so a failure
// names its mode instead of an index.
INSTANTIATE_TEST_SUITE_P(Modes, AdsReportsTest,
                         ::testing::Values(ReportedGame::Mode::Ready, ReportedGame::Mode::HostedNotReady,
                                           ReportedGame::Mode::NoSink),
                         MarqueeTest::ModeName);

// The impression's revenue goes to the attribution SDK, 0 when the impression has none.
TEST(AdsReportsAttributionTest, AnImpressionGivesTheAttributionSdkItsRevenue)
{
    ReportedGame game(ReportedGame::Mode::Ready);
    // Counted first because starting the game may already have called the SDK; the test then looks
    // only at the growth.
    const std::size_t before = Services::Attribution::Calls().size();
    AnalyticsManager::ImpressionData paid = Impression();
    // Changes this copy only. The second report below calls Impression() again and so has no
    // revenue.
    paid.Revenue = 0.0125;
    AnalyticsManager::VideoImpressionSuccess("bus", paid);
    AnalyticsManager::VideoImpressionSuccess("bus", Impression());
    const std::vector<std::string> calls = Services::Attribution::Calls();
    // Each impression makes exactly one call, so the one without revenue is sent too rather than
    // dropped.
    ASSERT_EQ(calls.size(), before + 2);
    const std::vector<Services::Attribution::AdRevenueData> revenues = Services::Attribution::AdRevenues();
    // Guards the index size() - 2 below, which would wrap round to a huge number if fewer than two
    // entries were there.
    ASSERT_GE(revenues.size(), 2u);
    // "IronSource" and "USD" do not come from the impression; the other values do. Mind the order
    // of the neighbouring texts: the instance id "4211" stands before the instance name "bidding",
    // and a swap would still compile.
    const Services::Attribution::AdRevenueData expected{
        "IronSource",           "USD",           0.0125, "4211", "bidding", "auction-9", "unity",
        "DefaultRewardedVideo", "rewarded_video"};
    // The paid impression was reported first, so it is the last entry but one.
    EXPECT_EQ(revenues[revenues.size() - 2], expected);
    EXPECT_EQ(revenues.back().Revenue, 0.0);
}
} // namespace
