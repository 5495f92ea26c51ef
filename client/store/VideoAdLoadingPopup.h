#pragma once

// VideoAdLoadingPopup: where the player waits when a rewarded video was asked for and the ad mediation
// SDK has none ready. Only AdManager opens it, with the init-info pairs "PlacementName" (text),
// "OnAdReady" (std::function<void()>: starts the video) and "OnCrossPromoShown"
// (std::function<void(bool)>: a forced completion). Each attempt counts down tuning "ads"
// "VideoAdLoading"."TimeoutDuration" seconds (7) of unscaled time while it polls the SDK every frame;
// a video that turns up closes the popup and starts. A failed attempt offers Try again while attempts
// remain ("MaxAttempts", 1); after the last, a cross promotion prefetched during a retry stands in for
// the video when "ShowCrossPromotionOnFail" (false) is on, else the failure text shows with Close. A
// retry that finds a video plays it. Closing during an attempt is the player cancelling.
//
//   adManager's id->Show({std::string("OnAdReady"), onReady, std::string("PlacementName"), placement});

#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <functional>
#include <string>

namespace Engine::UI
{
class Text;
}
class UIProgressBar;

class VideoAdLoadingPopup final : public ScreenBase
{
public:
    static constexpr const char* ON_AD_READY = "OnAdReady";
    static constexpr const char* PLACEMENT = "PlacementName";
    static constexpr const char* ON_CROSS_PROMO_SHOWN = "OnCrossPromoShown";
    static constexpr const char* LOADING_TITLE_KEY = "VIDEO_AD_LOADING_POPUP_LOADING_TITLE";
    static constexpr const char* LOADING_DESC_KEY = "VIDEO_AD_LOADING_POPUP_LOADING_DESC";
    static constexpr const char* LOADING_PROGRESS_KEY = "VIDEO_AD_LOADING_POPUP_LOADING_PROGRESS";
    static constexpr const char* FAILED_TITLE_KEY = "VIDEO_AD_LOADING_POPUP_FAILED_TITLE";
    static constexpr const char* FAILED_DESC_KEY = "VIDEO_AD_LOADING_POPUP_FAILED_DESC";
    static constexpr const char* TUNING_ROOT_KEY = "ads";
    static constexpr const char* TUNING_DICT_KEY = "VideoAdLoading";
    static constexpr const char* TIMEOUT_DURATION_TUNING_KEY = "TimeoutDuration";
    static constexpr const char* MAX_ATTEMPTS_TUNING_KEY = "MaxAttempts";
    static constexpr const char* SHOW_CROSS_PROMOTION_TUNING_KEY = "ShowCrossPromotionOnFail";
    static constexpr const char* CROSS_PROMOTION_TYPE = "VideoAdLoadFailure";

    // The retry button.
    void TryAgain();
    // The close button (the back key closes too).
    void OnCloseButton() { Close(); }

    int TimeoutDuration() const { return m_TimeoutDuration; }
    int MaxAttempts() const { return m_MaxAttempts; }
    bool ShowsCrossPromotionOnFailure() const { return m_ShowCrossPromotionOnFailure; }
    int Attempts() const { return m_NumAttempts; }
    float TimeRemaining() const { return m_TimeRemaining; }
    bool IsCountingDown() const { return m_Counting; }

    // Registers the component type "VideoAdLoadingPopup", its fields and its buttons' methods.
    static void RegisterType();

protected:
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnClose() override;
    void Update() override;

private:
    void ReadTuning();
    void Init();
    void OnLoadingSuccess();
    void OnLoadingFailed();
    void OnCrossPromoClosed(bool accepted);
    void SetText(const Engine::WeakRef<Engine::UI::Text>& text, const std::string& value);

    Engine::WeakRef<Engine::UI::Text> m_TitleText;
    Engine::WeakRef<Engine::UI::Text> m_DescText;
    Engine::WeakRef<Engine::UI::Text> m_ProgressText;
    Engine::WeakRef<UIProgressBar> m_ProgressBar;
    Engine::WeakRef<Engine::GameObject> m_TryAgainButton;
    Engine::WeakRef<Engine::GameObject> m_CloseButton;
    int m_TimeoutDuration = 7;
    int m_NumAttempts = 0;
    int m_MaxAttempts = 1;
    float m_TimeRemaining = -1.0f;
    bool m_ShowCrossPromotionOnFailure = false;
    std::string m_PlacementName;
    std::function<void()> m_OnAdReady;
    std::function<void(bool)> m_OnCrossPromoShown;
    bool m_UserCancels = true;
    bool m_IsWaitingOnPromoContentCached = false;
    bool m_PromoContentReady = false;
    bool m_TuningRead = false;
    bool m_Counting = false;
    std::string m_ProgressFormat;
};
