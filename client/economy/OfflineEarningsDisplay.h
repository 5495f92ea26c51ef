#pragma once

// OfflineEarningsDisplay: the screen a returning player sees with what the park earned while away. It
// is claimed once per presentation in one of three ways: plain (the base amount, which also calls the
// next bus at once), video (the amount times the video multiplier and the Ad_Pass power; paid by a
// watched video, or nothing under the Ad_Pass or with a voucher, or ad tokens), or premium (times the
// premium multiplier, for "premium_reward_cost" Premium). Each claim shows the amount the screen showed
// in the reward toast; the SDK credits the same amount. The back key does nothing.
//
// Closing raises GameEvents::OfflineEarningsClaimed (on pop) and, after the pop-out, continues the map
// loader's chain with GameEvents::CheckForEventStarted and the "CloseOfflineEarnings" offers; a close
// asked for by the Banker panel (OnBankerUnlock) or the insufficient-premium popup's OK opens the store
// there instead, which returns to this screen. The Banker panel sells the Banker (the longer cap); a
// limited Banker or Ad_Pass that ends while the screen is open fills it again, amounts included.

#include "core/Cost.h"
#include "core/EventManager.h"
#include "core/ServerTimer.h"
#include "ui/ScreenBase.h"

#include "Engine/WeakRef.h"

#include <cstdint>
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
class AssistantPanel;
class ScreenIDObject;
namespace GameEvents
{
struct MapChangedEvent;
}

class OfflineEarningsDisplay : public ScreenBase
{
public:
    static constexpr const char* PLACEMENT = "offline_earnings";
    static constexpr const char* VIDEO_VOUCHER = "OfflineEarningsVideoReward";

    void ClaimReward();
    void VideoReward();
    void PremiumReward();
    // The Banker panel's store control: closes the screen and opens the store at the Banker offer.
    void OnBankerUnlock();
    // The insufficient-premium popup's OK: closes the screen and opens the store's premium section.
    void OnGoToStorePremium();
    void OnClaim(bool useTokens);
    void OnAndroidBack() override {}

    double RegularAmount() const { return m_Regular; }
    double VideoAmount() const { return m_Video; }
    double PremiumAmount() const { return m_Premium; }

    // Registers the component type "OfflineEarningsDisplay", its fields and its button methods.
    static void RegisterType();

protected:
    void Awake() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;
    void OnPop() override;
    void OnClose() override;
    void OnPopOut() override;

    void Update() override;
    void OnDestroy() override;

private:
    void OnMapChanged(const GameEvents::MapChangedEvent& e);
    void InitializeBankerPanel();
    // "GetOfflineEarningsActualTime", never below 0.
    std::int64_t ActualTime() const;
    void SetAdPassPurchasedState();
    void SetData();
    void ShowRewards(double amount);
    void SetText(const Engine::WeakRef<Engine::UI::Text>& label, const std::string& text) const;
    static void SetShown(const Engine::WeakRef<Engine::GameObject>& object, bool shown);
    bool VideoFree() const;
    Cost TokenCost() const;

    Engine::WeakRef<Engine::UI::Text> m_TimeLimit;
    Engine::WeakRef<Engine::UI::Text> m_OfflineTimer;
    Engine::WeakRef<Engine::GameObject> m_OfflineTimerIcon;
    Engine::WeakRef<Engine::UI::Text> m_ClaimReward;
    Engine::WeakRef<Engine::UI::Text> m_VideoReward;
    Engine::WeakRef<Engine::UI::Text> m_VideoMultiplier;
    Engine::WeakRef<Engine::UI::Text> m_VideoRewardTokenText;
    Engine::WeakRef<Engine::GameObject> m_VideoRewardIcon;
    Engine::WeakRef<Engine::GameObject> m_VideoRewardTokenCtrl;
    Engine::WeakRef<Engine::GameObject> m_NoVideoAdsIcon;
    Engine::WeakRef<Engine::UI::Text> m_PremiumReward;
    Engine::WeakRef<Engine::UI::Text> m_PremiumMultiplier;
    Engine::WeakRef<Engine::UI::Text> m_PremiumPrice;
    Engine::WeakRef<Engine::GameObject> m_VideoBox;
    Engine::WeakRef<Engine::GameObject> m_PremiumBox;
    Engine::WeakRef<AnimatedButton> m_WatchVideoButton;
    Engine::WeakRef<AssistantPanel> m_BankerPanel;
    Engine::WeakRef<ScreenIDObject> m_StoreID;
    Engine::WeakRef<Engine::UI::Text> m_LimitedAdPassLabel;
    EventManager::EventListenerHandle m_MapChangedHandle;
    // Countdowns of a limited Banker and a limited Ad_Pass; at their end the screen is filled again.
    std::optional<ServerTimer> m_limitedTimer;
    std::optional<ServerTimer> m_limitedAdPassTimer;
    bool m_GoToStoreAssistants = false;
    bool m_GoToStorePremium = false;
    bool m_BankerLimited = false;

    bool m_Prepared = false;
    bool m_AdPassTokensEnabled = true;
    bool m_AdPassHeld = false;
    // One claim per presentation: a second tap, or a video that ends after a claim, credits nothing.
    bool m_Claimed = false;
    double m_TimeLimitSeconds = 0.0;
    double m_VideoRewardMultiplier = 1.0;
    double m_PremiumRewardMultiplier = 1.0;
    double m_AssistantMultiplier = 1.0;
    std::int64_t m_PremiumCostAmount = 0;
    double m_Regular = 0.0;
    double m_Video = 0.0;
    double m_Premium = 0.0;
};
