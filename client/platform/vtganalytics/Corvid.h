#pragma once

// VTGAnalytics::Corvid: the facade of the analytics library. Start it with InitParams, then build
// events with the factories (each answers an unrecorded Event), chain adders and record once.
//
//   VTGAnalytics::Corvid::InitParams params;
//   params.appId = "bramblecove";
//   params.apiKey = key;                                     // handed to the library only, never logged
//   params.gameVersion = VTGAnalytics::Corvid::makeVersion(2, 0, 3);
//   VTGAnalytics::Corvid::onWake(params);                    // start, device information
//   VTGAnalytics::Corvid::newUser(teamId).record();
//   VTGAnalytics::Corvid::uiView("Store", 1).addParameter("source", "hud").record();
//
// Every call is followed by the error check (Plugin::checkErrors), whose messages are logged under
// the "VTGAnalytics" context and never reach the caller. The facade keeps no started flag: calls
// before onWake reach the library as they are. Main thread only.

#include "platform/vtganalytics/Event.h"
#include "platform/vtganalytics/User.h"

#include <cstdint>
#include <optional>
#include <string>

namespace VTGAnalytics
{
class Corvid
{
public:
    // The collector the library posts to unless the build names another.
    static constexpr const char* DEFAULT_HOST_NAME = "https://collector.corvid-analytics.net";

    struct InitParams
    {
        // Null (none) unless set.
        std::optional<std::string> appId;
        std::optional<std::string> apiKey;
        std::string hostName = DEFAULT_HOST_NAME;
        std::uint32_t gameVersion = 256;     // makeVersion(0, 1, 0)
        std::uint32_t schemaVersion = 65536; // makeVersion(1, 0, 0)
        double postPeriod = 10.0;            // seconds
        double heartBeatPeriod = 30.0;       // seconds
        std::uint32_t postBatchSize = 10;
        bool verbose = true;
        bool compress = true;
        bool devStream = false;
    };

    Corvid() = delete;

    // (major << 16) | ((minor & 0xFF) << 8) | (patch & 0xFF); only the low 16 bits of major stay.
    static constexpr std::uint32_t makeVersion(std::uint32_t major, std::uint32_t minor, std::uint32_t patch)
    {
        return ((major & 0xFFFFu) << 16) | ((minor & 0xFFu) << 8) | (patch & 0xFFu);
    }

    // Start: the platform class, corvid_init with the eleven fields, the error check, then the
    // performance collector (made on first use) sends the device information. Every call repeats
    // all of it.
    static void onWake(const InitParams& p);
    static void onPause();
    static void onResume();
    static void onApplicationQuit();

    static User newUser(const std::string& userId);

    static Event newEvent(const std::string& name, const std::string& instance, std::uint32_t repeatCount);
    static Event ftueStep(const std::string& stepName);
    static Event tutorialComplete(const std::string& tutorialName);
    static Event purchaseIap(const std::string& sku, std::int32_t amount);
    static Event advertisementOpportunity(const std::string& placementName, const std::string& adType,
                                          bool adFill, const std::string& adNetwork);
    static Event advertisementStart(const std::string& placementName, const std::string& adType);
    static Event advertisementComplete(const std::string& placementName, const std::string& adType);
    static Event advertisementFailed(const std::string& placementName, const std::string& adType,
                                     bool adFill);
    static Event uiView(const std::string& viewName, std::uint32_t repeatCount);

    // One native call and the error check; allocates nothing while the library reports no problem.
    static void reportFrameStatistics(double dt, std::int64_t memory, std::int32_t batteryLevel,
                                      const std::string& batteryStatus);
};
} // namespace VTGAnalytics
