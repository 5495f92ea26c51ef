#pragma once

// ManagerQuestData: a quest on the managers assigned at stations ("managerAssigned",
// "lovingManagerAssigned", "allStationsAssigned"). Its progress is unknown while no map simulation is
// loaded. Re-checks on every GameEvents::ManagersDataChanged.

#include "goals/QuestData.h"

namespace GameEvents
{
struct ManagersDataChanged;
}

class ManagerQuestData final : public QuestData
{
public:
    static constexpr const char* MANAGER_ASSIGNED = "managerAssigned";
    static constexpr const char* LOVING_MANAGER_ASSIGNED = "lovingManagerAssigned";
    static constexpr const char* ALL_STATIONS_ASSIGNED = "allStationsAssigned";

    ManagerQuestData(std::string quest_id, const QSDK::JSONNode& condition, const QSDK::JSONNode& rewards,
                     std::string desc_id);

    QuestProgressInfo GetQuestProgress(const std::string& check_id) override;

protected:
    void AddListeners() override;

private:
    static int GetNumManagersAssigned(const std::string& stationID, bool loving);
};
