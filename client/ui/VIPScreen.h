#pragma once

// VIPScreen: the VIP reward popup, opened by a tap on a waiting VIP. When pushed it asks the SDK for
// the VIP's reward ("CommandSetVIPRewardAmount"); a claim (video, reward item, ad tokens) or a premium
// claim sends "CommandClaimVIP", shows the granted money in the reward toaster and ends the visit
// (SimManager::OnVIPComplete); a decline sends "CommandCancelVIP" and ends it. The first answer
// resolves the popup: a second press only closes it.
//
// A claim the SDK refuses ("Claimed" false: no reward offered, or the price could not be paid) shows
// no reward; the visit still ends, as the popup has closed. A push while no VIP waits (the visit ended
// meanwhile) closes the popup and tells the SDK and the visit nothing.

#include "ui/VideoAdPopupBase.h"

#include "Engine/Coroutine.h"

namespace QSDK
{
class JSONNode;
}

class VIPScreen : public VideoAdPopupBase
{
public:
    static constexpr const char* COMMAND_SET_VIP_REWARD_AMOUNT = "CommandSetVIPRewardAmount";
    static constexpr const char* COMMAND_CLAIM_VIP = "CommandClaimVIP";
    static constexpr const char* COMMAND_CANCEL_VIP = "CommandCancelVIP";
    static constexpr const char* GET_CURRENCY_DATA_JSON = "get_currency_data_json";

    void OnPremiumClaim() override;
    void OnCancel() override;

    bool HasClaimed() const { return m_HasClaimed; }

    static void RegisterType();

protected:
    std::string AdPlacement() const override { return "vip"; }
    std::string MapTuningKey() const override { return "vip"; }
    std::string PremiumRewardTuningKey() const override { return "premium_vip_reward_enabled"; }
    std::string SAOTriggerOnClose() const override { return "CloseVIP"; }
    std::string RewardTextFormat() const override;
    std::string AdRewardType() const override { return "VipVideoReward"; }
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnClaim(bool use_tokens) override;

private:
    // The claim answer granted the reward; a refusal is logged.
    static bool ClaimGranted(const QSDK::JSONNode& answer);
    static void ShowReward(double amount);
    static void EndVisit();
    Engine::Coroutine CloseWhenPushed();

    bool m_HasClaimed = false;
};
