#pragma once

// BoostManager: the production boosts and the video multiplier, class-wide. Here: the boot flow's
// start-up (Initialize, LoadAssets) and the two script notifications; the boost lists themselves,
// their panels and activation arrive with the economy subsystem.

#include "Engine/Coroutine.h"

#include <functional>
#include <string>

class BoostManager
{
public:
    // The video-multiplier boost, which the refresh flag ignores.
    static constexpr const char* VIDEO_BOOST_ID = "vid_mult";
    static constexpr const char* EARNINGS_BOOSTS = "EarningsBoosts";

    BoostManager() = delete;

    // Reads tuning "game" -> "AdPassTokensActive" (default true) and the boost type: the current
    // event's "event_boost_type" on an event map, "EarningsBoosts" otherwise.
    static void Initialize();
    // When asset bundles are on: waits one frame (the sprite lookups load with the asset library).
    static Engine::Coroutine LoadAssets();

    // Any boost but the video multiplier marks the production boosts to be read again.
    static void OnBoostAction(const std::string& boostId);
    static void OnBoostActivated(const std::string& boostId);

    // Activates an owned boost through the SDK ("CommandActivateBoost"(boost id)). The prompt to
    // replace a running boost once the limit of simultaneous boosts is reached arrives with the boost
    // lists; until then onReplaceSelected is never called.
    static void ActivateBoost(const std::string& boostId, std::function<void()> onReplaceSelected);
    // Buys the boost's catalog product (boost ids are product ids) through Catalog::Purchase; a
    // successful answer raises the currency events of its "CurrencyData"."Currencies".
    static void OnBuyBoost(const std::string& boostId);

    static bool NeedsRefresh() { return s_NeedsRefresh; }
    // The boosts were read again (by the boosts' own reading, which arrives with the economy).
    static void ClearRefresh() { s_NeedsRefresh = false; }
    static bool AdPassTokensActive() { return s_AdPassTokensActive; }
    static const std::string& BoostType() { return s_BoostType; }

private:
    static inline bool s_NeedsRefresh = false;
    static inline bool s_AdPassTokensActive = true;
    static inline std::string s_BoostType = EARNINGS_BOOSTS;
};
