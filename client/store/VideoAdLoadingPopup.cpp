/*
 * Runs a countdown that polls for a rewarded video and ends in success, failure or a close by the
 * player. OnPush reads the tuning and the init info, then Init starts an attempt; Update works
 * only while m_Counting is set and ends the attempt through OnLoadingSuccess or OnLoadingFailed.
 * TryAgain goes back into Init with the callbacks of the same push. m_UserCancels tells OnClose
 * whether to report a cancel, so the outcome handlers settle it before they call Close.
 */
#include "store/VideoAdLoadingPopup.h"

#include "boot/GameManager.h"
#include "core/EventManager.h"
#include "core/GameEvents/OfferEvents.h"
#include "core/StringExtension.h"
#include "platform/AnalyticsManager.h"
#include "store/AdManager.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"
#include "ui/ScreenInitInfo.h"
#include "ui/UIAnimator.h"
#include "ui/UIProgressBar.h"
#include "ui/UIRegister.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/Time.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UIEvent.h"

#include <algorithm>
#include <cmath>

namespace
{
// Whole seconds left, rounded up; never below 0.
int SecondsLeft(float timeRemaining)
{
    // 6.2 seconds left give 7 and 0.4 give 1; a last frame that overshoots to -1.5 gives 0 instead
    // of -1.
    return std::max(0, static_cast<int>(std::ceil(timeRemaining)));
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown)
{
    if (Engine::GameObject* target = object.Get())
        target->SetActive(shown);
}
} // namespace

void VideoAdLoadingPopup::ReadTuning()
{
    // Set before the tuning is checked, so this instance reads it once even when it is absent or
    // malformed, and then stays with the defaults.
    m_TuningRead = true;
    const QSDK::JSONNode tuning = GameManager::GetTuning(TUNING_ROOT_KEY).Get(TUNING_DICT_KEY);
    if (!tuning.IsObject())
        return;
    // Stores a number only when it lies from low to 3600; otherwise the present value stays and a
    // warning is logged. The cast drops the fraction, so 7.9 becomes 7. A missing key is no error
    // and logs nothing.
    const auto number = [&](const char* key, int& into, int low)
    {
        if (!tuning.HasKey(key))
            return;
        const QSDK::JSONNode value = tuning.Get(key);
        if (value.IsNumber() && value.GetDouble() >= low && value.GetDouble() <= 3600)
            into = static_cast<int>(value.GetDouble());
        else
            Engine::Debug::LogWarning(
                std::string("VideoAdLoadingPopup: tuning \"ads\".\"VideoAdLoading\".\"") + key +
                "\" is no number from " + std::to_string(low) + "; " + std::to_string(into) + " is kept");
    };
    // The lower bound of 1 matters here: Update divides by m_TimeoutDuration, so it must not
    // become 0.
    number(TIMEOUT_DURATION_TUNING_KEY, m_TimeoutDuration, 1);
    number(MAX_ATTEMPTS_TUNING_KEY, m_MaxAttempts, 1);
    if (tuning.HasKey(SHOW_CROSS_PROMOTION_TUNING_KEY))
    {
        const QSDK::JSONNode value = tuning.Get(SHOW_CROSS_PROMOTION_TUNING_KEY);
        if (value.IsBool())
            m_ShowCrossPromotionOnFailure = value.GetBool();
        else
            Engine::Debug::LogWarning("VideoAdLoadingPopup: tuning \"ads\".\"VideoAdLoading\"."
                                      "\"ShowCrossPromotionOnFail\" is no bool; false is kept");
    }
}

void VideoAdLoadingPopup::OnPush(const ScreenInitInfo& screenInitInfo)
{
    if (!m_TuningRead)
        ReadTuning();
    // What an earlier push left is dropped, so a key absent from the init info means an empty
    // callback or placement, not an old one.
    m_OnAdReady = nullptr;
    m_OnCrossPromoShown = nullptr;
    m_TimeRemaining = 0.0f;
    m_NumAttempts = 0;
    m_PlacementName.clear();
    ScreenInitInfoReader::Walk(
        screenInitInfo, {PLACEMENT, ON_AD_READY, ON_CROSS_PROMO_SHOWN},
        [&](std::string_view key, const std::any& value)
        {
            if (key == PLACEMENT)
                m_PlacementName = ScreenInitInfoReader::Text(value);
            else if (key == ON_AD_READY)
            {
                // A value of another type leaves the callback empty; a video that turns up then
                // only closes the popup.
                if (const auto* ready = ScreenInitInfoReader::As<std::function<void()>>(value))
                    m_OnAdReady = *ready;
            }
            else if (const auto* shown = ScreenInitInfoReader::As<std::function<void(bool)>>(value))
            {
                m_OnCrossPromoShown = *shown;
            }
        });
    // Looked up once per push, because Update formats it anew in each counting frame.
    m_ProgressFormat = LocalizationManager::Get(LOADING_PROGRESS_KEY);
    Init();
}

