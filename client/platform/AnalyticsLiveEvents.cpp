// AnalyticsManager's reports of live events (joining, milestones, the countdown, the event boost shop
// and its boxes, leaderboard rewards) and of collectibles (the global-upgrades panel, a global
// upgrade's detail and purchase, a poster's level-up, a poster box).

#include "platform/AnalyticsManager.h"

#include "boot/GameManager.h"
#include "core/Cost.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsEventShape.h"
#include "platform/AnalyticsReadings.h"
#include "platform/vtganalytics/Corvid.h"

#include "Services/HostedAnalytics.h"

#include "Engine/Debug.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace
{
using namespace AnalyticsRows;

// Holds the reports that can be written as plain data. The numbers in A(n), Lower(n) and the like
// are positions in the list passed to Send, so changing the order in a row means changing its
// caller as well, and the reverse.
const std::vector<Shape>& Rows()
{
    // Built on the first call and kept for the rest of the program, so references returned by Row
    // stay valid. The sources store bare char pointers, which is sound for string literals but
    // would not be for temporary strings.
    static const std::vector<Shape> s_Rows = {
        // (event key, milestone id)
        {.Method = "OnEventJoined",
         .Native = {Event("EventMilestoneAvailable", A(1),
                          {Param("event_id", A(0)), Param("event_type", EventTypeOf(0))})},
         .Hosted = Hosted("event_milestone_available", {HText("milestone_id", A(1)), HText("event_id", A(0)),
                                                        HText("event_type", EventTypeOf(0))})},
        {.Method = "OnEventCountDown",
         .Native = {View("EventCountdown", {Param("event_id", A(0)), Param("event_type", EventTypeOf(0)),
                                            Int("count_down_seconds", A(1))})},
         .Hosted = Hosted("event_countdown", {HText("event_id", A(0)), HText("event_type", EventTypeOf(0)),
                                              HInt("count_down_seconds", A(1))})},
        {.Method = "OnEventBoostOpened",
         .Native = {View("EventBoostDisplay",
                         {Param("event_id", A(0)), Param("event_type", EventTypeOf(0))})},
         .Hosted =
             Hosted("event_boost_display", {HText("event_id", A(0)), HText("event_type", EventTypeOf(0))})},
        // (premium, box id, cost, piggy)
        {.Method = "OnPurchaseEventBoostBox",
         .Native = {Event("PurchaseEventBoostBox", A(1),
                          {Param("event_id", ActiveEventKey()), Param("event_type", ActiveEventType()),
                           Param("is_premium", BoolText(0)), CostSpend(2), PiggyProgression(3)})},
         .Hosted = Hosted("event_boost_box_purchase",
                          {HText("event_id", ActiveEventKey()), HText("event_type", ActiveEventType()),
                           HText("boost_gacha_id", A(1)), HText("premium", BoolText(0)),
                           HDouble("cost", CostSum(2))})},
        // (name, premium price, item id, piggy)
        {.Method = "OnPurchaseEventBoost",
         .Native = {Event("PurchaseEventBoost", A(0),
                          {Param("event_id", ActiveEventKey()), Param("event_type", ActiveEventType()),
                           Transaction("currency", "Premium", Neg(1), BalanceOf("Premium")), CatalogLines(2),
                           PiggyProgression(3)})},
         .Hosted = Hosted("purchase_event_boost", {HText("name", A(0)), HPiggy(3)})},
        // (boost id, boosts left)
        {.Method = "OnActivateEventBoost",
         .Native = {Event("ActivateEventBoost", A(0),
                          {Param("event_id", ActiveEventKey()), Param("event_type", ActiveEventType()),
                           Transaction("currency", A(0), Const(-1), A(1))})}},
        {.Method = "OnGlobalUpgradesOpen",
         .Native = {View("global_upgrade_panel")},
         .Hosted = Hosted("open_global_upgrade_panel", {}, true)},
        // (collectible id, category, level)
        {.Method = "OnGlobalUpgradeDetailViewed",
         .Native = {View({Lit("global_upgrade_panel_"), Lower(1), Lit("_detail")},
                         {Param("collectible_id", A(0)), Int("user_balance", A(2))})},
         .Hosted = Hosted({Lit("global_upgrade_panel_"), Lower(1), Lit("_detail")},
                          {HText("collectible_id", A(0)), HInt("user_balance", A(2))})},
        // (collectible id, category, cost, piggy, level)
        {.Method = "PurchaseGlobalUpgrade",
         .Native = {Event({Lit("PurchaseGlobalUpgrade"), A(1)}, A(0),
                          {Transaction({Lit("global_upgrade_"), Lower(1)}, A(0), Const(1), A(4)),
                           CostSpend(2), PiggyProgression(3)})},
         .Hosted = Hosted({Lit("purchase_global_upgrade_"), Lower(1)},
                          {HText("collectible_id", A(0)), HDouble("cost", CostSum(2)), HPiggy(3)})},
    };
    return s_Rows;
}

// Searches by name on each report. A misspelt or missing name is not found out until the report is
// made, when Find throws std::logic_error.
const Shape& Row(std::string_view method)
{
    return Shape::Find(Rows(), method);
}

// Both tests are needed before a node's children are counted or read; callers treat a node that
// fails as having no entries.
bool IsNode(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid();
}

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Anything that is not a number counts as 0, so an incomplete entry still yields a report instead
// of stopping it.
std::int32_t Number32(const QSDK::JSONNode& node)
{
    return node.IsNumber() ? AnalyticsReadings::Low32(node.GetLong()) : 0;
}

// Indexes are used as given, counting from 0 in OnEventJoined, so an event's first milestone is
// "milestone_0". Joining and completing share this function so that their ids match.
std::string MilestoneId(std::int64_t index)
{
    return "milestone_" + std::to_string(index);
}

// Returns a fresh list that callers may alter, as the milestone report does with Delta and
// Balance. The list can be empty, so check before using front().
std::vector<AnalyticsManager::TransactionData> LinesOf(const std::string& itemId)
{
    std::vector<AnalyticsManager::TransactionData> lines;
    AnalyticsManager::BuildProductList(lines, itemId);
    return lines;
}

void AddLine(VTGAnalytics::Event& event, const AnalyticsManager::TransactionData& line)
{
    event.addTransaction(line.Type, line.Name, line.Delta, line.Balance);
}

// "weekly_group_7" gives "weekly_group"; an id without "_", or ending in one, stays as it is.
std::string ShortLeaderboardId(const std::string& id)
{
    // Cuts at the last underscore without looking at what follows: "weekly_group_7" loses "_7",
    // and "weekly_group" would lose "_group".
    const std::size_t last = id.rfind('_');
    return last == std::string::npos || last + 1 == id.size() ? id : id.substr(0, last);
}
} // namespace

