// AnalyticsManager's reports of what the player gains by spending premium currency or ad tokens: the
// offline-earnings claim in its four forms, the VIP reward, the bus and cleaning services, a skipped
// construction, currency bought with premium and assistants. An ad-token claim first reports the
// video it skipped ("AdvertisementPassed"). None of these goes through the sink or writes a log line.

#include "platform/AnalyticsManager.h"

#include "platform/AnalyticsEventShape.h"

#include <string_view>
#include <vector>

namespace
{
using namespace AnalyticsRows;

// ("currency", "Regular", the amount gained, the "Regular" balance).
Shape::Item RegularGain(int index)
{
    // The index is the position of the gained amount in the values given to Send, not a column of
    // its own, so it changes from row to row: 2 in ClaimOfflineEarnings, 5 in
    // ClaimOfflineEarningsAdTokens.
    return Transaction("currency", "Regular", A(index), BalanceOf("Regular"));
}
// Differs from RegularGain in passing the amount through Neg instead of A, because a cost arrives
// from the callers as an argument of its own and is reported as a spend.
Shape::Item PremiumSpend(int index)
{
    return Transaction("currency", "Premium", Neg(index), BalanceOf("Premium"));
}
// The ad-token counterpart of PremiumSpend. Rows that use it also start with Passed, so a token
// claim produces two native events.
Shape::Item TokenSpend(int index)
{
    return Transaction("currency", "AdPassToken", Neg(index), BalanceOf("AdPassToken"));
}
// The skipped video of an ad-token claim: placement argument 0, one integer parameter.
Shape::NativeEvent Passed(const char* parameter, int index)
{
    // The placement is fixed to argument 0, so a row that uses this must have the placement as its
    // first value. The claim event that follows does not repeat it.
    return Event("AdvertisementPassed", A(0), {Int(parameter, A(index)), Opportunity()});
}
// The visitor count is conditional on not being negative, which lets a caller pass a negative
// number for "no count". Zero passes the test and is a real count.
Shape::Item Visitors(int index)
{
    return Int("num_visitors", A(index)).If(NotNegative(index));
}
// Sends the flag as text through BoolText, as the hosted rows do with HText.
Shape::Item Capped(int index)
{
    return Param("is_capped", BoolText(index));
}

// One row per report: the native events in sending order, then the hosted one. The tuple above
// each row gives the argument positions that its indexes refer to, so inserting an argument means
// renumbering both lists of the row and changing the matching Send call.
const std::vector<Shape>& Rows()
{
    // Built on the first report and shared by all later ones, so a row holds no values of a single
    // report, just argument positions and fixed texts. The designated initialisers must keep the
    // order in which Shape declares its members.
    static const std::vector<Shape> s_Rows = {
        // (duration, capped, currency, num_visitors)
        {.Method = "ClaimOfflineEarnings",
         .Native = {Event(
             "ClaimOfflineEarning", "regular",
             {Param("multiplier", "1X"), Int("duration", A(0)), Capped(1), RegularGain(2), Visitors(3)})},
         .Hosted = Hosted("claim_offline_earnings",
                          {HInt("duration", A(0)), HText("is_capped", BoolText(1)), HInt("currency", A(2))})},
        // (multiplier, duration, capped, num_visitors)
        {.Method = "ClaimOfflineEarningsVideo",
         .Native = {Event(
             "ClaimOfflineEarning", "ad_watch",
             {Param("multiplier", Multiplier(0)), Int("duration", A(1)), Capped(2), Visitors(3)})},
         .Hosted = Hosted("claim_offline_earnings_ad_video",
                          {HDouble("multiplier", A(0)), HInt("duration", A(1)),
                           HText("is_capped", BoolText(2)), HInt("num_visitors", A(3))})},
        // (placement, delta, multiplier, duration, capped, currency, cost, num_visitors)
        {.Method = "ClaimOfflineEarningsAdTokens",
         .Native = {Passed("Regular", 1), Event("ClaimOfflineEarning", "ad_pass_token_spend",
                                                {Param("multiplier", Multiplier(2)), Int("duration", A(3)),
                                                 Capped(4), RegularGain(5), TokenSpend(6), Visitors(7)})},
         .Hosted =
             Hosted("claim_offline_earnings_ad_pass_token_spend",
                    {HDouble("multiplier", A(2)), HInt("duration", A(3)), HText("is_capped", BoolText(4)),
                     HInt("currency", A(5)), HInt("cost", A(6)), HInt("num_visitors", A(7))})},
        // (multiplier, duration, capped, currency, cost, num_visitors, piggy)
        {.Method = "ClaimOfflineEarningsPremium",
         .Native = {Event("ClaimOfflineEarning", "premium_spend",
                          {Param("multiplier", Multiplier(0)), Int("duration", A(1)), Capped(2),
                           RegularGain(3), PremiumSpend(4), Visitors(5), PiggyProgression(6)})},
         .Hosted = Hosted("claim_offline_earnings_premium_spend",
                          {HPiggy(6), HDouble("multiplier", A(0)), HInt("duration", A(1)),
                           HText("is_capped", BoolText(2)), HInt("currency", A(3)), HInt("cost", A(4)),
                           HInt("num_visitors", A(5))})},
        // (placement, multiplier, currency, cost)
        {.Method = "ClaimVIPEarningsAdTokens",
         .Native = {Passed("Regular", 2),
                    Event("ClaimVIPEarning", "ad_pass_token_spend",
                          {Param("multiplier", Multiplier(1)), RegularGain(2), TokenSpend(3)})},
         .Hosted = Hosted("claim_vip_earnings_ad_pass_token_spend",
                          {HDouble("multiplier", A(1)), HInt("currency", A(2)), HInt("cost", A(3))})},
        // (multiplier, currency, cost, piggy)
        {.Method = "ClaimVIPEarningsPremium",
         .Native = {Event(
             "ClaimVIPEarning", "premium_spend",
             {Param("multiplier", Multiplier(0)), RegularGain(1), PremiumSpend(2), PiggyProgression(3)})},
         .Hosted = Hosted("claim_vip_earnings_premium_spend", {HPiggy(3), HDouble("multiplier", A(0)),
                                                               HInt("currency", A(1)), HInt("cost", A(2))})},
        // (placement, multiplier, customers, cost)
        {.Method = "ClaimBusServiceAdTokens",
         .Native = {Passed("customers", 2),
                    Event("ClaimBusService", "ad_pass_token_spend",
                          {Param("multiplier", Multiplier(1)), Int("customers", A(2)), TokenSpend(3)})},
         .Hosted = Hosted("claim_bus_service_ad_pass_token_spend",
                          {HDouble("multiplier", A(1)), HInt("customers", A(2)), HInt("cost", A(3))})},
        // (multiplier, customers, cost)
        {.Method = "ClaimBusServicePremium",
         .Native = {Event("ClaimBusService", "premium_spend",
                          {Param("multiplier", Multiplier(0)), Int("customers", A(1)), PremiumSpend(2)})},
         .Hosted = Hosted("claim_bus_service_premium_spend",
                          {HDouble("multiplier", A(0)), HInt("customers", A(1)), HInt("cost", A(2))})},
        // (placement, multiplier, duration, cost)
        {.Method = "ClaimCleaningServiceAdTokens",
         .Native = {Passed("duration_seconds", 2),
                    Event("ClaimCleaningService", "ad_pass_token_spend",
                          {Param("multiplier", Multiplier(1)), Int("duration", A(2)), TokenSpend(3)})},
         .Hosted = Hosted("claim_cleaning_service_ad_pass_token_spend",
                          {HDouble("multiplier", A(1)), HInt("duration", A(2)), HInt("cost", A(3))})},
        // (multiplier, duration, cost)
        {.Method = "ClaimCleaningServicePremium",
         .Native = {Event("ClaimCleaningService", "premium_spend",
                          {Param("multiplier", Multiplier(0)), Int("duration", A(1)), PremiumSpend(2)})},
         .Hosted = Hosted("claim_cleaning_service_premium_spend",
                          {HDouble("multiplier", A(0)), HInt("duration", A(1)), HInt("cost", A(2))})},
        // (placement, duration, cost)
        {.Method = "ClaimStationConstructionAdTokens",
         .Native = {Passed("duration_seconds", 1), Event("ClaimStationConstruction", "ad_pass_token_spend",
                                                         {Int("duration", A(1)), TokenSpend(2)})},
         .Hosted = Hosted("claim_station_construction_ad_pass_token_spend",
                          {HInt("duration", A(1)), HInt("cost", A(2))})},
        // (duration, cost)
        {.Method = "ClaimStationConstructionPremium",
         .Native = {Event("ClaimStationConstruction", "premium_spend",
                          {Int("duration", A(0)), PremiumSpend(1)})},
         .Hosted = Hosted("claim_station_construction_premium_spend",
                          {HInt("duration", A(0)), HInt("cost", A(1))})},
        // (native name, hosted name, currency, amount, cost, piggy)
        {.Method = "PurchaseCurrencyWithPremium",
         .Native = {Event(
             A(0), "premium_spend",
             {Transaction("currency", A(2), A(3), BalanceOfArg(2)), PremiumSpend(4), PiggyProgression(5)})},
         .Hosted = Hosted(A(1), {HInt("amount", A64(3)), HInt("cost", A64(4)), HPiggy(5)})},
        // (assistant id, cost, piggy)
        {.Method = "PurchaseAssistantPremium",
         .Native = {Event("PurchaseAssistant", "premium_spend",
                          {Param("assistant_id", A(0)), PremiumSpend(1), PiggyProgression(2)})},
         .Hosted =
             Hosted("purchase_assistant", {HText("assistant_id", A(0)), HInt("cost", A(1)), HPiggy(2)})},
    };
    return s_Rows;
}

// The method name is matched as text at run time, so a misspelt name still compiles. Rename the
// row's Method and the string in the calling method together.
const Shape& Row(std::string_view method)
{
    // Returning a reference is fine because the table is static and const, so its rows stay in
    // place until the program ends.
    return Shape::Find(Rows(), method);
}
} // namespace

