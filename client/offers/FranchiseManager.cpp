/*
 * Forwards the per-map questions to the script object in m_ServerManager and keeps here only the
 * feature switch, the unlock latch, the assistant's ownership and one timer. Initialize has to run
 * first: until it has set m_ServerManager, those queries answer false, 0 or an empty reward.
 * Scheduling finds the nearest cooldown, arms m_RewardCheckTimer and asks the runtime for
 * FranchiseTimerPass, which calls CheckRewardTimer each frame. Claims and changes of availability
 * are told to the rest of the program by events.
 */
#include "offers/FranchiseManager.h"

#include "core/GameDebug.h"
#include "core/GameEvents/BoostEvents.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "offers/SalesOffersManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Plugin.h"
#include "tuning/detail/Documents.h"
#include "ui/TheaterSelect.h"

#include "Engine/RuntimeModule.h"

#include <cmath>

namespace
{
// The per-frame pass of the runtime that checks the manager's timer. The manager outlives runtimes
// (tests make one per case): the pass is added again by each schedule.
class FranchiseTimerPass final : public Engine::RuntimeModule
{
public:
    // Cheap while nothing is armed: CheckRewardTimer returns at once without a timer.
    void OnUpdate() override { FranchiseManager::Instance().CheckRewardTimer(); }
};

// An object without keys passes too, so ClaimReward looks for a currency itself afterwards.
bool IsRewardObject(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid() && node.IsObject();
}
} // namespace

FranchiseManager::FranchiseManager() = default;
FranchiseManager::~FranchiseManager() = default;

FranchiseManager& FranchiseManager::Instance()
{
    static FranchiseManager s_Instance;
    return s_Instance;
}

void FranchiseManager::Initialize()
{
    QSDK::JSONNode game = TuningDetail::Tuning("game");
    // A missing "FranchiseActive" leaves the feature off.
    m_IsEnabled = game.HasKey("FranchiseActive") && game.Get("FranchiseActive").GetBool();
    m_ServerManager = TuningDetail::CallScript("get_franchise_manager").GetQSDKObject();
    // Read before the purchase listener exists, so an assistant owned from the start does not lead
    // OnAssistantPurchased to reset the cooldowns.
    m_IsFranchiseAssistantOwned = TuningDetail::CallScript("HasAssistant", {FRANCHISE_ASSISTANT}).GetBool();
    // Needs m_IsEnabled and m_ServerManager as set above: without them no map counts as franchised
    // and no timer would be armed.
    ScheduleRewardAvailabilityCheck();
    if (!m_AssistantPurchased.IsSubscribed())
        m_AssistantPurchased = EventManager::AddListener<GameEvents::AssistantPurchasedEvent>(
            EventManager::EventDelegate<GameEvents::AssistantPurchasedEvent>(
                [](const GameEvents::AssistantPurchasedEvent&) { Instance().OnAssistantPurchased(); }));
}

bool FranchiseManager::IsMapFranchised(const std::string& mapID) const
{
    if (!m_IsEnabled || !m_ServerManager)
        return false;
    return TuningDetail::CallMethod(m_ServerManager, "get_map_franchised", {mapID}).GetBool();
}

bool FranchiseManager::IsMapFranchised(const std::string& mapID, const QSDK::JSONNode& mapData) const
{
    // Checked before the map data is looked at, so a "Franchised" flag in it does not count while
    // the feature is off.
    if (!m_IsEnabled || !m_ServerManager)
        return false;
    if (mapData != nullptr && mapData.IsValid() && mapData.IsObject() && mapData.HasKey("Franchised"))
        return mapData.Get("Franchised").GetBool();
    return IsMapFranchised(mapID);
}

// Without a script manager the 0 reads as ready. The scans over all maps ask IsMapFranchised
// first, which is false in that case, so they do not take it for a reward.
std::int64_t FranchiseManager::GetCooldown(const std::string& mapID) const
{
    if (!m_ServerManager)
        return 0;
    return TuningDetail::CallMethod(m_ServerManager, "get_cooldown_remaining", {mapID}).GetLong();
}

