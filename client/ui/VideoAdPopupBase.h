#pragma once

// VideoAdPopupBase: the base of the popups that offer a reward for watching a video (the VIP visit
// popup, the construction popup, and later the bus and cleaning service popups). It reads the reward
// from the map's tuning block of the popup (MapTuningKey: "reward_amount", and with the premium
// alternative switched on by "game".<PremiumRewardTuningKey> its "premium_reward_cost" and
// "premium_reward_multiplier"), computes the final reward when pushed (multiplied by the ad pass's power
// "GetAssistantPower", read anew at every push, while the player owns the pass), and shows it in the
// layout in use: m_NoPremiumRewardAvailable with m_RewardText and the main button parts, or, with the
// premium alternative, m_PremiumRewardAvailable with the video and premium reward texts, the premium
// price and multiplier, and the Alt button parts.
//
// The main button, as UpdateState sets it at every push and when a limited pass runs out:
//   the ad pass or the limited pass owned   -> "CLAIM_CAMEL" / "ASSISTANT_AVAILABLE", no video, no
//                                              decline button; a limited pass counts down in the
//                                              sub-label ("ASSISTANT_TIME_YELLOW");
//   one unit of AdRewardType affordable     -> "CLAIM_CAMEL" / "GET_YOUR_REWARD", no video, no decline;
//   ad tokens held (more than 0) and on     -> the token price of "game"."vid_mult_token_cost" /
//                                              "AD_PASS_TOKEN_SUB";
//   otherwise                               -> CollectStringKey / "WATCH_VIDEO_AD" with the video icon.
// A press (OnWatchAd) claims at once with a pass or a ticket (OnClaim(false)), pays with ad tokens when
// they cover the cost (OnClaim(true), then GameEvents::AdPassTokenUpdated), and otherwise checks the
// connection ("GetStrataStatus" behind the loading popup's "CONN_CHECK" wait; unreachable, or no answer
// within CONN_CHECK_TIMEOUT, shows the "BadConnection" server error, and a late answer is ignored)
// before a rewarded video of AdPlacement, which claims (OnClaim(false)) when watched to the end, or once
// the support items were claimed in server-to-server mode. Presses while a connection check is under
// way start nothing more.
// A derived popup grants the reward in OnClaim / OnPremiumClaim (calling the base first, which closes
// the popup) and adds its own decline steps to OnCancel. Its RegisterType registers the view parts with
// RegisterVideoAdFields; every part is optional.

#include "core/Cost.h"
#include "store/AdPassIAPWidget.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "core/ServerTimer.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <optional>
#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}
class AnimatedButton;

class VideoAdPopupBase : public ScreenBase
{
public:
    static constexpr const char* RETURN_SCREEN = "ReturnScreen";
    static constexpr const char* SPECIAL_OFFER_TO_OPEN = "SpecialOfferToOpen";
    static constexpr const char* ASSISTANT_OFFER_TO_OPEN = "AssistantOfferToOpen";
    static constexpr const char* AD_TOKEN = "AdPassToken";
    static constexpr const char* CONN_CHECK = "CONN_CHECK";
    static constexpr const char* CLAIM_CAMEL = "CLAIM_CAMEL";
    static constexpr const char* ASSISTANT_AVAILABLE = "ASSISTANT_AVAILABLE";
    static constexpr const char* GET_YOUR_REWARD = "GET_YOUR_REWARD";
    static constexpr const char* AD_PASS_TOKEN_SUB = "AD_PASS_TOKEN_SUB";
    static constexpr const char* WATCH_VIDEO_AD = "WATCH_VIDEO_AD";
    static constexpr const char* ASSISTANT_TIME_YELLOW = "ASSISTANT_TIME_YELLOW";
    static constexpr const char* MULTIPLIER_REWARD = "MULTIPLIER_REWARD";
    // Seconds of real time the connection check waits before it counts as the backend not reachable.
    static constexpr float CONN_CHECK_TIMEOUT = 10.0f;

    // Button entry points.
    void OnWatchAd();
    virtual void OnPremiumClaim();
    virtual void OnCancel();

