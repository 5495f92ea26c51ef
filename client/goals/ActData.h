#pragma once

// ActData: the client's view of one act of the map: its description, whether it is optional, its quest
// records and its rewards. The act is complete once every one of its quests has been claimed (none of
// them is left among the acts manager's active quests); the first check that finds it so raises
// GameEvents::ActCompletedEvent once and drops the record's listeners. Dispose, or destruction, disposes
// the quest records and removes the listeners.

#include "core/EventManager.h"
#include "goals/ActProgressInfo.h"
#include "goals/QuestData.h"
#include "goals/QuestReward.h"
#include "qsdk/JSONNode.h"

#include <memory>
#include <string>
#include <vector>

class ActData
{
public:
    static constexpr const char* DESC_ID = "desc_id";
    static constexpr const char* OPTIONAL = "optional";
    static constexpr const char* QUEST_IDS = "quest_ids";
    static constexpr const char* REWARD = "reward";

    ActData(std::string act_id, const QSDK::JSONNode& act_tuning, const QSDK::JSONNode& quests_tuning);
    virtual ~ActData();
    ActData(const ActData&) = delete;
    ActData& operator=(const ActData&) = delete;

    virtual void Dispose();
    virtual ActProgressInfo GetActProgress(const std::string& check_id);
    bool CheckConditions(const std::string& check_id);

    const std::string& ActID() const { return m_actID; }

    std::string m_actID;
    std::vector<std::shared_ptr<QuestData>> m_questDataList;
    std::string m_actDescID;
    std::vector<QuestReward> m_rewards;
    bool m_conditionsSatisfied = false;
    bool m_optional = false;

protected:
    virtual void AddListeners();
    void RemoveListeners();

    EventManager::EventListenerHandle m_EventHandle;
    EventManager::EventListenerHandle m_QuestRefreshHandle;
};
