// AnalyticsManager's reports of purchases and offers: real-money purchases, the more-cash screen, the
// sales-agent offers (triggered, shown, bought), the daily reward, the drop card, the piggy bank's
// start, the store, offerwall payouts and franchise collections.

#include "platform/AnalyticsManager.h"

#include "boot/GameManager.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsEventShape.h"
#include "platform/AnalyticsReadings.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Debug.h"

#include <cmath>
#include <string_view>
#include <vector>

namespace
{
using namespace AnalyticsRows;

// The row below uses this call in place of a described event, because the sink has its own method
// for offerwall payouts. a[0] and a[1] follow the order of the Send call in
// TapjoyOfferwallRewardsClaimed. The amount starts there as an int, so taking the low 32 bits
// loses nothing.
Shape::SinkCall TapjoySink = [](Analytics& sink, Shape::Args a)
{ sink.TapjoyOfferwallRewardsClaimed(a[0].Text(), AnalyticsReadings::Low32(a[1].Integer())); };

// The table ties each reporting method to the events it sends. Numbers inside a row are positions
// in the list the method passes to Send, so adding or reordering an argument means changing the
// row and its Send call together.
const std::vector<Shape>& Rows()
{
    // The table is built on the first call and lives until the program ends, which is why Row can
    // hand out references into it.
    static const std::vector<Shape> s_Rows = {
        {.Method = "OnShowMoreCashScreen",
         .Native = {View("get_cash", {Int("low_offer_cash", A(0)), Int("low_offer_price", A(1)),
                                      Int("high_offer_cash", A(2)), Int("high_offer_price", A(3))})}},
        // (just enough, regular cost, premium cost)
        {.Method = "OnBuyMoreCash",
         .Native = {Event("LowCashPurchase", Choice(0, "low_offer", "high_offer"),
                          {Param("out_of_cash", "true"), CurrencyGain(1), CostSpend(2)})}},
        // (name, uid, trigger text, price in cents, active event key or "")
        {.Method = "OnSAOTrigger",
         .Native = {Event("SalesAgentOfferTrigger", A(0),
                          {Param("sao_uid", A(1)), Param("sao_trigger", A(2)),
                           Param("sao_currency_type", "USD"), Int("sao_price", A(3)),
                           Param("event_id", A(4)).If(NotEmpty(4)),
                           Param("event_type", EventTypeOf(4)).If(NotEmpty(4))})},
         .Hosted = Hosted("sao_trigger", {HText("name", A(0))})},
        // (name, event key, screen name, uid)
        {.Method = "OnSAODisplay",
         .Native = {Event("SalesAgentOfferDisplay", A(0),
                          {Param("sao_uid", A(3)), Param("screen_name", A(2)).If(NotEmpty(2)),
                           Param("event_id", A(1)).If(NotEmpty(1)),
                           Param("event_type", EventTypeOf(1)).If(NotEmpty(1))})},
         .Hosted = Hosted("sao_display", {HText("name", A(0))})},
        // (name, uid, screen name, event id, currency type, price, item id or "" for real money, piggy)
        {.Method = "OnSAOPurchase",
         .Native = {Event("SalesAgentOfferPurchase", A(0),
                          {Param("sao_uid", A(1)), Param("screen_name", A(2)).If(NotEmpty(2)),
                           Param("event_id", A(3)).If(NotEmpty(3)),
                           Param("event_type", EventTypeOf(3)).If(NotEmpty(3)),
                           Param("sao_currency_type", A(4)), Int("sao_price", A(5)),
                           CatalogLines(6).If(NotEmpty(6)), PiggyProgression(7)})},
         .Hosted = Hosted("sao_purchased", {HText("name", A(0)), HPiggy(7)})},
        // (reward list, index, reward item id)
        {.Method = "OnDailyRewardClaimed",
         .Native = {Event("ClaimDailyReward", {A(0), A64(1)}, {CatalogLines(2)})},
         .Hosted = Hosted("daily_reward_claimed",
                          {HText("reward_list", A(0)), HInt("index", A64(1)), HText("reward", A(2))})},
        {.Method = "ViewDropCardScreen",
         .Native = {View("DropCardScreen", {Int("daily_cards_claimed", A(0)), Int("daily_cards_missed", A(1)),
                                            Int("daily_cards_remaining", A(2))})},
         .Hosted =
             Hosted("open_drop_card", {HInt("daily_cards_claimed", A(0)), HInt("daily_cards_missed", A(1)),
                                       HInt("daily_cards_remaining", A(2))})},
        // (active day, interval reward)
        {.Method = "OnClaimDailyDrop",
         .Native = {Event(
             "ClaimDailyDropCard", {Lit("day-"), Grouped(0)},
             {Int("day_number", A(0)), Transaction("currency", "Premium", A(1), BalanceOf("Premium"))})},
         .Hosted = Hosted("claim_drop_card", {HInt("day_number", A(0)), HInt("interval_reward", A(1))})},
        // (maximum, current)
        {.Method = "OnPiggyBankUnlocked",
         .Native = {Event("PiggyBankStarted", {Lit("max-"), Grouped(0)},
                          {Progression("piggy_bank_premium", A(1), A(0), A(1))})},
         .Hosted = Hosted("piggy_bank_started", {HInt("piggy_current", A(1)), HInt("piggy_max", A(0))})},
        {.Method = "OnOpenStore", .Native = {View("store")}, .Hosted = Hosted("open_store")},
        {.Method = "TapjoyOfferwallRewardsClaimed",
         .Sink = TapjoySink,
         .Log = {Lit("!!!! Analytic Event- TapjoyOfferwallComplete( "), A(0), Lit(", "), A(1), Lit(" )")}},
        // (map id, currency, amount): the franchise's amount and balance at their full 64 bits.
        {.Method = "FranchiseCollected",
         .Native = {Event("CollectFranchiseGold", A(0),
                          {Transaction("currency", A(1), A64(2), Balance64OfArg(1))})}},
    };
    return s_Rows;
}

// The text must match a row's Method exactly. The compiler does not check that link, so rename a
// method's row and its lookup together.
const Shape& Row(std::string_view method)
{
    return Shape::Find(Rows(), method);
}

// The price times 100 with the fraction dropped, so 2.5 dollars gives 250. Saturate32 turns a NaN
// into 0 and holds a price beyond the 32-bit range at the range's end.
std::int32_t Cents(double dollars)
{
    return AnalyticsReadings::Saturate32(std::trunc(dollars * 100.0));
}

QSDK::JSONNode OfferTuning(const std::string& offer)
{
    // Without the "sales_offers" tuning the caller gets an empty node instead of a failure.
    // OnSAOTrigger then finds no text in "ProductID" and sends price 0.
    const QSDK::JSONNode offers = GameManager::GetTuning("sales_offers");
    return offers != nullptr && offers.IsValid() ? offers.Get({"Offers", offer}) : QSDK::JSONNode();
}

// The offer's name, "_" and its trigger count in the team document.
std::string OfferUid(const std::string& offer)
{
    // The count stays 0 when there is no game instance or the document holds no number for the
    // offer, so an offer "starter" without a count gets "starter_0", and with a count of 3
    // "starter_3".
    std::int32_t triggered = 0;
    if (const GameManager* game = GameManager::Instance())
    {
        const QSDK::JSONNode count = game->GetTeamDoc().Get({"sales_offers", offer, "triggered"});
        // The document's number is read as a double and cut to a whole one, so 3.0 is written as
        // "3" and not with decimals.
        if (count.IsNumber())
            triggered = AnalyticsReadings::Saturate32(std::trunc(count.GetDouble()));
    }
    // The count is read anew on each call. Trigger, display and purchase reports of one offer
    // therefore share a uid only while its count in the team document stays the same.
    return offer + "_" + std::to_string(triggered);
}

// "[[ a b][ c]][[ d]]" from the groups of conditions of the offer's "TriggerLogic"; "time" without one.
std::string TriggerText(const QSDK::JSONNode& logic)
{
    // An empty array counts as no logic at all, so it also gives "time" and not an empty text.
    if (!logic.IsArray() || logic.GetChildCount() == 0)
        return "time";
    std::string text;
    // The nesting is groups, then conditions, then entries. The logic [[["a","b"],["c"]],[["d"]]]
    // gives the text shown above: two groups, the first with two conditions.
    for (std::int64_t g = 0; g < logic.GetChildCount(); ++g)
    {
        const QSDK::JSONNode group = logic.Get(g);
        text += "[";
        // A group that is not an array has zero conditions and still writes its brackets, so it
        // appears as "[]" and the groups after it keep their positions. A condition that is not an
        // array is treated the same way below.
        const std::int64_t conditions = group.IsArray() ? group.GetChildCount() : 0;
        for (std::int64_t c = 0; c < conditions; ++c)
        {
            const QSDK::JSONNode condition = group.Get(c);
            text += "[";
            const std::int64_t entries = condition.IsArray() ? condition.GetChildCount() : 0;
            for (std::int64_t e = 0; e < entries; ++e)
            {
                const QSDK::JSONNode entry = condition.Get(e);
                // Text entries go in without quotes, and any other kind of entry is written as its
                // JSON. The space before each entry is what gives the "[ a b]" form.
                text += " " + (entry.IsString() ? entry.GetString() : entry.WriteJson(false));
            }
            text += "]";
        }
        text += "]";
    }
    return text;
}
} // namespace

