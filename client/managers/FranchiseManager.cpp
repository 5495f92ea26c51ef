/*
 * Reads the feature switch and fetches a script object in Initialize; the per-map queries then
 * call methods on that object.
 */
#include "managers/FranchiseManager.h"

#include "tuning/detail/Documents.h"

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

// False while the switch is off or no script object is held, without calling the script.
bool FranchiseManager::IsMapFranchised(const std::string& mapID) const
{
    if (!m_Enabled || !m_ScriptManager)
        return false;
    return TuningDetail::CallMethod(m_ScriptManager, "get_map_franchised", {mapID}).GetBool();
}

// Depends on the script object alone, not on m_Enabled.
std::int64_t FranchiseManager::GetCooldown(const std::string& mapID) const
{
    if (!m_ScriptManager)
        return 0;
    return TuningDetail::CallMethod(m_ScriptManager, "get_cooldown_remaining", {mapID}).GetLong();
}
