#pragma once

// FranchiseManager: the franchise rewards of franchised maps (one for the process): the feature
// switch, the script-side manager and its per-map queries (franchised, cooldowns, rewards, the
// franchise assistant's times), the claim of a ready reward, and the assistant's offer when the map
// selection closes. Initialize takes the switch and the script manager; the reward timers arrive with
// the periodic-rewards subsystem.

#include "qsdk/QSDKObject.h"

#include "qsdk/JSONNode.h"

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
    // The map's full cooldown in seconds: "get_total_cooldown".
    std::int64_t GetTotalCooldown(const std::string& mapID) const;
    // The map's reward, an object of currency key -> amount: "get_reward". Anything else the script
    // answers is logged and read as an empty object.
    QSDK::JSONNode GetReward(const std::string& mapID) const;
    bool IsFranchiseAssistantOwned() const;
    std::int64_t GetFranchiseAssistantMaxCollectTime() const;
    std::int64_t GetFranchiseAssistantTimeRemaining(const std::string& mapID) const;
    // Some franchised map of tuning "game" -> "maps" has its reward ready.
    bool AreRewardsAvailable() const;
    // "CommandClaimFranchiseReward"(map id); the granted amounts are shown
    // (GameEvents::ShowRewardsEvent), then GameEvents::FranchiseRewardClaimedEvent and the
    // availability check. A refused claim is logged and raises nothing.
    void ClaimReward(const std::string& mapID);
    // The sales offers of the context "CloseTheaterSelect", once the feature is on and a map is
    // franchised.
    void TryDisplayAssistantSpecialOffer();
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
