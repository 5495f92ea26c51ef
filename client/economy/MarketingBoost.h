#pragma once

// MarketingBoost: the screen of the video multiplier. A bar shows the time left up to the most one can
// hold, a label what the multiplier is worth, and one claim button whose labels tell how the next
// claim is paid: a video ("VIDEO_BOOST_BUTTON" / "WATCH_VIDEO_AD"), ad tokens (the token price with
// "AD_PASS_TOKEN_SUB"), or nothing ("CLAIM_CAMEL" with "ASSISTANT_AVAILABLE" under the "Ad_Pass"
// assistant, "GET_YOUR_REWARD" with a voucher). It presents the "Market_Guru" assistant: owned, the
// screen shows it hired and "always on" with a full bar; held for a limited time, it counts that time
// down. The claim itself is BoostManager::OnWatchAd; the screen claims nothing.
//
// Leaving by the assistant button opens the store at its assistant offer, by the boosts button at the
// store's consumables; any other way triggers the "CloseMarketBoost" offers (unless the Ad Pass is
// owned) and, with multiplier time left, the earning-boost notification prompt.

#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/ServerTimer.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Image;
class RectTransform;
class Text;
} // namespace Engine::UI
class AnimatedButton;
class DynamicProgressBar;
class ScreenIDObject;

class MarketingBoost : public ScreenBase
{
public:
    static constexpr const char* IAP_ITEM_NAME = "Market_Guru";
    static constexpr const char* RETURN_SCREEN = "ReturnScreen";
    static constexpr const char* SPECIAL_OFFER_TO_OPEN = "SpecialOfferToOpen";
    static constexpr const char* ASSISTANT_OFFER_TO_OPEN = "AssistantOfferToOpen";

    void InitalizeProgressBar();
    void SetIAPPurchasedState();
    void Refresh();
    // 7200 -> "2:00:00", 1800 -> "30:00", 86400 -> "1:00:00:00"; 0 or less gives the number.
    static std::string FormatTime_HoursMinsSecs(int time);

    void OnWatchVideoButtonPressed();
    void OnBoostsButtonPressed();
    void OnIAPButtonPressed();

    int MaxTime() const { return m_MaxTime; }

    // Registers the component type "MarketingBoost", its fields and its button methods.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPopOut() override;

private:
    void SetClaimLabels(bool voucher);
    void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text) const;
    static void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown);

    Engine::WeakRef<ScreenIDObject> m_StoreID;
    Engine::WeakRef<Engine::GameObject> m_ProdBoostContainer;
    Engine::WeakRef<Engine::GameObject> m_IAPButton;
    Engine::WeakRef<Engine::GameObject> m_IAPLimitedButton;
    Engine::WeakRef<Engine::UI::Text> m_TimerText;
    Engine::WeakRef<Engine::GameObject> m_HiredText;
    Engine::WeakRef<Engine::GameObject> m_AlwaysOnText;
    Engine::WeakRef<Engine::GameObject> m_TimeLeftContainer;
    Engine::WeakRef<Engine::UI::Image> m_ProgressFill;
    Engine::WeakRef<DynamicProgressBar> m_DynamicProgressBar;
    Engine::WeakRef<Engine::UI::Text> m_BoostTimeRemainingText;
    Engine::WeakRef<Engine::UI::Text> m_MaxTimeText;
    Engine::WeakRef<Engine::UI::Text> m_WatchVideoDesc;
    Engine::WeakRef<AnimatedButton> m_WatchVideoButton;
    Engine::WeakRef<Engine::GameObject> m_NoVideoIcon;
    Engine::WeakRef<Engine::UI::Text> m_ButtonText;
    Engine::WeakRef<Engine::UI::Text> m_ButtonSubText;
    Engine::WeakRef<Engine::GameObject> m_VideoButtonIcon;
    Engine::WeakRef<Engine::UI::Text> m_VideoPriceLabel;
    Engine::WeakRef<Engine::UI::Text> m_MarketingGuruName;
    Engine::WeakRef<Engine::UI::Text> m_MarketingGuruDesc;
    Engine::WeakRef<Engine::GameObject> m_MarketingGuruContainer;
    Engine::WeakRef<Engine::GameObject> m_GlowContainer;
    int m_MaxVideoBoosts = 0;
    float m_VideoBoostMult = 1.0f;
    int m_MaxTime = 0;
    bool m_IAPPurchased = false;
    bool m_IAPLimitedPurchased = false;
    bool m_AdPassPurchased = false;
    bool m_AdPassLimitedPurchased = false;
    bool m_AdPassTokensEnabled = true;
    bool m_iapButtonPressed = false;
    bool m_StoreButtonPressed = false;
    float m_TimeTextSizeRatio = 0.0f;
    std::string m_AssistantProductID;
    Cost m_AdRewardCost{"VidMultVideoReward", 1.0};
    std::optional<ServerTimer> m_limitedTimer;
    std::optional<ServerTimer> m_limitedAdPassTimer;
    std::string m_limitedTimeStr;
    bool m_Prepared = false;
    EventManager::EventListenerHandle m_MapChangedHandle;
};
