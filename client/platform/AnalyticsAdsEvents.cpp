// AnalyticsManager's reports of the rewarded video's life (opportunity, attempt, loading, start,
// reward, failure), of paid impressions and of the tracking-permission prompts. Every ad event of one
// screen carries the screen's opportunity id.

#include "platform/AnalyticsManager.h"

#include "core/StringExtension.h"
#include "platform/AnalyticsEventShape.h"
#include "platform/AnalyticsReadings.h"

#include "Services/Attribution.h"

#include <string_view>
#include <vector>

namespace
{
using namespace AnalyticsRows;

// Each index in these sink calls is a position in the list that the matching method passes to
// Send, so a[0] is the placement and a[1] the availability flag. The opportunity id is not in that
// list. It is fetched from AnalyticsManager when the call runs.
Shape::SinkCall OpportunitySink = [](Analytics& sink, Shape::Args a)
{ sink.RewardedVideoOpportunity(a[0].Text(), a[1].Boolean(), AnalyticsManager::AdOpportunityId()); };
Shape::SinkCall StartSink = [](Analytics& sink, Shape::Args a)
{ sink.RewardedVideoStart(a[0].Text(), AnalyticsManager::AdOpportunityId()); };
Shape::SinkCall FailedSink = [](Analytics& sink, Shape::Args a)
{ sink.RewardedVideoFailed(a[0].Text(), AnalyticsManager::AdOpportunityId()); };
// Reads five arguments in the order RewardedVideoComplete sends them: placement, currency, delta,
// balance, adPass.
Shape::SinkCall CompleteSink = [](Analytics& sink, Shape::Args a)
{
    sink.RewardedVideoComplete(a[0].Text(), a[1].Text(), AnalyticsReadings::Low32(a[2].Integer()),
                               AnalyticsReadings::Low32(a[3].Integer()), a[4].Boolean(),
                               AnalyticsManager::AdOpportunityId());
};
// This list has no balance, so adPass sits at index 3 here and not at 4 as in CompleteSink. The
// row's BoolText(3) and Choice(3, ...) follow the same position.
Shape::SinkCall NonCurrencySink = [](Analytics& sink, Shape::Args a)
{
    sink.NonCurrencyRewardedVideoComplete(a[0].Text(), a[1].Text(), AnalyticsReadings::Low32(a[2].Integer()),
                                          a[3].Boolean(), AnalyticsManager::AdOpportunityId());
};

// Picks the log prefix by argument 4, the adPass flag of RewardedVideoComplete. The non-currency
// row cannot share it, because there the flag is argument 3, so that row spells out its own
// Choice.
const Shape::Source PassedPrefix =
    Choice(4, "!!!! Analytic Event- _AdvertisementPassed ", "!!!! Analytic Event- RewardedVideoComplete ");

// Holds one row per reporting method, naming what goes to the native library, the sink, the hosted
// service and the log. The numbers in A(n), BoolText(n) and Choice(n, ...) count from 0 through
// the list that method gives to Send. Reordering or inserting an argument there means renumbering
// the row here.
const std::vector<Shape>& Rows()
{
    // Built on the first call and kept for the life of the program, so the references handed out
    // by Rows stay usable. Rows that set Sink leave Native out, since the sink builds the
    // library's event for them. A row without Hosted or Log simply leaves that field at its
    // default.
    static const std::vector<Shape> s_Rows = {
        {.Method = "RewardedVideoAvailability",
         .Native = {Event("AdvertisementAvailability", A(0),
                          {Param("_ad_fill", BoolText(1)), Opportunity()})},
         .Log = {Lit("!!!! Analytic Event- RewardedVideoAvailability "), A(0), Lit(" available "), A(1)}},
        {.Method = "RewardedVideoOpportunity",
         .Sink = OpportunitySink,
         .Log = {Lit("!!!! Analytic Event- RewardedVideoOpportunity "), A(0), Lit(" available "), A(1)}},
        {.Method = "OnAdvertisementAttempt",
         .Native = {Event("AdvertisementAttempt", A(0), {Opportunity()})},
         .Log = {Lit("!!!! Analytic Event- AdvertisementAttempt "), A(0)}},
        {.Method = "OnAdvertisementLoading",
         .Native = {Event("AdvertisementLoading", A(0), {Int("seconds_counting", A(1)), Opportunity()})},
         .Hosted = Hosted("ad_loading", {HText("placement", A(0)), HInt("seconds_counting", A(1))}),
         .Log = {Lit("!!!! Analytic Event- AdvertisementLoading "), A(0), Lit(" seconds_counting "), A(1)}},
        {.Method = "OnAdvertisementLoadingFailed",
         .Native = {Event("AdvertisementLoadingFailed", A(0), {Opportunity()})},
         .Hosted = Hosted("ad_loading_failed", {HText("placement", A(0))}),
         .Log = {Lit("!!!! Analytic Event- AdvertisementLoadingFailed "), A(0)}},
        {.Method = "OnAdvertisementLoadingCancelled",
         .Native = {Event("AdvertisementLoadingCancelled", A(0), {Int("seconds_left", A(1)), Opportunity()})},
         .Hosted = Hosted("ad_loading_cancelled", {HText("placement", A(0)), HInt("seconds_left", A(1))}),
         .Log = {Lit("!!!! Analytic Event- OnAdvertisementLoadingCancelled "), A(0), Lit(" seconds left "),
                 A(1)}},
        {.Method = "RewardedVideoStart",
         .Sink = StartSink,
         .Hosted = Hosted("ad_started", {HText("placement", A(0))}),
         .Log = {Lit("!!!! Analytic Event- RewardedVideoStart "), A(0)}},
        {.Method = "RewardedVideoFailed",
         .Sink = FailedSink,
         .Hosted = Hosted("ad_failed", {HText("placement", A(0))}),
         .Log = {Lit("!!!! Analytic Event- RewardedVideoFailed "), A(0)}},
        {.Method = "RewardedVideoComplete",
         .Sink = CompleteSink,
         .Hosted = Hosted("ad_success", {HText("placement", A(0)), HText("ad_pass", BoolText(4)),
                                         HText("currency", A(1)), HInt("delta", A(2))}),
         .Log = {PassedPrefix, A(0), Lit(" reward "), A(1), Lit(" delta "), A(2), Lit(" balance "), A(3)}},
        {.Method = "NonCurrencyRewardedVideoComplete",
         .Sink = NonCurrencySink,
         .Hosted = Hosted("ad_success", {HText("placement", A(0)), HText("ad_pass", BoolText(3)),
                                         HInt(Shape::Text{A(1)}, A(2))}),
         .Log = {Choice(3, "!!!! Analytic Event- _AdvertisementPassed ",
                        "!!!! Analytic Event- RewardedVideoComplete "),
                 A(0), Lit(" reward "), A(1), Lit(" "), A(2)}},
        // (placement, the impression's ad unit, ad network, instance name, instance id, country,
        // placement, revenue text, precision, A/B group, segment name, lifetime revenue text, text form)
        {.Method = "VideoImpressionSuccess",
         .Native = {Event("AdvertisementRevenue", A(0),
                          {Opportunity(), Param("adUnit", A(1)), Param("adNetwork", A(2)),
                           Param("instanceName", A(3)), Param("instanceId", A(4)), Param("country", A(5)),
                           Param("placement", A(6)), Param("revenue", A(7)), Param("precision", A(8)),
                           Param("ab", A(9)), Param("segmentName", A(10)), Param("lifetimeRevenue", A(11))})},
         .Log = {Lit("!!!! Analytic Event - VideoImpressionSuccess "), A(12)}},
        {.Method = "IdfaPromptPreDialogPresent", .Native = {Event("IdfaPromptPreDialogPresent", "none")}},
        {.Method = "IdfaPromptPreDialogResults",
         .Native = {Event("IdfaPromptPreDialogResults", Choice(0, "allow", "maybeLater"))}},
        {.Method = "IdfaPromptPresent", .Native = {Event("IdfaPromptPresent", "none")}},
        {.Method = "IdfaPromptResults", .Native = {Event("IdfaPromptResults", A(0))}},
        {.Method = "IdfaPromptAuthorizationStatus", .Native = {Event("IdfaPromptAuthorizationStatus", A(0))}},
    };
    return s_Rows;
}

// Finds a row by the method's name as text. The compiler does not tie the two together, so
// renaming a method's row means changing the string in its Row call as well.
const Shape& Row(std::string_view method)
{
    return Shape::Find(Rows(), method);
}

// Turns an absent revenue into empty text, which keeps "not reported" distinct from a reported
// zero in the native event.
std::string RevenueText(const std::optional<double>& revenue)
{
    return revenue ? StringExtension::ToText(*revenue) : std::string();
}
} // namespace