// ---- milestones -----------------------------------------------------------------------------------

void AnalyticsManager::OnEventJoined(const std::string& event_id, const QSDK::JSONNode& event_milestones)
{
    // A missing node counts as zero milestones, and then nothing is sent.
    const std::int64_t milestones = IsNode(event_milestones) ? event_milestones.GetChildCount() : 0;
    // One report per milestone: three children send milestone_0, milestone_1 and milestone_2. The
    // temporary id lives until Send returns, which matters because the argument only views it.
    for (std::int64_t i = 0; i < milestones; ++i)
        Row("OnEventJoined").Send({event_id, MilestoneId(i)});
}

// Builds its event by hand, because the contents depend on the collectible data and on what the
// script answers for each reward. The event stays open through the whole method and is recorded
// once, near the end; the hosted event carries the milestone's own values but no rewards.
void AnalyticsManager::OnEventMilestoneCompleted(const std::string& event_id, int index, const std::string&,
                                                 const std::vector<std::string>& items,
                                                 const QSDK::JSONNode& collectible_data)
{
    const std::string milestone = MilestoneId(index);
    const std::string eventType = AnalyticsReadings::EventType(event_id);
    const std::int32_t milestones = AnalyticsReadings::NumMilestones(event_id);
    // Serves as the native progression name and as the prefix of two hosted parameter names. For
    // an event "tour", these are "event_milestone_completed_tour_progress" and
    // "event_milestone_completed_tour_maxProgress".
    const std::string progress = "event_milestone_completed_" + event_id;

    VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent("EventMilestoneCompleted", milestone, 1);
    event.addParameter("event_id", event_id);
    event.addParameter("event_type", eventType);
    event.addProgression(progress, index, milestones, 1);
    if (IsNode(collectible_data) && collectible_data.IsObject())
    {
        // The object is keyed by collectible id, and each entry is read by position: 0 is the
        // category, 1 the current amount, 2 the amount needed and 3 the amount gained.
        for (const std::string& id : collectible_data.GetKeys())
        {
            const QSDK::JSONNode e = collectible_data.Get(id);
            const std::int32_t current = Number32(e.Get(std::int64_t{1}));
            const std::int32_t needed = Number32(e.Get(std::int64_t{2}));
            const std::int32_t gained = Number32(e.Get(std::int64_t{3}));
            // An unfinished collectible is reported as progress: current 3, needed 5 and gained 2
            // give a progression of 3 out of 5 with a step of 2. At 5 of 5 it is reported through
            // its catalog lines instead. If both numbers are unreadable, 0 < 0 is false and the
            // catalog path is taken.
            if (current < needed)
            {
                // The explicit integer type selects lookup by position; a bare 0 is also a null
                // pointer constant and could match a lookup by key.
                const QSDK::JSONNode category = e.Get(std::int64_t{0});
                event.addProgression(
                    "global_upgrade_" + LowerCase(category.IsString() ? category.GetString() : "") + "_" + id,
                    current, needed, gained);
                continue;
            }
            std::vector<TransactionData> lines = LinesOf(id);
            // Only the first line takes the gained and current amounts; further lines keep the
            // values BuildProductList gave them. The check is needed because front() on an empty
            // vector is undefined.
            if (!lines.empty())
            {
                lines.front().Delta = gained;
                lines.front().Balance = current;
            }
            for (const TransactionData& line : lines)
                AddLine(event, line);
        }
    }
    if (HostedReady())
        Services::HostedAnalytics::LogEvent("event_milestone_completed",
                                            {{"milestone_id", milestone},
                                             {"event_id", event_id},
                                             {"event_type", eventType},
                                             {progress + "_progress", std::int64_t{index}},
                                             {progress + "_maxProgress", std::int64_t{milestones}}});
    for (const std::string& item : items)
    {
        // Each line is copied, since its balance may be replaced before it is added.
        for (TransactionData line : LinesOf(item))
        {
            if (line.Type == "poster")
            {
                // A poster's balance comes from the script's "dups" count instead of the catalog
                // line. Without an answer, the balance is 0 and the progression name ends in
                // "_level_0".
                const QSDK::JSONNode data = AnalyticsReadings::CallForNode("GetCollectibleData", {line.Name});
                line.Balance = IsNode(data) ? Number32(data.Get("dups")) : 0;
                const std::string level = IsNode(data) ? std::to_string(Number32(data.Get("level"))) : "0";
                event.addProgression(line.Name + "_level_" + level,
                                     IsNode(data) ? Number32(data.Get("cur_progress")) : 0, line.Balance,
                                     line.Delta);
            }
            else if (line.Type.starts_with("global_upgrade_"))
            {
                // For global upgrades, element 1 of the script's answer becomes the balance, or 0
                // without an answer. Lines of other types keep the balance they came with.
                const QSDK::JSONNode progressData =
                    AnalyticsReadings::CallForNode("GetWinnableUpgradesProgress", {line.Name});
                line.Balance = IsNode(progressData) ? Number32(progressData.Get(std::int64_t{1})) : 0;
            }
            AddLine(event, line);
        }
    }
    // Must come after both reward loops, since they are still adding to the event.
    event.record();
    Engine::Debug::Log("!!!! Analytic Event-Milestone Completed for " + event_id + " : " + milestone);
}