// The plain claim has no multiplier argument; the row sends the fixed text "1X". For (7200, true,
// 500, -1) the native event carries duration 7200 and a gain of 500 "Regular", while the -1 fails
// the visitor condition. The hosted event has no visitor field in this form.
void AnalyticsManager::ClaimOfflineEarnings(int duration, bool capped, int currency, int num_visitors)
{
    Row("ClaimOfflineEarnings").Send({duration, capped, currency, num_visitors});
}

// No currency amount is passed, so neither event shows a gain. The hosted event takes num_visitors
// without the condition used on the native side, so a negative count goes into it as given.
void AnalyticsManager::ClaimOfflineEarningsVideo(double multiplier, int duration, bool capped,
                                                 int num_visitors)
{
    Row("ClaimOfflineEarningsVideo").Send({multiplier, duration, capped, num_visitors});
}

// delta and currency are separate amounts: delta goes into the "AdvertisementPassed" event as
// "Regular", and currency is the gain in the claim event. Neither delta nor placement reaches the
// hosted event.
void AnalyticsManager::ClaimOfflineEarningsAdTokens(const std::string& placement, int delta,
                                                    double multiplier, int duration, bool capped,
                                                    int currency, int cost, int num_visitors)
{
    // The order here is what gives each value its index. The neighbouring integers would swap
    // without a compile error, and the row would then report, say, the cost as the gain.
    Row("ClaimOfflineEarningsAdTokens")
        .Send({placement, delta, multiplier, duration, capped, currency, cost, num_visitors});
}