// Starts one attempt, the first as well as a retry. It therefore also undoes what OnLoadingFailed
// did to the screen: the loading texts and the progress display come back and both buttons are
// hidden.
void VideoAdLoadingPopup::Init()
{
    // From here a close counts as the player's cancel, until a found video or the last failure
    // clears the flag.
    m_UserCancels = true;
    m_TimeRemaining = static_cast<float>(m_TimeoutDuration);
    // Counted at the start, so it is 1 during the first attempt.
    ++m_NumAttempts;
    SetText(m_TitleText, LocalizationManager::Get(LOADING_TITLE_KEY));
    SetText(m_DescText, LocalizationManager::Get(LOADING_DESC_KEY));
    if (Engine::UI::Text* progress = m_ProgressText.Get())
        progress->GetGameObject()->SetActive(true);
    if (UIProgressBar* bar = m_ProgressBar.Get())
    {
        bar->GetGameObject()->SetActive(true);
        bar->SetPercent(1.0f);
    }
    SetText(m_ProgressText, StringExtension::FormatSafe(m_ProgressFormat, SecondsLeft(m_TimeRemaining)));
    SetShown(m_TryAgainButton, false);
    SetShown(m_CloseButton, false);
    m_Counting = true;
    AnalyticsManager::OnAdvertisementLoading(m_PlacementName, m_TimeoutDuration);
}

void VideoAdLoadingPopup::Update()
{
    if (!m_Counting)
        return;
    // The time is tested first: a video that turns up in the frame the time runs out is too late.
    if (m_TimeRemaining <= 0.0f)
    {
        // Cleared before the handler runs, so later frames return at the top and the outcome is
        // handled once.
        m_Counting = false;
        OnLoadingFailed();
        return;
    }
    // While the load failure test is on, availability isn't asked for and the attempt runs into
    // its timeout.
    if (!AdManager::IsLoadFailureTest() && AdManager::IsRewardedVideoAvailable())
    {
        m_Counting = false;
        OnLoadingSuccess();
        return;
    }
    // With 3.5 of 7 seconds left the bar stands at 0.5.
    if (UIProgressBar* bar = m_ProgressBar.Get())
        bar->SetPercent(m_TimeRemaining / static_cast<float>(m_TimeoutDuration));
    SetText(m_ProgressText, StringExtension::FormatSafe(m_ProgressFormat, SecondsLeft(m_TimeRemaining)));
    // Subtracted after drawing, so the first frame shows the full time. Unscaled time keeps the
    // countdown running when the game's time scale is 0.
    m_TimeRemaining -= Engine::Time::GetUnscaledDeltaTime();
}

void VideoAdLoadingPopup::OnLoadingSuccess()
{
    AnalyticsManager::RewardedVideoAvailability(m_PlacementName, AdManager::IsRewardedVideoAvailable());
    // Moved into a local so that it can run after Close, and so that the popup no longer holds it.
    std::function<void()> ready = std::move(m_OnAdReady);
    m_OnAdReady = nullptr;
    // Must come before Close, or OnClose would report a cancel although a video was found.
    m_UserCancels = false;
    Close();
    if (ready)
        ready();
}

