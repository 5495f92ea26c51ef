#pragma once

// AnalyticsManager: the game's analytics reporter (one for the process). Here only the manager
// reports that the maps records make; the reporting itself (event catalogue, sinks) arrives with
// the analytics subsystem, and until then the reports are accepted and dropped.

#include "qsdk/JSONNode.h"

#include <string>
#include <vector>

class AnalyticsManager
{
public:
    // The step times of one boot, by step name, in milliseconds of unscaled time since its first
    // step.
    class BootflowMeasurer
    {
    public:
        BootflowMeasurer(std::string bootType, std::string bootReason)
            : m_BootType(std::move(bootType)), m_BootReason(std::move(bootReason))
        {
        }

        void Add(const std::string& stepName);

        const std::string& BootType() const { return m_BootType; }
        const std::string& BootReason() const { return m_BootReason; }
        const std::vector<std::string>& StepNames() const { return m_StepNames; }
        const std::vector<double>& StepTimes() const { return m_StepTimes; }

    private:
        std::string m_BootType;
        std::string m_BootReason;
        std::vector<std::string> m_StepNames;
        std::vector<double> m_StepTimes;
        double m_StartTime = -1.0;
    };

    static AnalyticsManager& Instance();

    // The boot flow's reports.
    static void Initialize();
    static void FTUEStart(const std::string& tutorialLabel);
    static void OnSwitchMap(const std::string& mapFrom, const std::string& mapTo);
    static void OnServerErrorShown(const std::string& errorMessage);
    static void BootflowTiming(BootflowMeasurer& measurer);
    // The live events' and offers' reports that the script's notifications make.
    static void OnEventJoined(const std::string& eventID, const QSDK::JSONNode& eventData);

    void OnManagerAssigned(const std::string& stationID, int stationIndex, const std::string& managerID,
                           const std::string& firstPreference, int preferenceMatches, bool autoAssigned);
    void OnManagerUnAssigned(const std::string& stationID, int stationIndex, const std::string& managerID);
    void OnPromoteManager(const std::string& managerID);

private:
    AnalyticsManager() = default;
};
