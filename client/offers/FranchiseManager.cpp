#include "offers/FranchiseManager.h"

#include "core/GameDebug.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/Plugin.h"
#include "core/ServerTime.h"
#include "tuning/detail/Documents.h"
#include "ui/TheaterSelect.h"

#include <unordered_map>

namespace
{
constexpr const char* CLOSE_THEATER_SELECT = "CloseTheaterSelect";
}

FranchiseManager& FranchiseManager::Instance()
{
    static FranchiseManager s_Instance;
    return s_Instance;
}

void FranchiseManager::Initialize()
{
    QSDK::JSONNode game = TuningDetail::Tuning("game");
    m_Enabled = game.HasKey("FranchiseActive") && game.Get("FranchiseActive").GetBool();
    m_ScriptManager = TuningDetail::CallScript("get_franchise_manager").GetQSDKObject();
}

bool FranchiseManager::IsMapFranchised(const std::string& mapID) const
{
    if (!m_Enabled || !m_ScriptManager)
        return false;
    return TuningDetail::CallMethod(m_ScriptManager, "get_map_franchised", {mapID}).GetBool();
}

std::int64_t FranchiseManager::GetCooldown(const std::string& mapID) const
{
    if (!m_ScriptManager)
        return 0;
    return TuningDetail::CallMethod(m_ScriptManager, "get_cooldown_remaining", {mapID}).GetLong();
}

std::int64_t FranchiseManager::GetNearestCooldown() const
{
    std::int64_t nearest = 0;
    for (const std::string& mapID : TheaterSelect::MapsList())
    {
        if (!IsMapFranchised(mapID))
            continue;
        const std::int64_t cooldown = GetCooldown(mapID);
        if (cooldown > 0 && (nearest == 0 || cooldown < nearest))
            nearest = cooldown;
    }
    return nearest;
}

void FranchiseManager::ScheduleRewardAvailabilityCheck()
{
    EventManager::Raise(GameEvents::FranchiseRewardAvailabilityChanged());
    m_RewardCheckDueAt = 0;
    const std::int64_t nearest = GetNearestCooldown();
    if (nearest > 0)
        m_RewardCheckDueAt = ServerTime::GetCurrentTime() + nearest;
}

std::int64_t FranchiseManager::GetTotalCooldown(const std::string& mapID) const
{
    if (!m_ScriptManager)
        return 0;
    return TuningDetail::CallMethod(m_ScriptManager, "get_total_cooldown", {mapID}).GetLong();
}

QSDK::JSONNode FranchiseManager::GetReward(const std::string& mapID) const
{
    QSDK::JSONNode reward;
    if (m_ScriptManager)
        reward = TuningDetail::CallMethod(m_ScriptManager, "get_reward", {mapID}).GetJSONNode();
    if (reward == nullptr || !reward.IsValid() || !reward.IsObject())
    {
        GameDebug::LogWarning("FranchiseManager: the franchise reward of " + mapID +
                              " is not an object; no reward is shown");
        return QSDK::JSONNode::ParseJSON("{}");
    }
    return reward;
}

bool FranchiseManager::IsFranchiseAssistantOwned() const
{
    return m_ScriptManager &&
           TuningDetail::CallMethod(m_ScriptManager, "is_franchise_assistant_owned").GetBool();
}

std::int64_t FranchiseManager::GetFranchiseAssistantMaxCollectTime() const
{
    if (!m_ScriptManager)
        return 0;
    return TuningDetail::CallMethod(m_ScriptManager, "get_franchise_assistant_max_collect_time").GetLong();
}

std::int64_t FranchiseManager::GetFranchiseAssistantTimeRemaining(const std::string& mapID) const
{
    if (!m_ScriptManager)
        return 0;
    return TuningDetail::CallMethod(m_ScriptManager, "get_franchise_assistant_time_remaining", {mapID})
        .GetLong();
}

bool FranchiseManager::AreRewardsAvailable() const
{
    for (const std::string& mapID : TheaterSelect::MapsList())
        if (IsMapFranchised(mapID) && GetCooldown(mapID) <= 0)
            return true;
    return false;
}

void FranchiseManager::ClaimReward(const std::string& mapID)
{
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction("CommandClaimFranchiseReward", mapID);
    const QSDK::JSONNode node = answer.GetJSONNode();
    if (node == nullptr || !node.IsValid() || !node.IsObject() || !node.HasKey("Rewards"))
    {
        GameDebug::LogWarning("FranchiseManager: the franchise reward of " + mapID + " was not claimed");
        return;
    }
    std::unordered_map<std::string, double> amounts;
    const QSDK::JSONNode rewards = node.Get("Rewards");
    if (rewards.IsObject())
        for (const std::string& key : rewards.GetKeys())
            amounts[key] = rewards.Get(key).GetDouble();
    EventManager::Raise(GameEvents::ShowRewardsEvent(amounts, true));
    EventManager::Raise(GameEvents::FranchiseRewardClaimedEvent());
    ScheduleRewardAvailabilityCheck();
}

void FranchiseManager::TryDisplayAssistantSpecialOffer()
{
    if (!m_Enabled)
        return;
    bool anyFranchised = false;
    for (const std::string& mapID : TheaterSelect::MapsList())
        anyFranchised = anyFranchised || IsMapFranchised(mapID);
    if (anyFranchised)
        SalesOffersManager::TriggerAndDisplayOffers(CLOSE_THEATER_SELECT, nullptr, nullptr);
}