void AnalyticsManager::RewardedVideoAvailability(const std::string& placement, bool available)
{
    Row("RewardedVideoAvailability").Send({placement, available});
}

void AnalyticsManager::RewardedVideoOpportunity(const std::string& placement, bool available)
{
    // An opportunity is reported twice: first as the native AdvertisementAvailability event, then
    // through the sink's typed opportunity call. Each row also has its own log line, so one call
    // with ("shop", true) describes both in the log.
    RewardedVideoAvailability(placement, available);
    Row("RewardedVideoOpportunity").Send({placement, available});
}

void AnalyticsManager::OnAdvertisementAttempt(const std::string& placement)
{
    Row("OnAdvertisementAttempt").Send({placement});
}

void AnalyticsManager::OnAdvertisementLoading(const std::string& placement, int secs_waiting)
{
    // The seconds waited go out as "seconds_counting" in the native event and in the hosted
    // "ad_loading" event.
    Row("OnAdvertisementLoading").Send({placement, secs_waiting});
}

void AnalyticsManager::OnAdvertisementLoadingFailed(const std::string& placement)
{
    Row("OnAdvertisementLoadingFailed").Send({placement});
}

void AnalyticsManager::OnAdvertisementLoadingCancelled(const std::string& placement, int timeLeft)
{
    // Here the number is the time that was left when loading was cancelled, sent as
    // "seconds_left", not the time already waited as in OnAdvertisementLoading.
    Row("OnAdvertisementLoadingCancelled").Send({placement, timeLeft});
}

