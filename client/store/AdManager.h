#pragma once

// AdManager: the one way the game plays rewarded videos, through the ad mediation SDK
// (Services::RewardedVideo). A feature calls
//
//   AdManager::ShowAd([](const std::string& placement) { /* claim the reward */ }, "vip");
//
// and grants its reward only in the callback, which runs once the video has both paid out (the SDK's
// rewarded callback) and closed, in either order, or when a cross promotion stood in for the video (a
// forced completion). The callback receives the placement name of the SDK's placement record, or the
// current placement when no record arrived for this video. A failed show never calls back.
//
// Tuning "game"."disable_ads" {"enabled", "show_popup", "grant_rewards"} (a missing key reads false)
// switches videos off, with an explanation popup and an optional grant; "game"."optimistic_rewards"
// "enabled" makes every video record a pending reward with the script before it shows and clear it when
// it completes. In server-callback mode (m_UseServerCallback) the completion also tells the script that
// the placement paid out, and the watch-video popups send no claim of their own.
//
// The manager is a process singleton made on first use (the boot flow's asset step makes it); it starts
// the SDK at the cold boot (consent, metadata, the team id as user id, the build configuration's app
// key), pumps the SDK's callbacks once a frame and forwards the application's pause. Main thread only.

#include "core/EventManager.h"
#include "vantor/Singleton.h"

#include "Services/RewardedVideo.h"

#include "Engine/Coroutine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ScreenIDObject;

namespace GameEvents
{
struct ColdBootCompleteEvent;
struct WarmBootCompleteEvent;
struct PostColdBootCompleteEvent;
} // namespace GameEvents

class AdManager final : public Vantor::Singleton<AdManager>
{
public:
    using SuccessCallback = std::function<void(const std::string& placement)>;

    // The number of platform tracking requests made (an integer) and the time of the last in-game
    // request (100-nanosecond ticks of the server time, as text): two keys, so neither overwrites the
    // other.
    static constexpr const char* AD_MANAGER_TRACKING_REQUEST_TIME = "AdManagerTrackingRequestTime";
    static constexpr const char* AD_MANAGER_TRACKING_APPROVED_COUNT = "AdManagerTrackingApprovedCount";
    static constexpr const char* AD_MANAGER_TRACKING_LOADING_COMPLETE_SIGNAL =
        "AdManagerTrackingLoadingComplete";

    // The boot flow's tracking request, when tuning "ads"."TrackingRequest" has "Enabled" and "Bootflow"
    // (a bare true counts as both): counts the request and asks the platform. Answers whether it asked.
    static bool ShowDeviceTrackingPrompt();
    // The in-game pre-prompt before the platform's tracking prompt, when tuning "ads"."TrackingRequest"
    // has "Enabled" and not "Bootflow", the platform has not been asked yet, enough quests are claimed
    // ("MinCompletedQuests", live builds only), no request was made before and "TimeBetweenRequests"
    // seconds have passed since the last one. A live build with "ShowInGamePrompt" asks the player in
    // TrackingRequestPopup first. Answers whether the flow started; onFinished then runs later: after
    // the platform's answer, or after a wait of TRACKING_ANSWER_TIMEOUT seconds without one.
    static bool ShowTrackingPopup(std::function<void()> onFinished);
    // Whether a build of appVersion is at or below liveVersion, number by number ("2.0.3": missing
    // numbers count 0, text that is no number counts 0).
    static bool IsLiveBuild(const std::string& liveVersion, const std::string& appVersion);
    static constexpr float TRACKING_ANSWER_TIMEOUT = 10.0f;
    // Runs during the boot flow's asset download; makes the manager.
    static Engine::Coroutine LoadAssets();

    // The backend grants video rewards itself (server to server): the client sends no claim after a
    // video. Default false.
    static inline bool m_UseServerCallback = false;

    static bool IsRewardedVideoAvailable();
    static void ShowAd(SuccessCallback successCallback, const std::string& placementName);
    // The step before every video; on this platform it continues at once.
    static void HandleTrackingRequest(const std::function<void()>& onFinished);

    // Developer operations.
    static void BlockVideos(bool block);
    static void DEBUG_ForceNextVideoAdLoadFailure();
    // Shows the loading popup in failure-test mode for the placement "Test Ad Load Failure"; nothing
    // while the popup is shown already.
    static void DEBUG_SimulateAdLoadingPopupFailure();
    // The loading popup's failure-test switch: the SDK's availability is ignored, so every attempt runs
    // out. Cleared when the popup closes.
    static bool IsLoadFailureTest();
    static void ClearLoadFailureTest();
    // No game path shows banners; they exist for the developer menu.
    static void PreloadBannerAd(const std::string& placementId);
    static void HideBannerAd();
    static void DestroyBannerAd();
    static void TriggerBannerAd() {}
    static void ValidateIntegration();
    static void LoadVideoPopup() {}

    // The screen id of the video loading popup, which waits for a video when none is ready (the bundled
    // "ui/ids/VideoAdLoadingPopup" unless set). Without one, a video that is not ready is logged and
    // nothing more happens.
    void SetVideoAdLoadingPopup(ScreenIDObject* screenID);
    // Called back by the loading popup: the video is ready now, or a cross promotion stood in for it.
    void OnAdReady();
    void HandleRewardVideoCompleted(bool forceComplete);

    std::function<void(bool)> onRewardedVideoAvailabilityChangedEvent;

    const std::string& CurrentPlacement() const { return m_CurrentPlacement; }
    // Whether a started video has not completed yet.
    bool IsShowPending() const { return m_ShowPending; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void DoShowAd(SuccessCallback successCallback, const std::string& placementName);
    void OnTrackingRequestComplete();
    void DisabledAdsPopupOnOk();
    void OnColdBootComplete(const GameEvents::ColdBootCompleteEvent& event);
    void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent&) {}
    void OnPostColdBootComplete(const GameEvents::PostColdBootCompleteEvent&) {}
    void RegisterCallbacks();

    void OnRewardedVideoOpened();
    void OnRewardedVideoClosed();
    void OnRewardedVideoRewarded(const Services::RewardedVideo::Placement& placement);
    void OnRewardedVideoShowFailed(const Services::RewardedVideo::Error& error);
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnImpressionSucceeded(const Services::RewardedVideo::ImpressionData& data);

    static inline std::string bannerAdPlacementId;
    static inline bool isBannerAdVisible = false;
    static inline bool loggingEnabled = true;

    SuccessCallback rewardedVideoAdSuccessCallback;
    std::vector<EventManager::EventListenerHandle> m_Handles;
    ScreenIDObject* m_VideoAdLoadingPopup = nullptr;
    ScreenIDObject* m_TrackingRequestDisplay = nullptr;
    std::string m_CurrentPlacement;
    bool m_BlockVideos = false;
    bool m_ForceLoadFailure = false;
    bool m_ShowPending = false;
    bool m_RewardedVideoAdRewardedEventReceived = false;
    bool m_RewardedVideoAdClosedEventReceived = false;
    std::optional<Services::RewardedVideo::Placement> m_AwardPlacement;
    bool m_OptimisticRewardsEnabled = false;
    bool m_GrantDisabledAdRewards = false;
    std::function<void()> m_PostTrackingRequestCallback;
};
