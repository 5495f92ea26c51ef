/*
 * Builds an act's record from its tuning JSON and watches for the moment its last quest is done.
 * The constructor creates the quest and reward records, then subscribes to two events that rerun
 * CheckConditions until the act is complete. CheckConditions lets the quests check themselves,
 * counts through GetActProgress and, on success, raises ActCompletedEvent.
 */
#include "goals/ActData.h"
#include "goals/GoalJSON.h"

#include "core/GameEvents/GoalEvents.h"
#include "goals/ActsManager.h"
#include "goals/QuestManager.h"

ActData::ActData(std::string act_id, const QSDK::JSONNode& act_tuning, const QSDK::JSONNode& quests_tuning)
    : m_actID(std::move(act_id))
{
    const QSDK::JSONNode desc = act_tuning.Get(DESC_ID);
    m_actDescID = desc.IsString() ? desc.GetString() : std::string();
    const QSDK::JSONNode optional = act_tuning.Get(OPTIONAL);
    m_optional = optional.IsBool() && optional.GetBool();
    const QSDK::JSONNode ids = act_tuning.Get(QUEST_IDS);
    // A node that is not an array gives no iterations. An id that yields no quest record is left
    // out, so the act's total counts records, not ids.
    for (std::int64_t i = 0; ids.IsArray() && i < ids.GetChildCount(); ++i)
        if (auto quest = QuestManager::CreateQuestData(GoalJSON::Text(ids.Get(i)), quests_tuning))
            m_questDataList.push_back(std::move(quest));
    const QSDK::JSONNode rewards = act_tuning.Get(REWARD);
    for (std::int64_t i = 0; rewards.IsArray() && i < rewards.GetChildCount(); ++i)
        m_rewards.emplace_back(rewards.Get(i));
    AddListeners();
}

ActData::~ActData()
{
    RemoveListeners();
}

void ActData::AddListeners()
{
    // Both listeners hold a raw this, so they must be removed before the record is destroyed.
    auto recheck = [this]
    {
        if (!m_conditionsSatisfied)
            CheckConditions("");
    };
    m_EventHandle = EventManager::AddListener<GameEvents::ActDataChangedEvent>(
        EventManager::EventDelegate<GameEvents::ActDataChangedEvent>(
            [recheck](const GameEvents::ActDataChangedEvent&) { recheck(); }));
    m_QuestRefreshHandle = EventManager::AddListener<GameEvents::QuestsRefreshedEvent>(
        EventManager::EventDelegate<GameEvents::QuestsRefreshedEvent>(
            [recheck](const GameEvents::QuestsRefreshedEvent&) { recheck(); }));
}

void ActData::RemoveListeners()
{
    for (EventManager::EventListenerHandle* handle : {&m_EventHandle, &m_QuestRefreshHandle})
    {
        if (handle->IsValid())
            handle->Remove();
        *handle = {};
    }
}

void ActData::Dispose()
{
    for (const auto& quest : m_questDataList)
        quest->Dispose();
    RemoveListeners();
}

bool ActData::CheckConditions(const std::string& check_id)
{
    if (m_conditionsSatisfied)
        return true;
    // Only the record that the acts manager holds for an active act may complete; a replaced
    // record that still listens stops here instead of raising the event too.
    if (!ActsManager::IsActActive(m_actID) || ActsManager::GetActData(m_actID).get() != this)
        return false;
    for (const auto& quest : m_questDataList)
        quest->CheckConditions("");
    const ActProgressInfo progress = GetActProgress(check_id);
    m_conditionsSatisfied = progress.QuestsCompletedCount != -1 && progress.IsComplete();
    if (m_conditionsSatisfied)
    {
        // The flag is set and the listeners are gone before the event goes out, so a handler that
        // triggers another refresh cannot make this record raise it twice.
        RemoveListeners();
        EventManager::Raise(GameEvents::ActCompletedEvent(m_actID));
    }
    return m_conditionsSatisfied;
}

ActProgressInfo ActData::GetActProgress(const std::string&)
{
    const auto& active = ActsManager::GetActiveQuests();
    ActProgressInfo info;
    info.TotalQuestsCount = static_cast<int>(m_questDataList.size());
    info.QuestsCompletedCount = 0;
    // Completion is read from absence: of three quests with one still active the result is 2/3.
    // With none active, or with no quests, IsComplete is true.
    for (const auto& quest : m_questDataList)
        if (!active.contains(quest->m_questID))
            ++info.QuestsCompletedCount;
    return info;
}
