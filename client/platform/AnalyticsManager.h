#pragma once

// AnalyticsManager: the game's analytics reporter (one for the process). Here only the manager
// reports that the maps records make; the reporting itself (event catalogue, sinks) arrives with
// the analytics subsystem, and until then the reports are accepted and dropped.

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <string>
#include <vector>

class Cost;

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

    // The store's reports. Their events come with the analytics subsystem; until then each report is
    // only recorded, as one line of its name and arguments ("IAPPurchased gems_small -1 -1 -1 -1 False
    // False"), for the run to read back (RecordedReports, kept for the life of the engine runtime).
    // A real-money purchase granted: the product, the piggy bank's premium (-1 for none), the drop card's
    // instant and per-interval premium and its interval count (-1 for none) and its two flags.
    static void IAPPurchased(const std::string& productID, std::int64_t piggyCurrencyAmount,
                             int instantReward, int intervalReward, int dropCount, bool overlapping,
                             bool consecutive);
    // Cash bought for premium: the cash, the premium paid and the piggy bank's state after the purchase.
    static void PurchaseHourlyCash(std::int64_t amount, std::int64_t cost, const QSDK::JSONNode& piggyData);
    // The more-cash popup opened with its two offers (cash and premium price of each).
    static void OnShowMoreCashScreen(std::int64_t lowOfferCash, std::int64_t lowOfferPrice,
                                     std::int64_t highOfferCash, std::int64_t highOfferPrice);
    // One of the more-cash offers bought: the just-enough one (true) or the great deal, and its costs.
    static void OnBuyMoreCash(bool justEnough, const Cost& regular, const Cost& premium);
    static std::vector<std::string> RecordedReports();

    void OnManagerAssigned(const std::string& stationID, int stationIndex, const std::string& managerID,
                           const std::string& firstPreference, int preferenceMatches, bool autoAssigned);
    void OnManagerUnAssigned(const std::string& stationID, int stationIndex, const std::string& managerID);
    void OnPromoteManager(const std::string& managerID);

private:
    AnalyticsManager() = default;
};
