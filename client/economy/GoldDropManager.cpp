/*
 * Reads the player's drop cards from the script through named plugin calls and combines them with
 * catalog tuning to tell whether an interval is pending, ready, claimed or missed. ReadCard joins
 * a card's record with the tuning found by its drop id, and DueTime turns the pair into a due
 * moment that the countdown, timer and text methods share. Cards tuned with DiscardMissed follow a
 * calendar fixed at their start date; the others run from the last claim. Initialize has to run
 * before IsEnabled can answer true.
 */
#include "economy/GoldDropManager.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"
#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "core/TimeSpan.h"
#include "core/TimerUtils.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "store/Catalog.h"
#include "store/CatalogProduct.h"
#include "store/ProductID.h"
#include "tuning/detail/Documents.h"

namespace
{
bool ListsIndex(const QSDK::JSONNode& claimed, int index)
{
    const int64_t count = claimed.IsArray() ? claimed.GetChildCount() : 0;
    for (int64_t i = 0; i < count; ++i)
        if (claimed.Get(i).ConvertToLong() == index)
            return true;
    return false;
}

// Counts a missing or malformed list as zero claims, which lets such a card win over one with
// claims in GetUniqueActiveGoldIDs.
int64_t ClaimCount(const QSDK::JSONNode& record)
{
    const QSDK::JSONNode claimed = record.Get(GoldDropManager::CLAIMED);
    return claimed.IsArray() ? claimed.GetChildCount() : 0;
}
} // namespace

void GoldDropManager::Initialize()
{
    QSDK::JSONNode game = TuningDetail::Tuning("game");
    s_IsEnabled = game.HasKey("DropCardActive") && game.Get("DropCardActive").GetBool();
}

std::vector<std::string> GoldDropManager::GetAvailabelGoldIDs()
{
    const QSDK::JSONNode ids = QSDK::Plugin::CallQSDKFunction(GET_AVAILABLE_GOLD_DROPS).GetJSONNode();
    std::vector<std::string> result;
    const int64_t count = ids.IsArray() ? ids.GetChildCount() : 0;
    for (int64_t i = 0; i < count; ++i)
        result.push_back(ids.Get(i).ConvertToString());
    return result;
}

QSDK::JSONNode GoldDropManager::GetActiveGoldDrops()
{
    QSDK::JSONNode cards = QSDK::Plugin::CallQSDKFunction(GET_ACTIVE_GOLD_DROPS).GetJSONNode();
    if (cards.IsObject())
        return cards;
    GameDebug::LogWarning(std::string("GoldDropManager: \"") + GET_ACTIVE_GOLD_DROPS + "\" answered " +
                          (cards.IsValid() ? cards.WriteJson(false) : std::string("nothing")) +
                          "; no drop card is owned");
    return QSDK::JSONNode::ParseJSON("{}");
}

std::vector<std::string> GoldDropManager::GetActiveGoldIds()
{
    return GetActiveGoldDrops().GetKeys();
}

std::vector<std::string> GoldDropManager::GetUniqueActiveGoldIDs()
{
    const QSDK::JSONNode cards = GetActiveGoldDrops();
    // dropIds and chosen are parallel: the same position holds a drop id and the key picked for
    // it. With claim counts 3, 1 and 1 on one drop id, the second card replaces the first, and the
    // third, being no lower, changes nothing.
    std::vector<std::string> dropIds;
    std::vector<std::string> chosen;
    for (const std::string& key : cards.GetKeys())
    {
        const QSDK::JSONNode record = cards.Get(key);
        const std::string dropId = record.Get(DROP_ID).ConvertToString();
        size_t at = 0;
        while (at < dropIds.size() && dropIds[at] != dropId)
            ++at;
        if (at == dropIds.size())
        {
            dropIds.push_back(dropId);
            chosen.push_back(key);
        }
        else if (ClaimCount(record) < ClaimCount(cards.Get(chosen[at])))
            chosen[at] = key;
    }
    return chosen;
}

std::vector<std::string> GoldDropManager::GetActiveGoldIdsInOrder()
{
    const QSDK::JSONNode cards = GetActiveGoldDrops();
    std::vector<std::string> ordered;
    std::vector<int64_t> remaining;
    for (const std::string& key : cards.GetKeys())
    {
        const int64_t left = cards.Get({key, REMAINING}).ConvertToLong();
        // Insertion into two parallel lists kept in descending order. The >= steps past equal
        // counts, so cards with 5, 9 and 5 left come out as the 9, the first 5, the second 5; a
        // plain > would reverse the equals.
        size_t at = 0;
        while (at < remaining.size() && remaining[at] >= left)
            ++at;
        ordered.insert(ordered.begin() + static_cast<std::ptrdiff_t>(at), key);
        remaining.insert(remaining.begin() + static_cast<std::ptrdiff_t>(at), left);
    }
    return ordered;
}

QSDK::JSONNode GoldDropManager::GetGoldDropData(const std::string& unique_id)
{
    return GetActiveGoldDrops().Get(unique_id);
}

QSDK::JSONNode GoldDropManager::GetGoldDropTuning(const std::string& base_id)
{
    return GameManager::GetTuning("catalog").Get({"Items", base_id});
}