// The piggy data is turned into its report form by ReadPiggyBankData before sending and takes
// index 6, which both the native and the hosted list read.
void AnalyticsManager::ClaimOfflineEarningsPremium(double multiplier, int duration, bool capped, int currency,
                                                   int cost, int num_visitors,
                                                   const QSDK::JSONNode& piggy_data)
{
    Row("ClaimOfflineEarningsPremium")
        .Send({multiplier, duration, capped, currency, cost, num_visitors, ReadPiggyBankData(piggy_data)});
}

// Here one argument serves both native events: with a currency of 300, "AdvertisementPassed" gets
// "Regular" 300 and the claim gets a gain of 300. The offline claim uses two arguments for this.
void AnalyticsManager::ClaimVIPEarningsAdTokens(const std::string& placement, double multiplier, int currency,
                                                int cost)
{
    Row("ClaimVIPEarningsAdTokens").Send({placement, multiplier, currency, cost});
}

// Without a placement the indexes start one lower than in the token form: multiplier 0, currency
// 1, cost 2, piggy data 3.
void AnalyticsManager::ClaimVIPEarningsPremium(double multiplier, int currency, int cost,
                                               const QSDK::JSONNode& piggy_data)
{
    Row("ClaimVIPEarningsPremium").Send({multiplier, currency, cost, ReadPiggyBankData(piggy_data)});
}

