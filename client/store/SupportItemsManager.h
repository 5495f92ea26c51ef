#pragma once

// SupportItemsManager: checks and claims the backend's support items in server-to-server mode (tuning
// "ads"."ServerToServer"): premium earned on the offerwall and, with the network's reward notices,
// rewarded videos. A check asks "CheckForSupportItems"; when it has items, the command queue is posted
// (reason "SupportItemsManager") and "ClaimSupportItems" grants and removes them in one step. The game
// clock is held while a check runs (GameClockHold "SupportItemsManager"); a blocking check shows the
// loading popup too. Premium of "TapJoyReward" items is told later in the offerwall reward popup.
//
//   SupportItemsManager::CheckForRewards(true, [](bool claimed) { if (claimed) ClaimTheVideoReward(); });
//
// The callback always runs once: with true after a claim, with false when nothing was claimed (no
// items, a failed request or post, a check that timed out after CHECK_TIMEOUT real seconds). A check
// asked for while one runs waits and runs after it. Outside server-to-server mode a check does nothing
// and calls back false. The manager is a process singleton, made at the cold boot. Main thread only.

#include "core/EventManager.h"
#include "vantor/Singleton.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace GameEvents
{
struct ColdBootCompleteEvent;
struct WarmBootCompleteEvent;
} // namespace GameEvents
namespace QSDK
{
class JSONNode;
}

class SupportItemsManager final : public Vantor::Singleton<SupportItemsManager>
{
public:
    using ClaimCallback = std::function<void(bool claimed)>;

    static constexpr const char* LOADING_SIGNAL_KEY = "SUPPORT_TIMES_CHECK";
    static constexpr const char* TAPJOY_REWARD_POPUP_TITLE_KEY = "TAPJOY_REWARD_POPUP_TITLE";
    static constexpr const char* TAPJOY_REWARD_POPUP_MESSAGE_KEY = "TAPJOY_REWARD_POPUP_DESC";
    static constexpr const char* CLOCK_HOLDER = "SupportItemsManager";
    static constexpr float CHECK_TIMEOUT = 20.0f;

    static void CheckForRewards(bool isBlocking, ClaimCallback onClaimCallback);
    // Tuning "ads"."ServerToServer", read at each boot; false when the key is missing.
    static bool ServerToServer();
    static bool AreRewardsAvailable();

    bool IsBusy() const { return m_IsCheckingForRewards || m_IsClaimingRewards; }
    std::int64_t PremiumEarned() const { return m_TapjoyPremiumEarned; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Request
    {
        bool blocking = false;
        ClaimCallback callback;
    };

    void ReadTuning();
    void OnBoot(const GameEvents::ColdBootCompleteEvent&);
    void OnWarmBoot(const GameEvents::WarmBootCompleteEvent&);
    void Start(Request request);
    void OnCheckAnswer(bool success, const QSDK::JSONNode& response);
    void OnPosted(bool success);
    void Claim();
    void OnClaimAnswer(bool success, const QSDK::JSONNode& response);
    void Finish(bool claimed);
    void ShowRewardPopup();
    static void OnPostComplete(std::int32_t isSuccess, const char* apiError);

    bool m_AreRewardsAvailable = false;
    bool m_IsWaitingForResponse = false;
    bool m_IsCheckingForRewards = false;
    bool m_IsClaimingRewards = false;
    bool m_IsBlocking = false;
    bool m_ServerToServer = false;
    // Counts checks, so that a late answer of a check that timed out is dropped.
    std::uint64_t m_Check = 0;
    float m_TimeLeft = 0.0f;
    std::int64_t m_TapjoyPremiumEarned = 0;
    std::int64_t m_TapjoyPopupShowing = 0;
    ClaimCallback m_OnClaimCallback;
    std::deque<Request> m_Queued;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