// ---- other live-event reports ---------------------------------------------------------------------

void AnalyticsManager::OnEventCountDown(const std::string& event_id, int time_left)
{
    Row("OnEventCountDown").Send({event_id, time_left});
}

void AnalyticsManager::OnEventBoostOpened(const std::string& event_id)
{
    Row("OnEventBoostOpened").Send({event_id});
}

void AnalyticsManager::OnPurchaseEventBoostBox(bool premium, const std::string& box_id,
                                               const QSDK::JSONNode& rewardData, const Cost& cost,
                                               const QSDK::JSONNode& piggy_data)
{
    // Kept in a local because the argument stores the address of the optional, not a copy. It is
    // read once and serves every pass of the loop.
    const std::optional<PiggyBank> piggy = ReadPiggyBankData(piggy_data);
    // Only the number of rewards matters here: the row is sent once per child, and a missing or
    // empty node sends nothing.
    const std::int64_t entries = IsNode(rewardData) ? rewardData.GetChildCount() : 0;
    for (std::int64_t i = 0; i < entries; ++i)
        Row("OnPurchaseEventBoostBox").Send({premium, box_id, cost, piggy});
}

void AnalyticsManager::OnPurchaseEventBoost(const std::string& name, const std::string& productID,
                                            const QSDK::JSONNode& piggy_data)
{
    // The row views product.ItemID, so the product has to stay alive until Send has returned.
    const AnalyticsReadings::CatalogProductView product = AnalyticsReadings::ReadProduct(productID);
    // The price is passed as a positive number and the row negates it: a price of 50 goes out as a
    // transaction of -50. The piggy-bank temporary lives until the end of this statement, which
    // covers the whole Send call.
    Row("OnPurchaseEventBoost")
        .Send({name, AnalyticsReadings::Saturate32(product.CurrentCost.GetValue("Premium")), product.ItemID,
               ReadPiggyBankData(piggy_data)});
}

