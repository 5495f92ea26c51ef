#pragma once

// AnalyticsManager: the game's analytics reporter (one for the process). Here only the manager
// reports that the maps records make; the reporting itself (event catalogue, sinks) arrives with
// the analytics subsystem, and until then the reports are accepted and dropped.

#include <string>

class AnalyticsManager
{
public:
    static AnalyticsManager& Instance();

    void OnManagerAssigned(const std::string& stationID, int stationIndex, const std::string& managerID,
                           const std::string& firstPreference, int preferenceMatches, bool autoAssigned);
    void OnManagerUnAssigned(const std::string& stationID, int stationIndex, const std::string& managerID);
    void OnPromoteManager(const std::string& managerID);

private:
    AnalyticsManager() = default;
};