void AnalyticsManager::RewardedVideoStart(const std::string& placement)
{
    Row("RewardedVideoStart").Send({placement});
}

void AnalyticsManager::RewardedVideoFailed(const std::string& placement)
{
    Row("RewardedVideoFailed").Send({placement});
}

// The sink receives all five values, while the hosted "ad_success" event gets placement, pass
// flag, currency and delta but no balance. The balance otherwise appears only in the log line.
void AnalyticsManager::RewardedVideoComplete(const std::string& placement, const std::string& currency,
                                             int delta, int balance, bool adPass)
{
    Row("RewardedVideoComplete").Send({placement, currency, delta, balance, adPass});
}

// Reports a reward that is not a currency. parameterName becomes the name of the hosted parameter:
// ("spin", "lives", 3, false) adds lives = 3 to "ad_success", the same hosted event that
// RewardedVideoComplete uses.
void AnalyticsManager::NonCurrencyRewardedVideoComplete(const std::string& placement,
                                                        const std::string& parameterName, int value,
                                                        bool adPass)
{
    Row("NonCurrencyRewardedVideoComplete").Send({placement, parameterName, value, adPass});
}

// Reports one paid impression twice, as the native AdvertisementRevenue event and as ad revenue to
// the attribution service. The placement argument labels the native event, while the impression's
// own placement travels as a separate parameter and is the one attribution receives.
void AnalyticsManager::VideoImpressionSuccess(const std::string& placement,
                                              const ImpressionData& impressionData)
{
    const ImpressionData& i = impressionData;
    const std::string revenue = RevenueText(i.Revenue);
    const std::string lifetimeRevenue = RevenueText(i.LifetimeRevenue);
    const std::string textForm = i.ToString();
    // The thirteen values fill positions 0 to 12 of the row. Revenue is 7, lifetime revenue is 11,
    // and the text form at 12 is used by the log line alone.
    Row("VideoImpressionSuccess")
        .Send({placement, i.AdUnit, i.AdNetwork, i.InstanceName, i.InstanceId, i.Country, i.Placement,
               revenue, i.Precision, i.AbGroup, i.SegmentName, lifetimeRevenue, textForm});
    // Attribution takes a number, so a missing revenue is reported as 0.0 here although the native
    // event carries empty text. AdUnitId and AdUnitName are filled from the ad instance, and the
    // ad unit itself goes into AdType. The auction id is passed on its own only in this call.
    Services::Attribution::AdRevenue({.AdPlatform = "IronSource",
                                      .Currency = "USD",
                                      .Revenue = i.Revenue.value_or(0.0),
                                      .AdUnitId = i.InstanceId,
                                      .AdUnitName = i.InstanceName,
                                      .ImpressionId = i.AuctionId,
                                      .NetworkName = i.AdNetwork,
                                      .PlacementName = i.Placement,
                                      .AdType = i.AdUnit});
}

void AnalyticsManager::IdfaPromptPreDialogPresent()
{
    // The row has a fixed "none" in place of an argument reference, so the list is empty.
    Row("IdfaPromptPreDialogPresent").Send({});
}

void AnalyticsManager::IdfaPromptPreDialogResults(bool allowed)
{
    // The flag becomes "allow" or "maybeLater" through the row's Choice on argument 0.
    Row("IdfaPromptPreDialogResults").Send({allowed});
}

void AnalyticsManager::IdfaPromptPresent()
{
    Row("IdfaPromptPresent").Send({});
}

void AnalyticsManager::IdfaPromptResults(int status)
{
    // The status is sent as its name, not its number: 2 is reported as "denied".
    Row("IdfaPromptResults").Send({IdfaStatusToString(status)});
}

void AnalyticsManager::IdfaPromptAuthorizationStatus(int status)
{
    Row("IdfaPromptAuthorizationStatus").Send({IdfaStatusToString(status)});
}

// Maps the numeric tracking status to its name, so 0 gives "notDetermined" and 3 gives
// "authorized". Values outside 0 to 3, such as -1 or 4, give empty text.
std::string AnalyticsManager::IdfaStatusToString(int status)
{
    // The position is the status value, in the order of Apple's App Tracking Transparency
    // authorization statuses, so entries must not be reordered.
    static constexpr const char* NAMES[] = {"notDetermined", "restricted", "denied", "authorized"};
    // The range test runs before the array is indexed. Its bound of 4 is written by hand and has
    // to change together with NAMES.
    return status >= 0 && status < 4 ? NAMES[status] : "";
}