    double GetBaseRewardAmount() const { return m_BaseRewardAmount; }
    double GetFinalRewardAmount() const { return m_FinalRewardAmount; }
    double GetPremiumRewardMultiplier() const { return m_PremiumRewardMultiplier; }
    bool HasPremiumReward() const { return m_HasPremiumReward; }
    // The amount text of RewardTextFormat for the final reward.
    std::string GetRewardText() const;
    bool IsCheckingConnection() const { return m_CheckingConnection; }
    // The limited pass's countdown runs in the sub-label.
    bool IsLimitedPassCountingDown() const { return m_limitedTimer.has_value(); }

    // Recomputes the main button (see above); derived popups call it when they are pushed.
    void UpdateState(bool is_on_push);
    // For derived popups that offer a video only at times: the main button is pressable when `on` or
    // with the ad pass, its labels show exactly when `on`, and the decline button hides only when `on`
    // with the ad pass. Reports the opportunity.
    void ToggleAdButton(bool on);

    // The answer to the connection check: a video when the backend is reachable.
    void OnCallComplete(bool success, const std::string& errorId);

    // Store hooks: the ad-pass widget's press closes the popup and then opens the store's ad-pass
    // offer (assistant AdExec) with this popup as return screen; the insufficient-premium popup's OK
    // opens the store's premium section the same way. Without either, a close by a player without the
    // ad pass runs the sales offers of SAOTriggerOnClose.
    void OnIAPSelected();
    void OnGoToStorePremium();

    // The store screen opened after the popup closes ("ui/ids/Store" unless set), and the ad-pass
    // widget; settings of the screen.
    Engine::WeakRef<ScreenIDObject> m_StoreID;
    Engine::WeakRef<AdPassIAPWidget> m_AdPassIAP;

    // The layout without the premium alternative and its main button.
    Engine::WeakRef<Engine::GameObject> m_NoPremiumRewardAvailable;
    Engine::WeakRef<Engine::UI::Text> m_RewardText;
    Engine::WeakRef<AnimatedButton> m_WatchVideoButton;
    Engine::WeakRef<Engine::GameObject> m_ButtonIcon;
    Engine::WeakRef<Engine::UI::Text> m_ButtonTokenPrice;
    Engine::WeakRef<Engine::UI::Text> m_ButtonText;
    Engine::WeakRef<Engine::UI::Text> m_ButtonSubText;
    Engine::WeakRef<Engine::GameObject> m_NoVideoIcon;
    // The layout with the premium alternative, its texts and its main button.
    Engine::WeakRef<Engine::GameObject> m_PremiumRewardAvailable;
    Engine::WeakRef<Engine::UI::Text> m_VideoRewardText;
    Engine::WeakRef<Engine::UI::Text> m_PremiumRewardText;
    Engine::WeakRef<Engine::UI::Text> m_PremiumMultiplier;
    Engine::WeakRef<Engine::UI::Text> m_PremiumPrice;
    Engine::WeakRef<AnimatedButton> m_AltWatchVideoButton;
    Engine::WeakRef<Engine::GameObject> m_AltButtonIcon;
    Engine::WeakRef<Engine::UI::Text> m_AltButtonTokenPrice;
    Engine::WeakRef<Engine::UI::Text> m_AltButtonText;
    Engine::WeakRef<Engine::UI::Text> m_AltButtonSubText;
    Engine::WeakRef<Engine::GameObject> m_AltNoVideoIcon;
    Engine::WeakRef<Engine::GameObject> m_NoThanksButton;

