#pragma once

// CleaningServiceDisplay: the popup of the cleaning service, opened from the HUD cleaning button. It
// offers "reward_amount" seconds of self-cleaning theaters, shown in minutes (times the Ad_Pass power
// when the pass is owned), for a video, the ad pass, a "CleaningServiceVideoReward" voucher or ad tokens
// (the VideoAdPopupBase decision), or for premium. A claim sends "CommandStartCleaningService"(tokens,
// premium); the decline sends "CommandStartCleaningServiceCooldown". Each raises
// GameEvents::RefreshCleaningServiceStateEvent, so the HUD button follows the SDK's state, and a claim
// re-reads the production rate.
//
// One answer per presentation: after a claim or a decline further presses only close the popup.

#include "ui/VideoAdPopupBase.h"

#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
}
namespace Engine::UI
{
class Text;
}

class CleaningServiceDisplay final : public VideoAdPopupBase
{
public:
    static constexpr const char* COMMAND_START_CLEANING_SERVICE = "CommandStartCleaningService";
    static constexpr const char* COMMAND_START_CLEANING_SERVICE_COOLDOWN = "CommandStartCleaningServiceCooldown";

    void OnPremiumClaim() override;
    void OnCancel() override;

    bool HasAnswered() const { return m_Answered; }

    static void RegisterType();

protected:
    std::string AdPlacement() const override { return "cleaning_service"; }
    std::string MapTuningKey() const override { return "CleaningService"; }
    std::string PremiumRewardTuningKey() const override { return "premium_cleaning_service_reward_enabled"; }
    std::string RewardTextFormat() const override;
    bool UseBigNumberForRewards() const override { return false; }
    std::string AdRewardType() const override { return "CleaningServiceVideoReward"; }
    std::string CollectStringKey() const override { return "CLEANING_SERVICE_POPUP_CLEAN"; }
    void OnInitialize() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnClaim(bool use_tokens) override;

private:
    // Sends the claim; false when the SDK refused it (logged).
    bool Start(bool use_tokens, bool use_premium);
    void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text) const;

    Engine::WeakRef<Engine::UI::Text> m_RewardText;
    Engine::WeakRef<Engine::UI::Text> m_CollectText;
    Engine::WeakRef<Engine::UI::Text> m_PremiumPrice;
    Engine::WeakRef<Engine::GameObject> m_PremiumBox;
    bool m_Answered = false;
};
