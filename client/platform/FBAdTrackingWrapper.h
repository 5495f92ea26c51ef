#pragma once

// FBAdTrackingWrapper: where the advertiser-tracking permission and the data-processing options of
// tuning "game" -> "FacebookProcessingOptions" are handed to the social SDK. On this platform the
// social SDK takes neither, so both hand-overs change nothing outside; what was last handed over is
// kept so that it can be read back.
//
//   FBAdTrackingWrapper::AdvertiserTrackingEnabled(status == AUTHORIZED);
//   FBAdTrackingWrapper::HandleFacebookTracking();   // reads the tuning only when the key exists
//
// Main thread.

#include <optional>
#include <string>
#include <vector>

class FBAdTrackingWrapper
{
public:
    static constexpr const char* GAME = "game";
    static constexpr const char* FACEBOOK_PROCESSING_OPTIONS = "FacebookProcessingOptions";
    static constexpr const char* STATE = "State";
    static constexpr const char* COUNTRY = "Country";
    static constexpr const char* OPTIONS = "Options";

    // The data-processing options as handed over.
    struct DataProcessingOptions
    {
        int Country = 0;
        int State = 0;
        std::vector<std::string> Options;

        friend bool operator==(const DataProcessingOptions&, const DataProcessingOptions&) = default;
    };

    FBAdTrackingWrapper() = delete;

    static void AdvertiserTrackingEnabled(bool enabled);
    static void SetDataProcessingOptions(int country, int state, const std::vector<std::string>& options);
    // With "FacebookProcessingOptions" in tuning "game": reads "State", "Country" and "Options" (a
    // missing or mistyped member reads as 0 or an empty list) and hands them over; without the key it
    // reads nothing else and hands nothing over.
    static void HandleFacebookTracking();

    // What was last handed over in this runtime; none before the first hand-over.
    static std::optional<bool> LastAdvertiserTrackingEnabled();
    static std::optional<DataProcessingOptions> LastDataProcessingOptions();
};