    // The base's settings and view parts, for a derived popup's RegisterType (after
    // RegisterScreenFields).
    template <class T> static Engine::TypeBuilder<T>& RegisterVideoAdFields(Engine::TypeBuilder<T>& builder)
    {
        return builder.Field("m_StoreID", &VideoAdPopupBase::m_StoreID)
            .Field("m_AdPassIAP", &VideoAdPopupBase::m_AdPassIAP)
            .Field("m_NoPremiumRewardAvailable", &VideoAdPopupBase::m_NoPremiumRewardAvailable)
            .Field("m_RewardText", &VideoAdPopupBase::m_RewardText)
            .Field("m_WatchVideoButton", &VideoAdPopupBase::m_WatchVideoButton)
            .Field("m_ButtonIcon", &VideoAdPopupBase::m_ButtonIcon)
            .Field("m_ButtonTokenPrice", &VideoAdPopupBase::m_ButtonTokenPrice)
            .Field("m_ButtonText", &VideoAdPopupBase::m_ButtonText)
            .Field("m_ButtonSubText", &VideoAdPopupBase::m_ButtonSubText)
            .Field("m_NoVideoIcon", &VideoAdPopupBase::m_NoVideoIcon)
            .Field("m_PremiumRewardAvailable", &VideoAdPopupBase::m_PremiumRewardAvailable)
            .Field("m_VideoRewardText", &VideoAdPopupBase::m_VideoRewardText)
            .Field("m_PremiumRewardText", &VideoAdPopupBase::m_PremiumRewardText)
            .Field("m_PremiumMultiplier", &VideoAdPopupBase::m_PremiumMultiplier)
            .Field("m_PremiumPrice", &VideoAdPopupBase::m_PremiumPrice)
            .Field("m_AltWatchVideoButton", &VideoAdPopupBase::m_AltWatchVideoButton)
            .Field("m_AltButtonIcon", &VideoAdPopupBase::m_AltButtonIcon)
            .Field("m_AltButtonTokenPrice", &VideoAdPopupBase::m_AltButtonTokenPrice)
            .Field("m_AltButtonText", &VideoAdPopupBase::m_AltButtonText)
            .Field("m_AltButtonSubText", &VideoAdPopupBase::m_AltButtonSubText)
            .Field("m_AltNoVideoIcon", &VideoAdPopupBase::m_AltNoVideoIcon)
            .Field("m_NoThanksButton", &VideoAdPopupBase::m_NoThanksButton);
    }

protected:
    virtual std::string AdPlacement() const { return {}; }
    virtual std::string MapTuningKey() const { return {}; }
    virtual std::string PremiumRewardTuningKey() const { return {}; }
    virtual std::string SAOTriggerOnClose() const { return {}; }
    virtual std::string RewardTextFormat() const { return {}; }
    virtual bool UseBigNumberForRewards() const { return true; }
    virtual std::string AdRewardType() const { return {}; }
    virtual std::string CollectStringKey() const { return "COLLECT_LABEL"; }
    virtual void OnInitialize() {}
    // The claim; the base closes the popup when it is pushed.
    virtual void OnClaim(bool use_tokens);

    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPushIn() override;
    void OnPopOut() override;
    // The limited pass's countdown.
    void Update() override;

    // The premium price can be paid.
    bool CanAffordPremium() const;
    // The premium press of a popup that claims once: an answered popup only closes; otherwise the base
    // press runs (it closes when the price can be paid, else shows the insufficient-premium popup).
    // True, with `answered` set, when the caller is now to make its one premium claim.
    bool TakePremiumClaim(bool& answered);

    double m_BaseRewardAmount = 0.0;
    double m_FinalRewardAmount = 0.0;
    double m_PremiumRewardMultiplier = 1.0;
    double m_AssistantMultiplier = 1.0;
    bool m_HasPremiumReward = false;
    std::optional<Cost> m_PremiumCost;
    std::optional<Cost> m_AdRewardCost;
    std::optional<ServerTimer> m_limitedTimer;
    std::string m_limitedTimeStr;

private:
    // The main button's parts of the layout in use.
    struct ButtonParts
    {
        AnimatedButton* Button = nullptr;
        Engine::GameObject* Icon = nullptr;
        Engine::UI::Text* TokenPrice = nullptr;
        Engine::UI::Text* Text = nullptr;
        Engine::UI::Text* SubText = nullptr;
        Engine::GameObject* NoVideoIcon = nullptr;
    };
    ButtonParts Parts() const;
    // The ad pass or the limited pass is owned, as the widget (or, without one, the ownership record)
    // tells; the limited pass's seconds left go to `limitedSeconds`.
    bool PassOwned(std::int64_t& limitedSeconds) const;
    void ShowRewardTexts();
    void OnAdComplete();
    Engine::Coroutine ConnectionCheckTimeOut(int check);

    bool m_CheckingConnection = false;
    bool m_GoToStore = false;
    bool m_GoToStorePremium = false;
    // Counts the connection checks, so a time-out only ends its own.
    int m_ConnectionCheck = 0;
    // What the last UpdateState found.
    bool m_PassOwned = false;
};
