#pragma once

// BusServiceDisplay: the popup of the bus waiting at its stop. It offers the bus's passengers
// ("GetNextBusCustomerAmount", times the Ad_Pass power when the pass is owned) for a video, the ad pass,
// a "BusServiceVideoReward" voucher or ad tokens (the VideoAdPopupBase decision), or for premium. A claim
// sends "CommandClaimBusService"(tokens, premium), raises GameEvents::BusServiceClaimedEvent with the
// answer's "CustomerAmount" (the bus lets them out and leaves) and then BusServiceAvailableEvent false,
// and re-reads the production rate (the bus boost). The decline raises availability false and sends
// "CommandScheduleNextBus".
//
// One answer per bus: after a claim or a decline further presses only close the popup. A video claim
// is sent to the SDK in server-to-server mode too: the bus's passengers are the client's part of the
// reward, so the bus still unloads them. A push that finds no passengers (an amount of 0 or less) logs
// it and closes; the bus counts the unanswered close as a decline.

#include "ui/VideoAdPopupBase.h"

#include "Engine/Coroutine.h"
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
namespace QSDK
{
class JSONNode;
}

class BusServiceDisplay final : public VideoAdPopupBase
{
public:
    static constexpr const char* GET_NEXT_BUS_CUSTOMER_AMOUNT = "GetNextBusCustomerAmount";
    static constexpr const char* COMMAND_CLAIM_BUS_SERVICE = "CommandClaimBusService";
    static constexpr const char* COMMAND_SCHEDULE_NEXT_BUS = "CommandScheduleNextBus";

    void OnPremiumClaim() override;
    void OnCancel() override;

    bool HasAnswered() const { return m_Answered; }

    // Registers the component type "BusServiceDisplay", its fields and its button methods.
    static void RegisterType();

protected:
    std::string AdPlacement() const override { return "bus_service"; }
    std::string MapTuningKey() const override { return "BusService"; }
    std::string PremiumRewardTuningKey() const override { return "premium_bus_service_reward_enabled"; }
    std::string RewardTextFormat() const override;
    bool UseBigNumberForRewards() const override { return false; }
    std::string AdRewardType() const override { return "BusServiceVideoReward"; }
    std::string CollectStringKey() const override { return "BUS_SERVICE_POPUP_ATTRACT"; }
    void OnInitialize() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnClaim(bool use_tokens) override;

private:
    // Sends the claim; the customers the bus lets out, 0 when the SDK refused it (logged).
    int Claim(bool use_tokens, bool use_premium);
    Engine::Coroutine CloseWhenPushed();
    void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text) const;

    Engine::WeakRef<Engine::UI::Text> m_BannerText;
    Engine::WeakRef<Engine::UI::Text> m_RewardText;
    Engine::WeakRef<Engine::UI::Text> m_CollectText;
    Engine::WeakRef<Engine::UI::Text> m_PremiumPrice;
    Engine::WeakRef<Engine::GameObject> m_PremiumBox;
    bool m_Answered = false;
};
