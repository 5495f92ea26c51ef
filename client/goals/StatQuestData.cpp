/*
 * Tracks a quest on a statistic by asking the script for its numbers at each check; the stats
 * event only triggers the check and carries no value used here.
 */
#include "goals/StatQuestData.h"
#include "goals/GoalJSON.h"

#include "core/BigNumber.h"
#include "core/GameEvents/BootEvents.h"
#include "core/StringExtension.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

StatQuestData::StatQuestData(std::string quest_id, const QSDK::JSONNode& condition,
                             const QSDK::JSONNode& rewards, std::string desc_id)
    : QuestData(std::move(quest_id), condition, rewards, std::move(desc_id))
{
    // Called here and not in the base constructor, where a virtual call would not reach this
    // override.
    AddListeners();
    m_questDesc = StringExtension::FormatSafe(
        m_questDesc, BigNumber(static_cast<double>(m_requiredCount)).ToString(false, false, false));
}

void StatQuestData::AddListeners()
{
    m_EventHandle = EventManager::AddListener<GameEvents::StatsUpdatedEvent>(
        EventManager::EventDelegate<GameEvents::StatsUpdatedEvent>(
            [this](const GameEvents::StatsUpdatedEvent&)
            {
                // Once satisfied, the quest ignores further stat events.
                if (!m_conditionsSatisfied)
                    CheckConditions("");
            }));
}

QuestProgressInfo StatQuestData::GetQuestProgress(const std::string&)
{
    QuestProgressInfo info;
    const QSDK::JSONNode answer =
        GoalJSON::Node(QSDK::Plugin::CallQSDKFunction("GetStatQuestData", m_questID).GetJSONNode());
    // An answer with fewer than two parts leaves both counts at -1, which is not complete.
    if (GoalJSON::Count(answer) < 2)
        return info;
    const std::int64_t baseline = GoalJSON::Whole(answer.Get({0, 0}));
    const std::int64_t required = GoalJSON::Whole(answer.Get({0, 1}));
    const std::int64_t current = GoalJSON::Whole(answer.Get(1));
    // An answer of [[100, 50], 130] gives 30 of 50.
    info.StatCount = static_cast<int>(current - baseline);
    info.ConditionCount = static_cast<int>(required);
    return info;
}
