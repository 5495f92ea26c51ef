#pragma once

// Services::Attribution: stand-in of the mobile attribution SDK: start, the custom user id, the
// ad-network attribution registration, the tracking switches (all tracking stopped or not, opt-in),
// limited data sharing, and what it reports: in-app purchases, ad revenue and custom events. It
// reports only once started and while tracking is not stopped; a report made otherwise is dropped
// (and counted). Nothing leaves the process: the calls are recorded in order for tests. The key
// and secret go to Start only and are never recorded. Main thread only.
//
//   Services::Attribution::Start(key, secret);
//   Services::Attribution::SetCustomUserId(teamId);
//   if (Services::Attribution::IsAllTrackingStopped()) Services::Attribution::ResumeAllTracking();
//   Services::Attribution::TrackingOptIn();
//   Services::Attribution::LimitDataSharing(false);
//   Services::Attribution::Event("FTUEComplete");

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Services
{
class Attribution
{
public:
    // A completed store purchase as the billing service reports it.
    struct PurchaseRecord
    {
        std::string ProductId;
        std::string TransactionId;
        std::string Receipt;
        bool Restored = false;

        friend bool operator==(const PurchaseRecord&, const PurchaseRecord&) = default;
    };
    // One ad impression's revenue.
    struct AdRevenueData
    {
        std::string AdPlatform; // "IronSource"
        std::string Currency;   // "USD"
        double Revenue = 0.0;
        std::string AdUnitId;
        std::string AdUnitName;
        std::string ImpressionId;
        std::string NetworkName;
        std::string PlacementName;
        std::string AdType;

        friend bool operator==(const AdRevenueData&, const AdRevenueData&) = default;
    };

    Attribution() = delete;

    // Starting again (a later cold boot) keeps the switches, as the SDK keeps them on the device.
    static void Start(const std::string& apiKey, const std::string& secret);
    static bool IsStarted();
    static void SetCustomUserId(const std::string& userId);
    static void RegisterAppForAdNetworkAttribution();

    static bool IsAllTrackingStopped();
    static void StopAllTracking();
    static void ResumeAllTracking();
    static void TrackingOptIn();
    static void LimitDataSharing(bool limited);
    // Started and tracking not stopped.
    static bool IsTracking();

    static void InAppPurchase(const PurchaseRecord& purchase);
    static void AdRevenue(const AdRevenueData& data);
    static void Event(const std::string& name);

    // Records: every call above in order, as its name with its argument where it has one
    // ("Start", "SetCustomUserId(team-1)", "LimitDataSharing(true)", "Event(FTUEComplete)", ...).
    static std::vector<std::string> Calls();
    static std::string CustomUserId();
    static bool IsRegisteredForAdNetworkAttribution();
    static bool IsOptedIn();
    // None until set.
    static std::optional<bool> LimitedDataSharing();
    // The reports that were made while tracking.
    static std::vector<std::string> Events();
    static std::vector<PurchaseRecord> Purchases();
    static std::vector<AdRevenueData> AdRevenues();
    // Reports dropped because the SDK was not started or tracking was stopped.
    static int DroppedReports();
    // Whether Start was given a key (the key itself is not kept).
    static bool StartedWithKey();
    // Forgets everything, the switches included (a fresh device).
    static void Reset();
};
} // namespace Services