void AnalyticsManager::IAPPurchased(const std::string& productID, std::int64_t piggyCurrencyAmount,
                                    int instantReward, int intervalReward, int dropCount, bool overlapping,
                                    bool consecutive)
{
    // The product id may come with or without the application's prefix: ReadProduct strips it for
    // the catalog lookup, and FullStoreID puts it on exactly once for the reports.
    const AnalyticsReadings::CatalogProductView product = AnalyticsReadings::ReadProduct(productID);
    const std::string storeID = AnalyticsReadings::FullStoreID(productID);
    std::vector<TransactionData> lines;
    if (!product.ItemID.empty())
        BuildProductList(lines, product.ItemID);
    const std::int32_t cents = Cents(product.USDPrice);
    // The type of the product's catalog item chooses the kind of purchase: "Bank", "GoldDrop" or
    // plain for anything else. The sink call, the hosted event and the log line all branch on
    // these two flags, so a new kind has to be handled in each of them.
    const std::string type = AnalyticsReadings::CatalogItemType(product.ItemID);
    const bool piggyBank = type == "Bank";
    const bool dropCard = type == "GoldDrop";
    // The bank's line tells what the bank held, not the builder's single bank.
    if (piggyBank && !lines.empty())
        lines.front().Delta = AnalyticsReadings::Low32(piggyCurrencyAmount);

    // The native sink and the hosted service are tested separately, so a missing sink does not
    // stop the hosted event, and the log line is written in either case.
    if (Analytics* sink = Sink())
    {
        // For a bank the amount travels twice: as the low 32 bits in the first line's Delta, set
        // just above, and as the full 64-bit value in the last argument. The Delta has to be
        // replaced before this call and before the rewards text is built.
        if (piggyBank)
            sink->IAPPiggyBankPurchased(storeID, cents, lines, piggyCurrencyAmount);
        else if (dropCard)
            sink->IAPDropCardPurchased(storeID, cents, lines, instantReward, intervalReward, dropCount,
                                       overlapping, consecutive);
        else
            sink->IAPPurchased(storeID, cents, lines);
    }

    // Both flags become words here, but only the drop card's hosted event uses them. The native
    // sink gets the booleans themselves.
    const char* active = overlapping ? "true" : "false";
    const char* requirement = consecutive ? "consecutive" : "interrupted";
    if (HostedReady())
    {
        // The user property is set before the event is logged, and for any purchase, whatever its
        // price or kind.
        Services::HostedAnalytics::SetUserProperty("spender", "true");
        std::vector<Services::HostedAnalytics::Parameter> parameters = {{"name", storeID},
                                                                        {"price", std::int64_t{cents}}};
        // A product without a positive duration sends no "duration" parameter at all, rather than
        // a zero.
        if (product.Duration > 0)
            parameters.push_back({"duration", product.Duration});
        if (dropCard)
        {
            // These parameters go out only for a drop card, since the reward and day arguments are
            // used for no other kind of purchase in this method.
            parameters.push_back({"repurchase_bonus", std::int64_t{instantReward}});
            parameters.push_back({"daily_premium_grant", std::int64_t{intervalReward}});
            parameters.push_back({"daily_premium_count", std::int64_t{dropCount}});
            parameters.push_back({"previous_drop_card_active", std::string(active)});
            parameters.push_back({"premium_collection_requirement", std::string(requirement)});
        }
        Services::HostedAnalytics::LogEvent("iap_purchased", parameters);
    }

    // The text is made from the same lines the sink received, so for a bank it shows the replaced
    // Delta. One line reads like " type currency name Premium delta 500 balance 700". The drop
    // card's log leaves it out and prints the two rewards instead.
    std::string rewards;
    for (const TransactionData& line : lines)
        rewards += " type " + line.Type + " name " + line.Name + " delta " + std::to_string(line.Delta) +
                   " balance " + std::to_string(line.Balance);
    const std::string duration = std::to_string(product.Duration);
    // The log takes the catalog price times 100 as a double, while the sink and the hosted event
    // get the whole number from Cents.
    const std::string cost = StringExtension::ToText(product.USDPrice * 100.0);
    if (piggyBank)
        Engine::Debug::Log(std::string(LOG_PREFIX) + "PurchaseIAP " + storeID + "Duration: " + duration +
                           " cost " + cost + " rewards " + rewards + " piggy_currency_amount " +
                           std::to_string(piggyCurrencyAmount));
    else if (dropCard)
        Engine::Debug::Log(std::string(LOG_PREFIX) + "PurchaseIAP Drop Card " + storeID +
                           " Duration: " + duration + " cost " + cost + " with instantReward " +
                           std::to_string(instantReward) + " and intervalReward " +
                           std::to_string(intervalReward));
    else
        Engine::Debug::Log(std::string(LOG_PREFIX) + "PurchaseIAP " + storeID + "Duration: " + duration +
                           " cost " + cost + " rewards " + rewards);
}