std::int64_t FranchiseManager::GetTotalCooldown(const std::string& mapID) const
{
    if (!m_ServerManager)
        return 0;
    return TuningDetail::CallMethod(m_ServerManager, "get_cooldown", {mapID}).GetLong();
}

QSDK::JSONNode FranchiseManager::GetReward(const std::string& mapID) const
{
    QSDK::JSONNode reward;
    if (m_ServerManager)
        reward = TuningDetail::CallMethod(m_ServerManager, "get_reward_final", {mapID}).GetJSONNode();
    if (!IsRewardObject(reward))
    {
        GameDebug::LogWarning("FranchiseManager: the franchise reward of " + mapID +
                              " is not an object; no reward is shown");
        // A real empty object rather than a null node, so callers can ask for its keys without a
        // check of their own.
        return QSDK::JSONNode::ParseJSON("{}");
    }
    return reward;
}

std::int64_t FranchiseManager::GetFranchiseAssistantMaxCollectTime() const
{
    QSDK::JSONNode assistants = TuningDetail::Tuning("assistants");
    if (assistants == nullptr || !assistants.HasKey("assistants"))
        return 0;
    QSDK::JSONNode entry = assistants.Get("assistants");
    if (!entry.IsObject() || !entry.HasKey(FRANCHISE_ASSISTANT))
        return 0;
    entry = entry.Get(FRANCHISE_ASSISTANT);
    if (!entry.IsObject() || !entry.HasKey("max_time_for_collect"))
        return 0;
    return entry.Get("max_time_for_collect").GetLong();
}

std::int64_t FranchiseManager::GetFranchiseAssistantTimeRemaining(const std::string& mapID) const
{
    if (!m_ServerManager)
        return 0;
    return TuningDetail::CallMethod(m_ServerManager, "get_franchise_assistant_timer_remaining", {mapID})
        .GetLong();
}

// Maps that are ready are skipped, not taken as the minimum. Cooldowns of 300, 0 and 120 set
// nearest to 300, pass over the 0 and end at 120. The -1 cannot be mistaken for a cooldown, since
// only positive values are stored.
std::int64_t FranchiseManager::GetNearestCooldown() const
{
    std::int64_t nearest = -1;
    for (const std::string& mapID : TheaterSelect::MapsList())
    {
        if (!IsMapFranchised(mapID))
            continue;
        const std::int64_t cooldown = GetCooldown(mapID);
        if (cooldown <= 0)
            continue;
        if (nearest == -1 || cooldown < nearest)
            nearest = cooldown;
    }
    return nearest;
}

bool FranchiseManager::AreRewardsAvailable() const
{
    for (const std::string& mapID : TheaterSelect::MapsList())
        if (IsMapFranchised(mapID) && GetCooldown(mapID) <= 0)
            return true;
    return false;
}

// Scans the maps on each call until one is franchised; after that it answers without asking the
// script. While the feature is off no map counts, so the latch stays open.
bool FranchiseManager::IsFranchiseSystemUnlocked()
{
    if (m_IsFranchiseSystemUnlocked)
        return true;
    for (const std::string& mapID : TheaterSelect::MapsList())
        if (IsMapFranchised(mapID))
        {
            m_IsFranchiseSystemUnlocked = true;
            break;
        }
    return m_IsFranchiseSystemUnlocked;
}

