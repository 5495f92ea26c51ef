#include "offers/FranchiseManager.h"

#include "core/GameEvents/OfferEvents.h"
#include "core/ServerTime.h"
#include "tuning/detail/Documents.h"
#include "ui/TheaterSelect.h"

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
