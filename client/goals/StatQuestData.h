#pragma once

// StatQuestData: a quest on a game stat, counted from the stat's value when the quest became active
// ("GetStatQuestData" answers [[baseline, required], current]). Re-checks on every
// GameEvents::StatsUpdatedEvent (the script's stats callback).

#include "goals/QuestData.h"

class StatQuestData final : public QuestData
{
public:
    StatQuestData(std::string quest_id, const QSDK::JSONNode& condition, const QSDK::JSONNode& rewards,
                  std::string desc_id);

    QuestProgressInfo GetQuestProgress(const std::string& check_id) override;

protected:
    void AddListeners() override;
};