void VideoAdLoadingPopup::OnLoadingFailed()
{
    AnalyticsManager::OnAdvertisementLoadingFailed(m_PlacementName);
    Engine::WeakRef<Engine::GameObject> button = m_CloseButton;
    // With m_MaxAttempts at 2, the first failure tests 1 < 2 and offers the retry; the second
    // tests 2 < 2 and is the last.
    if (m_NumAttempts < m_MaxAttempts)
    {
        // The start-the-video callback stays for the retry.
        button = m_TryAgainButton;
    }
    else
    {
        m_OnAdReady = nullptr;
        // The last failure has been reported above, so closing the popup afterwards is not
        // reported as a cancel too.
        m_UserCancels = false;
        // m_PromoContentReady turns true only through the request that TryAgain raises. Without
        // that content the failure text and the close button are shown.
        if (m_ShowCrossPromotionOnFailure && m_PromoContentReady)
        {
            Close();
            // The popup is already closed while the promotion runs, so it is held weakly: if it is
            // destroyed first, the late answer does nothing.
            const Engine::WeakRef<VideoAdLoadingPopup> self = this;
            EventManager::Raise(GameEvents::ShowCrossPromoAd(
                false, CROSS_PROMOTION_TYPE,
                [self](bool accepted)
                {
                    if (VideoAdLoadingPopup* popup = self.Get())
                        popup->OnCrossPromoClosed(accepted);
                },
                QSDK::JSONNode()));
            return;
        }
    }
    SetText(m_TitleText, LocalizationManager::Get(FAILED_TITLE_KEY));
    SetText(m_DescText, LocalizationManager::Get(FAILED_DESC_KEY));
    if (Engine::UI::Text* progress = m_ProgressText.Get())
        progress->GetGameObject()->SetActive(false);
    if (UIProgressBar* bar = m_ProgressBar.Get())
        bar->GetGameObject()->SetActive(false);
    SetShown(button, true);
}

// Ignores the promotion's own answer and passes true. The callback is taken out before the call,
// so it runs at most once per push.
void VideoAdLoadingPopup::OnCrossPromoClosed(bool)
{
    std::function<void(bool)> shown = std::move(m_OnCrossPromoShown);
    m_OnCrossPromoShown = nullptr;
    if (shown)
        shown(true);
}

void VideoAdLoadingPopup::TryAgain()
{
    // Nothing is requested while a request is pending or its content is ready. Raised as the retry
    // starts, the request has that attempt's countdown in which to finish; Init doesn't wait for
    // it.
    if (m_ShowCrossPromotionOnFailure && !m_IsWaitingOnPromoContentCached && !m_PromoContentReady)
    {
        m_IsWaitingOnPromoContentCached = true;
        const Engine::WeakRef<VideoAdLoadingPopup> self = this;
        EventManager::Raise(GameEvents::CacheCrossPromoAd(
            false, CROSS_PROMOTION_TYPE,
            [self]
            {
                if (VideoAdLoadingPopup* popup = self.Get())
                {
                    popup->m_IsWaitingOnPromoContentCached = false;
                    popup->m_PromoContentReady = true;
                }
            },
            [self](const std::string& message)
            {
                Engine::Debug::Log("VideoAdLoadingPopup: no cross promotion to stand in: " + message);
                if (VideoAdLoadingPopup* popup = self.Get())
                {
                    popup->m_IsWaitingOnPromoContentCached = false;
                    popup->m_PromoContentReady = false;
                }
            }));
    }
    Init();
}

void VideoAdLoadingPopup::OnClose()
{
    // Still true after a failure that offers a retry, so closing at that point also reports a
    // cancel, with 0 seconds left.
    if (m_UserCancels)
    {
        m_Counting = false;
        AnalyticsManager::OnAdvertisementLoadingCancelled(m_PlacementName, SecondsLeft(m_TimeRemaining));
    }
    // Both flags are dropped, so a retry after the next push raises its own request.
    m_IsWaitingOnPromoContentCached = false;
    m_PromoContentReady = false;
    AdManager::ClearLoadFailureTest();
}

void VideoAdLoadingPopup::SetText(const Engine::WeakRef<Engine::UI::Text>& text, const std::string& value)
{
    if (Engine::UI::Text* target = text.Get())
        target->SetText(value);
}

void VideoAdLoadingPopup::RegisterType()
{
    RegisterScreenFields(
        Engine::ComponentRegistry::RegisterComponent<VideoAdLoadingPopup>("VideoAdLoadingPopup"))
        .Field("m_TitleText", &VideoAdLoadingPopup::m_TitleText)
        .Field("m_DescText", &VideoAdLoadingPopup::m_DescText)
        .Field("m_ProgressText", &VideoAdLoadingPopup::m_ProgressText)
        .Field("m_ProgressBar", &VideoAdLoadingPopup::m_ProgressBar)
        .Field("m_TryAgainButton", &VideoAdLoadingPopup::m_TryAgainButton)
        .Field("m_CloseButton", &VideoAdLoadingPopup::m_CloseButton);
    Engine::UI::EventMethodRegistry::Register<VideoAdLoadingPopup>("TryAgain",
                                                                   &VideoAdLoadingPopup::TryAgain);
    Engine::UI::EventMethodRegistry::Register<VideoAdLoadingPopup>("OnCloseButton",
                                                                   &VideoAdLoadingPopup::OnCloseButton);
}
