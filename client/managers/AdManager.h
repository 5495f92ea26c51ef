#pragma once

// AdManager: rewarded video and the ad-tracking request. Here: the boot flow's two steps; the ads
// arrive with the store subsystem.

#include "Engine/Coroutine.h"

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
};