// The gain is a number of customers, not a currency, so it is sent as a plain integer with no
// balance, and the token spend is the one transaction of the event.
void AnalyticsManager::ClaimBusServiceAdTokens(const std::string& placement, double multiplier, int customers,
                                               int cost)
{
    Row("ClaimBusServiceAdTokens").Send({placement, multiplier, customers, cost});
}

// Takes no piggy data, so unlike the premium earnings claims its events carry no piggy progress.
void AnalyticsManager::ClaimBusServicePremium(double multiplier, int customers, int cost)
{
    Row("ClaimBusServicePremium").Send({multiplier, customers, cost});
}

// The same duration goes out under two names: "duration_seconds" in the "AdvertisementPassed"
// event and "duration" in the claim, so callers pass seconds.
void AnalyticsManager::ClaimCleaningServiceAdTokens(const std::string& placement, double multiplier,
                                                    int duration, int cost)
{
    Row("ClaimCleaningServiceAdTokens").Send({placement, multiplier, duration, cost});
}

void AnalyticsManager::ClaimCleaningServicePremium(double multiplier, int duration, int cost)
{
    Row("ClaimCleaningServicePremium").Send({multiplier, duration, cost});
}

// A skipped construction has no multiplier, so duration sits at index 1 and cost at 2, one lower
// than in the cleaning claim.
void AnalyticsManager::ClaimStationConstructionAdTokens(const std::string& placement, int duration, int cost)
{
    Row("ClaimStationConstructionAdTokens").Send({placement, duration, cost});
}

// For (600, 5) both events carry a duration of 600, and the cost of 5 is the premium spend of the
// native event.
void AnalyticsManager::ClaimStationConstructionPremium(int duration, int cost)
{
    Row("ClaimStationConstructionPremium").Send({duration, cost});
}

// The general form behind the two wrappers below. The event names are arguments themselves: index
// 0 names the native event and index 1 the hosted one. The currency type picks both the
// transaction and the balance beside it, hence BalanceOfArg in place of a fixed name. The hosted
// event does not carry the currency type, so its name has to tell the purchases apart.
void AnalyticsManager::PurchaseCurrencyWithPremium(const std::string& h_eventName,
                                                   const std::string& fb_eventName,
                                                   const std::string& currency_type, std::int64_t amount,
                                                   std::int64_t cost, const QSDK::JSONNode& piggy_data)
{
    // amount and cost are 64-bit here, and the hosted list reads them through A64 where the
    // int-based rows use A.
    Row("PurchaseCurrencyWithPremium")
        .Send({h_eventName, fb_eventName, currency_type, amount, cost, ReadPiggyBankData(piggy_data)});
}

// For an amount of 5000 and a cost of 20 the native event "PurchaseHourlyCash" shows 5000
// "Regular" gained and 20 "Premium" spent.
void AnalyticsManager::PurchaseHourlyCash(std::int64_t amount, std::int64_t cost,
                                          const QSDK::JSONNode& piggyData)
{
    PurchaseCurrencyWithPremium("PurchaseHourlyCash", "purchase_hourly_cash", "Regular", amount, cost,
                                piggyData);
}

// The tokens are the gain here, so "AdPassToken" appears with its own balance on the receiving
// side and the cost stays in "Premium". The row is shared with PurchaseHourlyCash, so a change to
// it alters both reports.
void AnalyticsManager::PurchaseAdTokensPremium(std::int64_t amount, std::int64_t cost,
                                               const QSDK::JSONNode& piggy_data)
{
    PurchaseCurrencyWithPremium("PurchaseAdTokens", "purchase_ad_tokens", "AdPassToken", amount, cost,
                                piggy_data);
}

// An assistant is no currency, so the id is sent as a parameter and the premium spend is the
// event's one transaction.
void AnalyticsManager::PurchaseAssistantPremium(const std::string& assistant_id, int cost,
                                                const QSDK::JSONNode& piggy_data)
{
    Row("PurchaseAssistantPremium").Send({assistant_id, cost, ReadPiggyBankData(piggy_data)});
}
