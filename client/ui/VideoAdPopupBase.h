#pragma once

// VideoAdPopupBase: the base of the popups that offer a reward for watching a video (the VIP visit
// popup, and later the bus service, cleaning service and construction popups). It reads the reward
// from the map's tuning block of the popup (MapTuningKey: "reward_amount", and with the premium
// alternative switched on by "game".<PremiumRewardTuningKey> its "premium_reward_cost" and
// "premium_reward_multiplier"), computes the final reward when pushed, and decides what the main
// button does:
//   the Ad_Pass held (outright or limited), or one unit of AdRewardType affordable -> OnClaim(false) at once;
//   ad tokens enabled ("game"."AdPassTokensActive", true when absent) and "game"."vid_mult_token_cost"
//   affordable                                    -> OnClaim(true), then GameEvents::AdPassTokenUpdated;
//   otherwise, once "GetStrataStatus" found the backend reachable (behind the loading popup's
//   "CONN_CHECK" wait; unreachable, or no answer within CONN_CHECK_TIMEOUT, shows the "BadConnection"
//   server error, and a late answer is ignored), a rewarded video of
//   AdPlacement                                    -> OnClaim(false) when it was watched to the end.
// Presses while a connection check is under way start nothing more.
// A derived popup grants the reward in OnClaim / OnPremiumClaim (calling the base first, which closes
// the popup) and adds its own decline steps to OnCancel.
//
// Here the reward part only: the layouts, button labels, the ad-pass widget and its store hooks, the
// limited-pass countdown, the sales offer on close and the analytics of the ad opportunity arrive with the
// store subsystem. Each push multiplies the reward by the ad pass's power ("GetAssistantPower" of the
// pass's item) when the player owns the pass, else by 1.

#include "core/Cost.h"
#include "store/AdPassIAPWidget.h"
#include "ui/ScreenBase.h"
#include "ui/ScreenIDObject.h"

#include "Engine/WeakRef.h"

#include "Engine/Coroutine.h"

#include <optional>
#include <string>

class VideoAdPopupBase : public ScreenBase
{
public:
    static constexpr const char* RETURN_SCREEN = "ReturnScreen";
    static constexpr const char* SPECIAL_OFFER_TO_OPEN = "SpecialOfferToOpen";
    static constexpr const char* ASSISTANT_OFFER_TO_OPEN = "AssistantOfferToOpen";
    static constexpr const char* AD_TOKEN = "AdPassToken";
    static constexpr const char* CONN_CHECK = "CONN_CHECK";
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

    // The premium price can be paid.
    bool CanAffordPremium() const;
    // The Ad_Pass is owned outright or for a limited time on the current map.
    static bool HoldsAdPass();
    // Tuning "game"."AdPassTokensActive" (true when absent).
    static bool AdTokensEnabled();

    double m_BaseRewardAmount = 0.0;
    double m_FinalRewardAmount = 0.0;
    double m_PremiumRewardMultiplier = 1.0;
    double m_AssistantMultiplier = 1.0;
    bool m_HasPremiumReward = false;
    std::optional<Cost> m_PremiumCost;
    std::optional<Cost> m_AdRewardCost;

private:
    void OnAdComplete();
    Engine::Coroutine ConnectionCheckTimeOut(int check);

    bool m_CheckingConnection = false;
    bool m_GoToStore = false;
    bool m_GoToStorePremium = false;
    // Counts the connection checks, so a time-out only ends its own.
    int m_ConnectionCheck = 0;
};