void FranchiseManager::ScheduleRewardAvailabilityCheck()
{
    // Raised before the search for a cooldown, so it goes out even when there is no timer to arm.
    EventManager::Raise(GameEvents::FranchiseRewardAvailabilityChanged());
    m_RewardCheckTimer.reset();
    m_RewardCheckDueAt = 0;
    const std::int64_t nearest = GetNearestCooldown();
    // Covers the -1 of "nothing cools down"; the old timer and its due time are already cleared by
    // then.
    if (nearest <= 0)
        return;
    m_RewardCheckTimer = std::make_unique<ServerTimer>(nearest);
    // The same moment as the timer's end, kept as absolute server time: at 1000 with a nearest
    // cooldown of 120 it is 1120.
    m_RewardCheckDueAt = ServerTime::GetCurrentTime() + nearest;
    // The result is not needed; asking for the pass is what puts it into the current runtime.
    Engine::RuntimeModule::Get<FranchiseTimerPass>();
}

void FranchiseManager::CheckRewardTimer()
{
    if (m_RewardCheckTimer == nullptr || !m_RewardCheckTimer->Elapsed())
        return;
    // Cleared before the event, so that a listener that schedules again keeps its new timer, and
    // so that one timer announces only once.
    m_RewardCheckTimer.reset();
    m_RewardCheckDueAt = 0;
    EventManager::Raise(GameEvents::FranchiseRewardAvailabilityChanged());
}

void FranchiseManager::ClaimReward(const std::string& mapID)
{
    const QSDK::JSONNode reward =
        QSDK::Plugin::CallQSDKFunction("CommandClaimFranchiseReward", mapID).GetJSONNode();
    if (!IsRewardObject(reward))
    {
        GameDebug::LogWarning("FranchiseManager: the franchise reward of " + mapID + " was not claimed");
        return;
    }
    const std::vector<std::string> currencies = reward.GetKeys();
    if (currencies.empty())
        GameDebug::LogWarning("FranchiseManager: the franchise reward of " + mapID +
                              " names no currency; nothing is shown");
    else
    {
        // The toast gets the whole reward, while the analytics report names only its first
        // currency.
        const std::string& currency = currencies.front();
        const double amount = reward.Get(currency).GetDouble();
        EventManager::Raise(GameEvents::ShowRewardsEvent(reward, true));
        // Converting a NaN or an infinity to an integer is undefined, so such an amount is
        // reported as 0. Fractions are cut: 12.9 is reported as 12.
        AnalyticsManager::FranchiseCollected(mapID, currency,
                                             std::isfinite(amount) ? static_cast<std::int64_t>(amount) : 0);
    }
    // Raised for a reward without a currency too: the claim went through, and FranchiseInfo has to
    // read the new cooldown.
    EventManager::Raise(GameEvents::FranchiseRewardClaimedEvent());
}

// The event is not asked which assistant was bought; the script is asked whether this one is owned
// now. The purchase of another assistant therefore changes nothing, and neither does one that
// comes after ownership is known.
void FranchiseManager::OnAssistantPurchased()
{
    const bool owned = TuningDetail::CallScript("HasAssistant", {FRANCHISE_ASSISTANT}).GetBool();
    if (!owned || m_IsFranchiseAssistantOwned)
        return;
    // Set before the command, so a purchase event arriving while it runs does not reset the
    // cooldowns a second time.
    m_IsFranchiseAssistantOwned = true;
    QSDK::Plugin::CallQSDKFunction("CommandResetFranchisedMapsCooldown");
    EventManager::Raise(GameEvents::FranchiseRewardAvailabilityChanged());
}

void FranchiseManager::ResetForTests()
{
    m_AssistantPurchased.Remove();
    m_AssistantPurchased = {};
    m_ServerManager = {};
    m_RewardCheckTimer.reset();
    m_RewardCheckDueAt = 0;
    m_IsEnabled = false;
    m_IsFranchiseSystemUnlocked = false;
    m_IsFranchiseAssistantOwned = false;
}

// Asking may itself close the unlock latch, by finding the first franchised map.
void FranchiseManager::TryDisplayAssistantSpecialOffer()
{
    if (IsFranchiseSystemUnlocked())
        SalesOffersManager::TriggerAndDisplayOffers(CLOSE_THEATER_PANEL, nullptr, nullptr);
}
