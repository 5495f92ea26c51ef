#pragma once

// QuestData: the client's live view of one map quest: its texts, icon, rewards and the condition it
// waits for. A kind (station, manager, stat quest) listens for the signal that can move its condition,
// computes its progress and announces its completion once with GameEvents::QuestCompletedEvent; after
// that it stops listening (completion is sticky for the record's life). Dispose, or destruction,
// removes the listener.

#include "core/EventManager.h"
#include "goals/QuestProgressInfo.h"
#include "goals/QuestReward.h"
#include "qsdk/JSONNode.h"

#include <cstdint>
#include <string>
#include <vector>

class QuestData
{
public:
    static constexpr const char* STAT = "stat";
    static constexpr const char* STATION_ID = "station_id";
    static constexpr const char* COUNT = "count";

    QuestData(std::string quest_id, const QSDK::JSONNode& condition, const QSDK::JSONNode& rewards,
              std::string desc_id);
    virtual ~QuestData();
    QuestData(const QuestData&) = delete;
    QuestData& operator=(const QuestData&) = delete;

    virtual void Dispose();
    // Progress now; check_id is the station id of a triggering station update, "" for a general check.
    virtual QuestProgressInfo GetQuestProgress(const std::string& check_id) = 0;
    // Re-evaluates the condition unless it is already met; raises the completion event once.
    bool CheckConditions(const std::string& check_id);

    std::string m_questID;
    std::string m_stat;
    std::string m_stationID;
    int m_requiredCount = -1;
    std::string m_questIconPath;
    std::string m_questDescID;
    std::string m_questDesc;
    bool m_questIconIgnoreGrey = false;
    std::vector<QuestReward> m_rewards;
    bool m_conditionsSatisfied = false;
    bool m_optional = false;

protected:
    // Subscribes the kind's signal into m_EventHandle (the kind's constructor calls it).
    virtual void AddListeners() {}
    void RemoveListener();

    EventManager::EventListenerHandle m_EventHandle;
};