void AnalyticsManager::OnActivateEventBoost(const std::string& boost_id, int boost_count)
{
    // The row pairs a fixed change of -1 with boost_count as the balance, so the count has to be
    // the one left after the boost was used.
    Row("OnActivateEventBoost").Send({boost_id, boost_count});
}

// Reports the claimed rank and adds the catalog lines of each reward to the native event. The
// hosted event carries the leaderboard's id, grouping and position, without the event id or the
// rewards.
void AnalyticsManager::LeaderboardRanking(const std::string& eventID, const std::string& leaderboardID,
                                          int rank, const QSDK::JSONNode& leaderboardRewards)
{
    const std::string shortId = ShortLeaderboardId(leaderboardID);
    std::string grouping;
    if (const GameManager* game = GameManager::Instance())
    {
        // The lookup needs the full leaderboard id; the shortened one is used only in the reports.
        // Grouping stays empty when there is no game manager or the bucket is not a string.
        const QSDK::JSONNode bucket = game->GetTeamDoc().Get({"leaderboard", leaderboardID, "bucket"});
        if (bucket.IsString())
            grouping = bucket.GetString();
    }
    const std::string position = std::to_string(rank);

    VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent("ClaimEventLeaderboardReward", eventID, 1);
    event.addParameter("event_type", AnalyticsReadings::EventType(eventID));
    event.addParameter("leaderboard_id", shortId);
    event.addParameter("leaderboard_grouping", grouping);
    event.addParameter("leaderboard_position", position);
    // The node must also be an array, because the loop reads rewards by position. Otherwise the
    // count is 0 and the rank is reported without rewards.
    const std::int64_t rewards =
        IsNode(leaderboardRewards) && leaderboardRewards.IsArray() ? leaderboardRewards.GetChildCount() : 0;
    for (std::int64_t i = 0; i < rewards; ++i)
    {
        const std::string id = leaderboardRewards.Get(i).GetString();
        // An unknown item is logged and skipped, so the remaining rewards and the event itself
        // still go out.
        if (!AnalyticsReadings::CatalogHasItem(id))
        {
            Engine::Debug::LogError("Item not found in Catalog: *" + id + "*");
            continue;
        }
        for (const TransactionData& line : LinesOf(id))
            AddLine(event, line);
    }
    event.record();
    if (HostedReady())
        Services::HostedAnalytics::LogEvent("leaderboard_ranking", {{"leaderboard_id", shortId},
                                                                    {"leaderboard_grouping", grouping},
                                                                    {"leaderboard_position", position}});
}

// ---- collectibles ---------------------------------------------------------------------------------

void AnalyticsManager::OnGlobalUpgradesOpen()
{
    // The row reads no arguments, so an empty list is enough. Its hosted event is marked to go out
    // with an empty parameter list instead of as a bare name.
    Row("OnGlobalUpgradesOpen").Send({});
}

void AnalyticsManager::OnGlobalUpgradeDetailViewed(const std::string& collectible_id, const std::string& type,
                                                   int level)
{
    // The type becomes part of both event names in lower case: "Stage" gives
    // "global_upgrade_panel_stage_detail". The level is sent as "user_balance".
    Row("OnGlobalUpgradeDetailViewed").Send({collectible_id, type, level});
}

