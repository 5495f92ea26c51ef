#pragma once

// FBAdTrackingWrapper: the social SDK's ad-tracking settings. On this platform neither the tracking
// flag nor the data-processing options apply: both calls change nothing.

class FBAdTrackingWrapper
{
public:
    FBAdTrackingWrapper() = delete;

    static void AdvertiserTrackingEnabled(bool) {}
    // Reads tuning "game" -> "FacebookProcessingOptions" ("State", "Country", "Options") when present.
    static void HandleFacebookTracking();
};
