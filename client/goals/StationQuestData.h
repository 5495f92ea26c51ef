#pragma once

// StationQuestData: a quest on a station's copies and upgrades ("owned", "upgradeLevel", "upgradeCount",
// "upgradesOwned", "totalUpgradeOwned"), counted from the game stat counters' mirror. Re-checks on every
// GameEvents::UpdateStationEvent of its station.

#include "goals/QuestData.h"

#include <map>

namespace GameEvents
{
struct UpdateStationEvent;
}

class StationQuestData final : public QuestData
{
public:
    static constexpr const char* OWNED = "owned";
    static constexpr const char* UPGRADE_LEVEL = "upgradeLevel";
    static constexpr const char* UPGRADE_COUNT = "upgradeCount";
    static constexpr const char* UPGRADES_OWNED = "upgradesOwned";
    static constexpr const char* TOTAL_UPGRADE_OWNED = "totalUpgradeOwned";
    static constexpr const char* UPGRADE_CONDITIONS = "upgradeConditions";
    static constexpr const char* TOTAL_COUNT = "totalCount";
    static constexpr const char* KEYS = "keys";

    StationQuestData(std::string quest_id, const QSDK::JSONNode& condition, const QSDK::JSONNode& rewards,
                     std::string desc_id);

    QuestProgressInfo GetQuestProgress(const std::string& check_id) override;

    // In the tuning's key order.
    std::vector<std::pair<std::string, std::int64_t>> UpgradeConditions;
    std::int64_t m_UpgradesCount = 0;
    std::int64_t m_UpgradeConditionsCount = 0;

protected:
    void AddListeners() override;

private:
    void OnUpdateStation(const GameEvents::UpdateStationEvent& e);

    std::vector<int> m_UpgradeValues;
};