void AnalyticsManager::PurchaseGlobalUpgrade(const std::string& collectible_id, const std::string& type,
                                             const Cost& cost, const QSDK::JSONNode& piggy_data)
{
    // The script is asked for the level at the time of the report, and the row uses it as the
    // balance beside a change of 1. It is passed last because the row reads it at position 4.
    const std::int64_t level = AnalyticsReadings::CallForInteger("GetCollectibleItemLevel", {collectible_id});
    Row("PurchaseGlobalUpgrade").Send({collectible_id, type, cost, ReadPiggyBankData(piggy_data), level});
}

// Sends a native event only. The level-up is a progression, and an optional global-upgrade reward
// is added as a transaction.
void AnalyticsManager::PosterLeveledUp(const std::string& poster_id, int new_level, int max_level, int delta,
                                       const std::string& global_upgrade_reward, int gu_balance)
{
    VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent("PosterLevelUp", poster_id, 1);
    event.addProgression(poster_id, new_level, max_level, delta);
    if (!global_upgrade_reward.empty())
    {
        const std::vector<TransactionData> lines = LinesOf(global_upgrade_reward);
        // Type, name and amount come from the reward's first catalog line, but the balance is the
        // caller's gu_balance. A reward without catalog lines adds no transaction.
        if (!lines.empty())
            event.addTransaction(lines.front().Type, lines.front().Name, lines.front().Delta, gu_balance);
    }
    event.record();
}

// Goes through the price first, because the hosted event needs the total, and then adds the
// rewards to the still open native event. That event is recorded even when there are no rewards.
void AnalyticsManager::OnPurchasedPosterGacha(const std::string& box_id, const QSDK::JSONNode& rewardData,
                                              const Cost& cost)
{
    VTGAnalytics::Event event = VTGAnalytics::Corvid::newEvent("PurchasedPosterGacha", box_id, 1);
    double sum = 0.0;
    std::string costs;
    for (const auto& [currency, amount] : cost.GetCosts())
    {
        // Read once per currency so that the transaction and the log text show the same balance.
        const std::int32_t balance = AnalyticsReadings::Balance32(currency);
        // Widened to 64 bits before the minus sign, because the smallest 32-bit value has no
        // 32-bit negative.
        event.addTransaction("currency", currency, -std::int64_t{AnalyticsReadings::Saturate32(amount)},
                             balance);
        // Adds the unrounded amounts across all currencies: 50 of one and 200 of another give a
        // hosted cost of 250.
        sum += amount;
        costs +=
            currency + " delta -" + StringExtension::ToText(amount) + " balance " + std::to_string(balance);
    }
    if (HostedReady())
        Services::HostedAnalytics::LogEvent("poster_gacha_purchased",
                                            {{"poster_gacha_id", box_id}, {"cost", sum}});
    if (IsNode(rewardData) && rewardData.IsObject())
    {
        for (const std::string& id : rewardData.GetKeys())
        {
            const QSDK::JSONNode entry = rewardData.Get(id);
            // The type is checked before the value is read, so a missing or non-boolean flag makes
            // the entry a poster.
            const bool globalUpgrade =
                entry.Get("global_upgrade").IsBool() && entry.Get("global_upgrade").GetBool();
            const std::string type =
                globalUpgrade ? "global_upgrade_" + LowerCase(AnalyticsReadings::GlobalUpgradeCategory(id))
                              : "poster";
            // The balance field depends on the kind: a global upgrade reports its current
            // progress, a poster its "dups" count. An upgrade with cur_progress 4 is sent as a
            // change of 1 with a balance of 4.
            const std::int32_t balance = Number32(entry.Get(globalUpgrade ? "cur_progress" : "dups"));
            event.addTransaction(type, id, 1, balance);
            event.addProgression(id, Number32(entry.Get("cur_progress")),
                                 Number32(entry.Get("max_to_levelup")), Number32(entry.Get("delta")));
        }
    }
    event.record();
    Engine::Debug::Log(std::string(LOG_PREFIX) + "OnPurchasedPosterGacha " + box_id + " costs " + costs +
                       " rewardData: " + JSONToString(rewardData, 0));
}
