#pragma once

// FranchiseManager: the franchise rewards of franchised maps (one for the process): the feature
// switch, the script-side manager and its per-map queries (franchised, cooldowns, rewards, the
// franchise assistant's times), the claim of a ready reward, the assistant's one reset of the
// cooldowns, and one server timer that announces (GameEvents::FranchiseRewardAvailabilityChanged)
// when the nearest cooldown has run. Every question is asked of the script anew.

#include "qsdk/QSDKObject.h"

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"

#include <cstdint>
#include <memory>
#include <string>

class ServerTimer;

class FranchiseManager
{
public:
    static constexpr const char* FRANCHISE_ASSISTANT = "Franchise_Assistant";
    static constexpr const char* CLOSE_THEATER_PANEL = "CloseTheaterPanel";

    static FranchiseManager& Instance();

    // Enabled = tuning "game" -> "FranchiseActive"; the script manager from "get_franchise_manager";
    // the assistant's ownership ("HasAssistant"); the availability check; the assistant purchase
    // listener (added once).
    void Initialize();
    // Tuning "game" -> "FranchiseActive", as Initialize read it.
    bool IsEnabled() const { return m_IsEnabled; }
    // False while the feature is off; else the script manager's "get_map_franchised"(map id).
    bool IsMapFranchised(const std::string& mapID) const;
    // The same, read from the map's "GetMapData" answer when it carries "Franchised" (the script puts
    // it there while its own franchise manager answers); else asked as above.
    bool IsMapFranchised(const std::string& mapID, const QSDK::JSONNode& mapData) const;
    // Seconds until the map's franchise reward is ready (0 or less: ready): "get_cooldown_remaining".
    std::int64_t GetCooldown(const std::string& mapID) const;
    // The map's full cooldown in seconds: "get_cooldown".
    std::int64_t GetTotalCooldown(const std::string& mapID) const;
    // The map's reward, an object of currency key -> amount: "get_reward_final". Anything else the
    // script answers is logged and read as an empty object.
    QSDK::JSONNode GetReward(const std::string& mapID) const;
    bool IsFranchiseAssistantOwned() const { return m_IsFranchiseAssistantOwned; }
    // Tuning "assistants" -> "assistants" -> "Franchise_Assistant" -> "max_time_for_collect" (0 when
    // absent or not a number).
    std::int64_t GetFranchiseAssistantMaxCollectTime() const;
    // "get_franchise_assistant_timer_remaining"(map id).
    std::int64_t GetFranchiseAssistantTimeRemaining(const std::string& mapID) const;
    // Some franchised map of tuning "game" -> "maps" has its reward ready.
    bool AreRewardsAvailable() const;
    // Latched the first time a map of tuning "game" -> "maps" is franchised.
    bool IsFranchiseSystemUnlocked();
    // "CommandClaimFranchiseReward"(map id), then the reward's toast (GameEvents::ShowRewardsEvent,
    // simple), the analytics report and GameEvents::FranchiseRewardClaimedEvent. A refused claim
    // (no reward object answered) is logged and raises nothing; a reward without a currency key is
    // claimed, toasts nothing and reports nothing, with a warning.
    void ClaimReward(const std::string& mapID);
    // The sales offers of the context "CloseTheaterPanel", once the franchise system is unlocked.
    void TryDisplayAssistantSpecialOffer();
    // Seconds until the nearest franchise reward is ready: the smallest positive cooldown over the
    // franchised maps of tuning "game" -> "maps"; -1 when none is cooling down.
    std::int64_t GetNearestCooldown() const;
    // Raises GameEvents::FranchiseRewardAvailabilityChanged and arms the timer of the nearest positive
    // cooldown (none when nothing cools down); each frame, the timer that has run out is dropped and
    // the record raised once more. The timer is armed again only by the next schedule.
    void ScheduleRewardAvailabilityCheck();
    // Server seconds at which the armed timer runs out; 0 while none is armed.
    std::int64_t RewardCheckDueAt() const { return m_RewardCheckDueAt; }
    bool HasRewardCheckTimer() const { return m_RewardCheckTimer != nullptr; }
    // The per-frame check of the timer (the runtime's frame pass calls it).
    void CheckRewardTimer();
    // Back to the state of a new process (tests start each case from it): the latch open again, no
    // script manager, no timer, the assistant purchase listener removed.
    void ResetForTests();

private:
    FranchiseManager();
    ~FranchiseManager();

    void OnAssistantPurchased();

    QSDK::QSDKObject m_ServerManager;
    std::unique_ptr<ServerTimer> m_RewardCheckTimer;
    std::int64_t m_RewardCheckDueAt = 0;
    bool m_IsEnabled = false;
    bool m_IsFranchiseSystemUnlocked = false;
    bool m_IsFranchiseAssistantOwned = false;
    EventManager::EventListenerHandle m_AssistantPurchased;
};