void AnalyticsManager::OnShowMoreCashScreen(std::int64_t lowOfferCash, std::int64_t lowOfferPrice,
                                            std::int64_t highOfferCash, std::int64_t highOfferPrice)
{
    Row("OnShowMoreCashScreen").Send({lowOfferCash, lowOfferPrice, highOfferCash, highOfferPrice});
}

void AnalyticsManager::OnBuyMoreCash(bool justEnough, const Cost& regular, const Cost& premium)
{
    // The first argument only picks between the "low_offer" and "high_offer" names. The regular
    // cost is reported as the currency gained and the premium cost as what was spent for it.
    Row("OnBuyMoreCash").Send({justEnough, regular, premium});
}

void AnalyticsManager::OnSAOTrigger(const std::string& name)
{
    const QSDK::JSONNode offer = OfferTuning(name);
    const QSDK::JSONNode productID = offer.Get("ProductID");
    // An offer whose "ProductID" is not text has no catalog price to read, so it is reported with
    // price 0.
    const std::int32_t price =
        productID.IsString() ? Cents(AnalyticsReadings::ReadProduct(productID.GetString()).USDPrice) : 0;
    // ActiveEventKey returns the active map's key whether or not that map is an event, so
    // IsInEvents has to be asked first. Outside an event the key is empty, and the row then leaves
    // out both "event_id" and "event_type".
    const std::string eventKey = AnalyticsReadings::IsInEvents() ? AnalyticsReadings::ActiveEventKey() : "";
    Row("OnSAOTrigger").Send({name, OfferUid(name), TriggerText(offer.Get("TriggerLogic")), price, eventKey});
}