std::shared_ptr<CatalogProduct> GoldDropManager::GetGoldDropProduct(const std::string& unique_id)
{
    return Catalog::GetProduct(ProductID(GetGoldDropData(unique_id).Get(DROP_ID).ConvertToString()));
}

int GoldDropManager::GetGoldDropCurrentIntervalIdx(const std::string& unique_id)
{
    // A double is accepted as well as a long. Any other answer gives -1, with which
    // GetGoldDropIntervalState reports every index from 0 up as Pending.
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction(GET_CURRENT_GOLD_DROP_INTERVAL, unique_id);
    if (answer.GetParamType() == QSDK::ParamType::Long || answer.GetParamType() == QSDK::ParamType::Double)
        return static_cast<int>(answer.GetLong());
    GameDebug::LogWarning("GoldDropManager: \"" + std::string(GET_CURRENT_GOLD_DROP_INTERVAL) + "\" for \"" +
                          unique_id + "\" answered " + answer.ToString() + "; -1 is used");
    return -1;
}

GoldDropManager::Card GoldDropManager::ReadCard(const std::string& unique_id)
{
    Card card;
    card.m_Record = GetGoldDropData(unique_id);
    card.m_Tuning = GetGoldDropTuning(card.m_Record.Get(DROP_ID).ConvertToString());
    return card;
}

bool GoldDropManager::DueTime(const Card& card, int interval_idx, int64_t& due)
{
    const int64_t interval = card.m_Tuning.Get(INTERVAL).ConvertToLong();
    // A fixed calendar gives any index a due moment: start 1000, interval 86400 and index 2 give
    // 1000 + 172800 = 173800.
    if (card.m_Tuning.Get("DiscardMissed").ConvertToBool())
    {
        due = card.m_Record.Get(START_DATE).ConvertToLong() + interval * interval_idx;
        return true;
    }
    // Without a calendar only the next grant has a due moment, because later ones depend on claims
    // not yet made. Its index is the number already used up: 30 drops with 27 remaining make 3 the
    // next index, due one interval after the last claim.
    const int64_t next =
        card.m_Tuning.Get("Drops").ConvertToLong() - card.m_Record.Get(REMAINING).ConvertToLong();
    if (interval_idx != next)
        return false;
    due = card.m_Record.Get(LAST_CLAIM).ConvertToLong() + interval;
    return true;
}

GoldDropManager::GD_Interval_State GoldDropManager::GetGoldDropIntervalState(const std::string& unique_id,
                                                                             int interval_idx)
{
    // The order of the tests matters: a future index is settled without reading the card, and a
    // claimed current interval is caught before its time is looked at, so it can't show as Ready
    // again. Past indexes left unclaimed fall through to Missed.
    const int current = GetGoldDropCurrentIntervalIdx(unique_id);
    if (interval_idx > current)
        return GD_Interval_State::Pending;
    if (ListsIndex(GetGoldDropData(unique_id).Get(CLAIMED), interval_idx))
        return GD_Interval_State::Claimed;
    if (interval_idx == current)
        return GetGoldDropIdxTimeRemaining(unique_id, interval_idx) <= 0 ? GD_Interval_State::Ready
                                                                         : GD_Interval_State::Pending;
    return GD_Interval_State::Missed;
}

int64_t GoldDropManager::GetGoldDropIdxTimeRemaining(const std::string& unique_id, int interval_idx)
{
    int64_t due = 0;
    if (!DueTime(ReadCard(unique_id), interval_idx, due))
        return -1;
    return due - ServerTime::GetCurrentTime();
}

std::unique_ptr<ServerTimer> GoldDropManager::CreateDropTimer(const std::string& unique_id, int interval_idx)
{
    int64_t due = 0;
    if (!DueTime(ReadCard(unique_id), interval_idx, due))
        return nullptr;
    return std::make_unique<ServerTimer>(ServerTime::GetCurrentTime(), due);
}

std::string GoldDropManager::GetGoldDropIdxTime(const std::string& unique_id, int interval_idx)
{
    const int64_t seconds = GetGoldDropIdxTimeRemaining(unique_id, interval_idx);
    if (seconds <= 0)
        return std::string();
    return TimerUtils::TimeSpanToStringModified(TimeSpan::FromWholeSeconds(seconds), false);
}

void GoldDropManager::TryFinalizeGoldDrop(const std::string& unique_id)
{
    const Card card = ReadCard(unique_id);
    int64_t remaining = card.m_Record.Get(REMAINING).ConvertToLong();
    if (card.m_Tuning.Get("DiscardMissed").ConvertToBool())
    {
        // Intervals that passed since the last claim can no longer be claimed.
        const int64_t interval = card.m_Tuning.Get(INTERVAL).ConvertToLong();
        // Whole intervals are counted by integer division: 200000 seconds since the last claim at
        // 86400 each take off 2, so 3 remaining become 1 and the card stays. A zero interval skips
        // this, as it would divide by zero.
        if (interval != 0)
            remaining -=
                (ServerTime::GetCurrentTime() - card.m_Record.Get(LAST_CLAIM).ConvertToLong()) / interval;
    }
    if (remaining <= 0)
        QSDK::Plugin::CallQSDKFunction(COMMAND_FINALIZE_GOLD_DROP, unique_id);
}
