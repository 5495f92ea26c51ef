#pragma once

// TapjoyManager: the offerwall (Services::Offerwall), where the player earns premium currency by
// completing partner offers. At the cold boot it connects the SDK with the build configuration's key
// and the team id as user id; ShowOfferwall opens the placement "Offerwall" behind the loading popup
// (LOADING_TIMEOUT real seconds, then the "TAPJOY_TIMEOUT_POPUP_*" popup). Earnings never come from
// the SDK: the offerwall's server tells the backend, which keeps them as support items of the team.
//
// Two delivery modes, by tuning "ads"."ServerToServer": server to server, SupportItemsManager checks
// and claims them (at boot, on connecting, after the wall closes); client mode, this manager polls the
// backend ("CheckForSupportItems") every REWARD_CHECK_INTERVAL game seconds, or every
// OFFERWALL_CLOSED_REWARD_CHECK_INTERVAL during the OFFERWALL_CLOSED_REWARD_CHECK_TIMEOUT after the wall
// closed, consumes what it finds ("CommandGetSupportItems", "CommandConsumeSupportItems"), posts the
// command queue ("ClaimTapjoyRewards") and, once the post succeeded, tells the player; a failed post is
// posted again at the next check. A process singleton; main thread only.
//
//   if (TapjoyManager::IsOfferwallAvailable("") && TapjoyManager::IsConnected())
//   TapjoyManager::ShowOfferwall();

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "vantor/Singleton.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace GameEvents
{
struct ColdBootCompleteEvent;
struct PostOfflineEarnings;
} // namespace GameEvents

class TapjoyManager final : public Vantor::Singleton<TapjoyManager>
{
public:
    static constexpr const char* TIMEOUT_POPUP_TITLE_KEY = "TAPJOY_TIMEOUT_POPUP_TITLE";
    static constexpr const char* TIMEOUT_POPUP_MESSAGE_KEY = "TAPJOY_TIMEOUT_POPUP_DESC";
    static constexpr const char* REWARD_POPUP_TITLE_KEY = "TAPJOY_REWARD_POPUP_TITLE";
    static constexpr const char* REWARD_POPUP_MESSAGE_KEY = "TAPJOY_REWARD_POPUP_DESC";
    static constexpr const char* OFFERWALL_PLACEMENT_ID = "Offerwall";
    static constexpr const char* PLATFORM_ANDROID = "Android";
    static constexpr const char* PLATFORM_IOS = "iOS";
    static constexpr const char* LOADING_COMPLETE_SIGNAL = "Tapjoy_Ready";
    static constexpr float LOADING_TIMEOUT = 10.0f;
    static constexpr float REWARD_CHECK_INTERVAL = 300.0f;
    static constexpr float OFFERWALL_CLOSED_REWARD_CHECK_INTERVAL = 30.0f;
    static constexpr float OFFERWALL_CLOSED_REWARD_CHECK_TIMEOUT = 600.0f;

    static bool IsConnected();
    // The script's "IsOfferwallAvailable"("Android", context).
    static bool IsOfferwallAvailable(const std::string& context);
    static void ShowOfferwall();
    static bool AreRewardsAvailable();

    // Game time of the next client-mode check, or a negative value when the loop is not running.
    float NextCheckTime() const { return m_LoopRunning ? m_NextCheck : -1.0f; }
    // Client-mode checks made since the manager was created.
    int ChecksMade() const { return m_Checks; }
    bool IsLoading() const { return m_OfferWallLoading; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ReadTuning();
    void OnColdBoot(const GameEvents::ColdBootCompleteEvent&);
    void OnPostOfflineEarnings(const GameEvents::PostOfflineEarnings&) { ReadTuning(); }
    void RegisterCallbacks();
    void OnConnected();
    void OnContentReady(const std::string& placement);
    void OnContentShown(const std::string& placement);
    void OnRequestFailed(const std::string& placement, const std::string& error);
    void OnContentDismissed(const std::string& placement);
    void OnLoadingComplete(bool timedOut);
    void ShowTimeoutPopup();
    void ShowDueTimeoutPopup();
    void StartLoop();
    void Check();
    void Claim();
    void PostClaim();
    static void OnClaimPosted(std::int32_t isSuccess, const char* apiError);
    void ShowRewardPopup();

    // The pending-rewards node of the last check that found some; null when none are pending.
    QSDK::JSONNode pendingRewards;
    float m_TimeOfferwallWasClosed = -std::numeric_limits<float>::infinity();
    bool m_OfferWallLoading = false;
    bool m_TimeoutPopupDue = false;
    bool m_RequestFailed = false;
    bool m_IsServerToServer = false;
    bool m_LoopRunning = false;
    bool m_Checking = false;
    bool m_Posting = false;
    bool m_PostPending = false;
    float m_NextCheck = 0.0f;
    int m_Checks = 0;
    std::vector<EventManager::EventListenerHandle> m_Handles;
};