void AnalyticsManager::OnSAODisplay(const std::string& name, const std::string& event_key,
                                    const std::string& screen_name)
{
    // The uid goes last here, at position 3, but second in the trigger and purchase rows. Copying
    // a Send list from one of those would put the values under the wrong names.
    Row("OnSAODisplay").Send({name, event_key, screen_name, OfferUid(name)});
}

void AnalyticsManager::OnSAOPurchase(const std::string& name, const std::string& productID,
                                     const std::string& event_id, const std::string& screen_name,
                                     const QSDK::JSONNode& piggy_data)
{
    const AnalyticsReadings::CatalogProductView product = AnalyticsReadings::ReadProduct(productID);
    // One test decides the currency, the price and the item id together, so they must stay in
    // agreement. A USD cost of 2.5 is sent as 250 with "USD", and a Premium cost of 250 is also
    // sent as 250, so only the currency type tells them apart.
    const bool realMoney = product.IsIAP();
    const std::int32_t price = realMoney
                                   ? Cents(product.CurrentCost.GetValue("USD"))
                                   : AnalyticsReadings::Saturate32(product.CurrentCost.GetValue("Premium"));
    // The screen name is sent before the event id, although the method takes them the other way
    // round. For real money the item id is empty, which makes the row omit the catalog lines.
    Row("OnSAOPurchase")
        .Send({name, OfferUid(name), screen_name, event_id, realMoney ? "USD" : "Premium", price,
               realMoney ? std::string() : product.ItemID, ReadPiggyBankData(piggy_data)});
}

