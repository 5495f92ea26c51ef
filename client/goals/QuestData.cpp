/*
 * Reads a quest's condition and rewards from JSON and turns measured progress into a single
 * completion event. CheckConditions asks the derived kind for its numbers, latches the result and
 * drops the listener.
 */
#include "goals/QuestData.h"
#include "goals/GoalJSON.h"

#include "core/GameEvents/GoalEvents.h"
#include "ui/LocalizationManager.h"

QuestData::QuestData(std::string quest_id, const QSDK::JSONNode& condition, const QSDK::JSONNode& rewards,
                     std::string desc_id)
    : m_questID(std::move(quest_id)), m_questDescID(std::move(desc_id))
{
    m_questDesc = LocalizationManager::Get(m_questDescID);
    const QSDK::JSONNode stat = condition.Get(STAT);
    m_stat = stat.IsString() ? stat.GetString() : std::string();
    // Without a count the value is -1, which CheckConditions does not accept as met when a kind
    // passes it on.
    m_requiredCount = condition.HasKey(COUNT) ? static_cast<int>(GoalJSON::Whole(condition.Get(COUNT))) : -1;
    const QSDK::JSONNode station = condition.Get(STATION_ID);
    m_stationID = condition.HasKey(STATION_ID) && station.IsString() ? station.GetString() : std::string();
    if (rewards.IsArray())
        for (std::int64_t i = 0; i < rewards.GetChildCount(); ++i)
            m_rewards.emplace_back(rewards.Get(i));
}

QuestData::~QuestData()
{
    RemoveListener();
}

void QuestData::Dispose()
{
    RemoveListener();
}

void QuestData::RemoveListener()
{
    if (m_EventHandle.IsValid())
        m_EventHandle.Remove();
    m_EventHandle = {};
}

bool QuestData::CheckConditions(const std::string& check_id)
{
    if (m_conditionsSatisfied)
        return true;
    const QuestProgressInfo progress = GetQuestProgress(check_id);
    if (progress.StatCount == -1)
    {
        m_conditionsSatisfied = false;
        return false;
    }
    // With a target of 3, a count of 2 is not enough and 3 is; a target of 0 is met at once by a
    // count of 0.
    m_conditionsSatisfied = progress.ConditionCount != -1 && progress.StatCount >= progress.ConditionCount;
    if (m_conditionsSatisfied)
    {
        // The flag is already set here, so a handler that checks this quest again returns early
        // and raises no second event.
        RemoveListener();
        EventManager::Raise(GameEvents::QuestCompletedEvent(m_questID));
    }
    return m_conditionsSatisfied;
}
