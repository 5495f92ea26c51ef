#pragma once

// FranchiseManager: the franchise rewards of franchised maps (one for the process). Here: the
// feature switch, the script-side manager, and the two per-map queries that the conditions make.
// Initialize takes the switch and the script manager; the reward timers and the assistant check
// arrive with the periodic-rewards subsystem.

#include "qsdk/QSDKObject.h"

#include <cstdint>
#include <string>

class FranchiseManager
{
public:
    static FranchiseManager& Instance();

    // Enabled = tuning "game" -> "FranchiseActive"; the script manager from "get_franchise_manager".
    void Initialize();
    // Tuning "game" -> "FranchiseActive", as Initialize read it.
    bool IsEnabled() const { return m_Enabled; }
    // False while the feature is off; else the script manager's "get_map_franchised"(map id).
    bool IsMapFranchised(const std::string& mapID) const;
    // Seconds until the map's franchise reward is ready (0 or less: ready): "get_cooldown_remaining".
    std::int64_t GetCooldown(const std::string& mapID) const;
    // Seconds until the nearest franchise reward is ready: the smallest positive cooldown over the
    // franchised maps of tuning "game" -> "maps"; 0 when none is cooling down (nothing due).
    std::int64_t GetNearestCooldown() const;
    // Raises GameEvents::FranchiseRewardAvailabilityChanged and notes when the nearest positive
    // cooldown over the franchised maps of tuning "game" -> "maps" ends (server seconds; 0 for
    // none). The timer that raises the record again then arrives with the periodic rewards.
    void ScheduleRewardAvailabilityCheck();
    std::int64_t RewardCheckDueAt() const { return m_RewardCheckDueAt; }

private:
    FranchiseManager() = default;

    bool m_Enabled = false;
    QSDK::QSDKObject m_ScriptManager;
    std::int64_t m_RewardCheckDueAt = 0;
};