void AnalyticsManager::OnDailyRewardClaimed(const std::string& rewardList, std::int64_t index,
                                            const std::string& reward)
{
    // The index keeps its 64 bits in both the native and the hosted event. The reward must be a
    // catalog item id, because the row builds the native event's lines from it.
    Row("OnDailyRewardClaimed").Send({rewardList, index, reward});
}

void AnalyticsManager::ViewDropCardScreen(int claimed, int missed, int remaining)
{
    Row("ViewDropCardScreen").Send({claimed, missed, remaining});
}

void AnalyticsManager::OnClaimDailyDrop(int active_day, int interval_reward)
{
    // The interval reward is reported natively as a change of the "Premium" currency, so this call
    // suits only rewards paid in that currency.
    Row("OnClaimDailyDrop").Send({active_day, interval_reward});
}

void AnalyticsManager::OnPiggyBankUnlocked(int maxSize, int curProgress)
{
    // The maximum goes first. The row uses it for the event's name and as the limit of the
    // progression, and uses the current amount twice inside that progression.
    Row("OnPiggyBankUnlocked").Send({maxSize, curProgress});
}

void AnalyticsManager::OnOpenStore()
{
    // The row has only fixed names, so the argument list is empty. An argument position added to
    // the row would need a value here.
    Row("OnOpenStore").Send({});
}

void AnalyticsManager::TapjoyOfferwallRewardsClaimed(const std::string& currencyType, int currencyAmount)
{
    Row("TapjoyOfferwallRewardsClaimed").Send({currencyType, currencyAmount});
}

void AnalyticsManager::FranchiseCollected(const std::string& mapId, const std::string& currency,
                                          std::int64_t amount)
{
    // The currency does double duty: it names the transaction and also selects the balance
    // reported with it. This row has no hosted event.
    Row("FranchiseCollected").Send({mapId, currency, amount});
}
