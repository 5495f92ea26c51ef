#pragma once

// Analytics: the analytics sink. Starts the analytics library at every boot (Initialize) and sends
// the events whose shape the library's typed factories fix: the tutorial's start, steps and end,
// offerwall rewards, the rewarded-video life cycle, real-money purchases with their item lines and
// the game-state snapshot. It also hands the player's identity to the hosted analytics service once
// that is ready. A scene component beside the event catalogue (AnalyticsManager), which holds a
// reference to it and skips every sink call while that reference is empty.
//
//   sink->Initialize();                                           // every boot
//   sink->IAPPurchased("gem_pack_1", 499, {{"currency", "Premium", 500, 620}});
//
// Every event is built with VTGAnalytics::Corvid and recorded at once. The application's pause,
// resume and quit reach the library through the sink. Main thread.

#include "core/Guid.h"

#include "Engine/Behaviour.h"
#include "Engine/Coroutine.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Analytics : public Engine::Behaviour
{
public:
    // One resource change of a purchase.
    struct TransactionData
    {
        std::string Type; // "currency", chosen by the caller
        std::string Name; // a currency name, ...
        std::int32_t Delta = 0;
        std::int32_t Balance = 0;
    };
    // Session timeout handed to the hosted analytics service.
    static constexpr std::int64_t HOSTED_SESSION_TIMEOUT_MS = 5 * 60 * 1000;

    // Starts the library (build configuration's app id, key and host; the app's version packed;
    // schema 1.1.0), sets the user (the SDK's team id) and starts the hosted-analytics set-up.
    void Initialize();
    // The game manager's team id.
    static std::string GetUserId();

    void FTUEStart(const std::string& label);
    void FTUEStep(const std::string& step, const std::string& label);
    void FTUEComplete(const std::string& label);
    void TapjoyOfferwallRewardsClaimed(const std::string& currencyType, std::int32_t currencyAmount);
    void RewardedVideoOpportunity(const std::string& placement, bool available, const Guid& opportunityId);
    void RewardedVideoStart(const std::string& placement, const Guid& opportunityId);
    void RewardedVideoComplete(const std::string& placement, const std::string& currency, std::int32_t delta,
                               std::int32_t balance, bool adPass, const Guid& opportunityId);
    void NonCurrencyRewardedVideoComplete(const std::string& placement, const std::string& parameterName,
                                          std::int32_t value, bool adPass, const Guid& opportunityId);
    void RewardedVideoFailed(const std::string& placement, const Guid& opportunityId);
    void IAPPurchased(const std::string& name, std::int32_t price, const std::vector<TransactionData>& items);
    // The bank's amount is cut to its low 32 bits, as are the drop card's rewards.
    void IAPPiggyBankPurchased(const std::string& name, std::int32_t price,
                               const std::vector<TransactionData>& items, std::int64_t piggy_bank_balance);
    void IAPDropCardPurchased(const std::string& name, std::int32_t price,
                              const std::vector<TransactionData>& items, std::int64_t instantReward,
                              std::int64_t intervalReward, std::int32_t dropCount, bool overlapping,
                              bool consecutive);
    // "Map" (the current map's tuning id) first, then one integer parameter per entry in order.
    void SendSnapshot(const std::vector<std::pair<std::string, std::int32_t>>& parameters);

    // The application's version text packed: major.minor[.patch], patch 0 with two parts. A part that
    // is not a whole number reads as 0, with a warning naming the text.
    static std::uint32_t PackApplicationVersion(const std::string& version);

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Engine::Coroutine SetUpHostedAnalytics();
};
