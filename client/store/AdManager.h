#pragma once

// AdManager: rewarded video and the ad-tracking request. Here: the boot flow's two steps; the ads
// arrive with the store subsystem.

#include "Engine/Coroutine.h"

#include <functional>
#include <string>

class AdManager
{
public:
    static constexpr const char* TRACKING_REQUEST_TIME_PREFS = "AdManagerTrackingRequestTime";

    AdManager() = delete;

    // When tuning "ads" -> "TrackingRequest" is enabled (true, or an object whose "Enabled" is
    // true): stores the request time (Unix seconds) in "AdManagerTrackingRequestTime" and asks the
    // platform for tracking authorisation. Answers whether it asked.
    static bool ShowDeviceTrackingPrompt();
    static Engine::Coroutine LoadAssets();

    // The backend grants video rewards itself (server to server): the client sends no claim after a
    // video. Default false.
    static inline bool m_UseServerCallback = false;
    static bool IsRewardedVideoAvailable();
    // Plays a rewarded video of the placement (the ad network stand-in); onComplete(placement) runs
    // only when it was watched to the end. A skipped or failed video is logged and grants nothing.
    static void ShowAd(std::function<void(const std::string&)> onComplete, const std::string& placement);
};
