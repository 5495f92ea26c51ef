/*
 * Keeps the current map's quest records and mirrors the script's view of them through plugin
 * calls. Initialize reads switches, counts and claimed ids, may build records for future quests,
 * then lets RefreshActiveQuests move the active ones out of that list. A record that finds its
 * condition met raises a completion event, which OnQuestCompleted can turn into a claim offer or a
 * completed future quest. ClaimQuest sends the claim to the script, updates the lists and tests
 * for the map's end. Event handlers can call back in and rebuild the lists, so loops that check
 * conditions run over copies.
 */
#include "goals/QuestManager.h"
#include "goals/GoalJSON.h"
#include "goals/IdList.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "goals/ActsManager.h"
#include "goals/ManagerQuestData.h"
#include "goals/StatQuestData.h"
#include "goals/StationQuestData.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include <algorithm>

namespace
{
QSDK::Param Call(const char* function)
{
    return QSDK::Plugin::CallQSDKFunction(function);
}

QSDK::JSONNode CallForNode(const char* function)
{
    return GoalJSON::Node(Call(function).GetJSONNode());
}

// A missing key or a value that is not a bool reads as false, so a switch is off unless tuning
// turns it on.
bool Flag(const char* root, const char* key)
{
    const QSDK::JSONNode flag = GoalJSON::Node(GameManager::GetTuning(root)).Get(key);
    return flag.IsBool() && flag.GetBool();
}

bool IsTrue(const QSDK::JSONNode& node)
{
    return node.IsBool() && node.GetBool();
}
} // namespace

bool QuestManager::EndOfMapPresentation()
{
    return Flag("game", "EndOfMapPresentation");
}

bool QuestManager::QuestGotoActive()
{
    return Flag("quests", "QuestGoTo");
}

void QuestManager::DisposeAll(QuestList& list)
{
    for (auto& [id, record] : list)
        record->Dispose();
    list.clear();
}

QuestManager::QuestRecord QuestManager::CreateQuestData(const std::string& quest_id,
                                                        const QSDK::JSONNode& quests_tuning)
{
    const QSDK::JSONNode entry = GoalJSON::Node(quests_tuning).Get(quest_id);
    if (!entry.IsValid() || !entry.IsObject())
    {
        GameDebug::LogWarning("QuestManager: quest \"" + quest_id + "\" has no tuning entry; it is left out");
        return nullptr;
    }
    const QSDK::JSONNode condition = entry.Get("condition");
    const QSDK::JSONNode type = condition.Get("type");
    const std::string kind = type.IsString() ? type.GetString() : std::string();
    const QSDK::JSONNode rewards = entry.Get("reward");
    const QSDK::JSONNode desc = entry.Get("desc_id");
    const std::string descID = desc.IsString() ? desc.GetString() : std::string();
    QuestRecord record;
    if (kind == "Station")
        record = std::make_shared<StationQuestData>(quest_id, condition, rewards, descID);
    else if (kind == "Manager")
        record = std::make_shared<ManagerQuestData>(quest_id, condition, rewards, descID);
    else if (kind == "Stat")
        record = std::make_shared<StatQuestData>(quest_id, condition, rewards, descID);
    else
    {
        GameDebug::LogWarning("QuestManager: quest \"" + quest_id + "\" has the condition type \"" + kind +
                              "\", which is none of Station, Manager, Stat; it is left out");
        return nullptr;
    }
    const QSDK::JSONNode icon = entry.Get("icon");
    record->m_questIconPath = icon.IsString() ? icon.GetString() : std::string();
    record->m_questIconIgnoreGrey = IsTrue(entry.Get("ignore_grey"));
    record->m_optional = IsTrue(entry.Get("optional"));
    return record;
}

void QuestManager::Initialize()
{
    ++s_InitializeCount;
    if (Call("ShouldUseActs").GetBool())
        ActsManager::Initialize();
    else if (ActsManager::IsEnabled())
        ActsManager::Disable();

    // The old records are disposed before new ones are built, so none from the previous state
    // still listens or counts toward the new one.
    DisposeAll(m_AllUnclaimedQuests);
    DisposeAll(m_ActiveQuests);
    m_CompletedFutureQuests.clear();

    // A later Initialize keeps the existing subscription; adding another would have each
    // completion handled twice.
    if (m_FirstInitialize || !s_CompletedHandle.IsSubscribed())
        s_CompletedHandle = EventManager::AddListener<GameEvents::QuestCompletedEvent>(
            EventManager::EventDelegate<GameEvents::QuestCompletedEvent>(&QuestManager::OnQuestCompleted));

    // OnQuestCompleted reads both switches, so they have to be set before the checks further down
    // raise completions.
    s_CanAutoClaim = Flag("quests", "AutoClaim");
    s_CanAwardFutureQuestCompletion = Flag("quests", "AwardFutureQuests");

    const QSDK::JSONNode needs = CallForNode("GetNextMapUnlockRequirements");
    m_UnlockCount = static_cast<int>(GoalJSON::Whole(needs.Get(0)));
    m_GlobalUnlockCount = static_cast<int>(GoalJSON::Whole(needs.Get(1)));
    s_EarlyMapCompletionActive = Call("GetEarlyMapCompletionActive").GetBool();
    // TestMapEnd compares against this value, so a next map that was unlocked before this call
    // does not raise MapUnlockedEvent again.
    m_NextMapUnlocked = Call("GetNextMapUnlocked").GetBool();

    // The quest count is read whatever the switches say: the map-end test of every claim needs it, and a
    // count left from another map (or 0) would read the first claim as the map's completion.
    const QSDK::JSONNode tuning = CallForNode("GetQuestTuning");
    m_QuestCount = static_cast<int>(GoalJSON::Count(tuning.Get("QuestOrder")));
    m_ClaimedQuestsWorkingSet.clear();
    m_ClaimedOptionalQuestsSet.clear();
    for (const std::string& id : GoalJSON::Ids(CallForNode("GetClaimedQuests")))
        m_ClaimedQuestsWorkingSet.insert(id);
    for (const std::string& id : GoalJSON::Ids(CallForNode("GetClaimedOptionalQuests")))
        m_ClaimedOptionalQuestsSet.insert(id);
    // Future records serve early completion and the count in AllMainQuestsCompleted, so either
    // switch builds them; with both off the list stays empty.
    if (s_CanAwardFutureQuestCompletion || EndOfMapPresentation())
    {
        const QSDK::JSONNode quests = tuning.Get("Quests");
        std::vector<std::string> order = GoalJSON::Ids(tuning.Get("QuestOrder"));
        for (const std::string& id : GoalJSON::Ids(tuning.Get("OptionalQuestOrder")))
            order.push_back(id);
        // Active quests are still included here. With order a, b, c, where a is claimed and b is
        // active, b and c get records, and the refresh below moves b to the active list, leaving
        // c.
        for (const std::string& id : order)
        {
            if (m_ClaimedQuestsWorkingSet.contains(id) || IdList::Find(m_AllUnclaimedQuests, id))
                continue;
            if (QuestRecord record = CreateQuestData(id, quests))
                m_AllUnclaimedQuests.emplace_back(id, std::move(record));
        }
    }

    RefreshActiveQuests();
    CheckConditions();
    EventManager::Raise(GameEvents::QuestsRefreshedEvent());
    m_FirstInitialize = false;
}

void QuestManager::RefreshActiveQuests()
{
    // The old list is set aside so its records stay alive while the new one is built and can then
    // be compared with it.
    QuestList previous = std::move(m_ActiveQuests);
    m_ActiveQuests.clear();
    const QSDK::JSONNode quests = CallForNode("GetQuestTuning").Get("Quests");
    for (const std::string& id : GoalJSON::Ids(CallForNode("GetActiveQuests")))
    {
        if (!quests.IsObject() || !quests.HasKey(id) || IdList::Find(m_ActiveQuests, id))
            continue;
        // A quest turning active keeps the record it had as a future quest, with its satisfied
        // flag. One that was active before is no longer in that list, so it gets a fresh record,
        // and the check at the end can raise its completion again.
        QuestRecord record = IdList::Take(m_AllUnclaimedQuests, id);
        // Left among the completed future quests, it would be counted twice by
        // GetTotalNumCompleteQuests.
        if (record)
            std::erase(m_CompletedFutureQuests, record);
        else
            record = CreateQuestData(id, quests);
        if (record)
            m_ActiveQuests.emplace_back(id, std::move(record));
    }
    // Disposes records whose quest has left the list or has been given a new record; comparing
    // pointers tells a replaced record from a kept one.
    for (auto& [id, record] : previous)
        if (!IdList::Find(m_ActiveQuests, id) || IdList::Find(m_ActiveQuests, id) != record)
            record->Dispose();
    CheckActiveQuestConditions();
}

void QuestManager::CheckConditions()
{
    CheckActiveQuestConditions();
    if (s_CanAwardFutureQuestCompletion && !m_AllUnclaimedQuests.empty())
    {
        const QuestList future = m_AllUnclaimedQuests;
        for (const auto& [id, record] : future)
            record->CheckConditions("");
    }
}

void QuestManager::CheckActiveQuestConditions()
{
    // A completion raised here can lead to a refresh that replaces m_ActiveQuests, which would
    // invalidate a loop over the member itself.
    const QuestList active = m_ActiveQuests;
    for (const auto& [id, record] : active)
        record->CheckConditions("");
}

void QuestManager::OnQuestCompleted(const GameEvents::QuestCompletedEvent& e)
{
    const QuestRecord active = IdList::Find(m_ActiveQuests, e.m_questID);
    if (active && s_CanAutoClaim)
        EventManager::Raise(GameEvents::ShowQuestClaimEvent(active));
    const QuestRecord future = IdList::Find(m_AllUnclaimedQuests, e.m_questID);
    if (future && s_CanAwardFutureQuestCompletion && !active &&
        std::find(m_CompletedFutureQuests.begin(), m_CompletedFutureQuests.end(), future) ==
            m_CompletedFutureQuests.end())
        m_CompletedFutureQuests.push_back(future);
}

void QuestManager::ClaimQuest(const QuestRecord& claimed)
{
    // The caller's record may be an entry of a list the claim's own events rebuild: hold it.
    const QuestRecord questData = claimed;
    if (!questData)
        return;
    const std::string id = questData->m_questID;
    const bool optional = questData->m_optional;
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction("CommandClaimQuest", id, std::int64_t{1});
    const QSDK::JSONNode node = GoalJSON::Node(answer.GetJSONNode());
    const QuestRecord future = IdList::Find(m_AllUnclaimedQuests, id);
    // A claim is accepted for an active quest, or for a future one recorded as completed while the
    // switch is on. The script's answer must also be an object.
    const bool claimable =
        IsQuestActive(id) || (s_CanAwardFutureQuestCompletion && future &&
                              std::find(m_CompletedFutureQuests.begin(), m_CompletedFutureQuests.end(),
                                        future) != m_CompletedFutureQuests.end());
    // A refused claim (the quest not active, or already claimed) grants nothing: it shows no rewards
    // and makes no map-end test, so a second tap can never read as a second claim.
    if (!claimable || !node.IsObject())
    {
        GameDebug::LogError("Reward claimed for inactive or already rewarded quest!");
        return;
    }
    const QSDK::JSONNode rewards = node.Get("Rewards");
    const QSDK::JSONNode piggy = node.Get("PiggyBankData");
    EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, false));
    // Asked again because handlers of the rewards event may have changed the lists.
    if (IsQuestActive(id))
    {
        // The quest leaves both lists and enters the claimed sets before the refresh, so the
        // refresh compares against a list without it. An optional quest goes into both sets.
        QuestRecord record = IdList::Take(m_ActiveQuests, id);
        IdList::Take(m_AllUnclaimedQuests, id);
        if (optional)
            m_ClaimedOptionalQuestsSet.insert(id);
        m_ClaimedQuestsWorkingSet.insert(id);
        if (record)
            record->Dispose();
        RefreshActiveQuests();
    }
    else
    {
        IdList::Take(m_AllUnclaimedQuests, id);
        std::erase(m_CompletedFutureQuests, future);
        m_ClaimedQuestsWorkingSet.insert(id);
    }
    questData->Dispose();
    EventManager::Raise(GameEvents::QuestsRefreshedEvent());
    TestMapEnd(optional);
    AnalyticsManager::OnQuestClaim(id, rewards, piggy, optional, "");
}

void QuestManager::TestMapEnd(bool optional)
{
    // An unlock comes first: a claim that both unlocks the next map and reaches the quest count
    // raises only MapUnlockedEvent. After that the flag stays set, and a main claim bringing the
    // count to, say, 10 of 10 raises MapCompleteEvent.
    if (!m_NextMapUnlocked && GetNextMapUnlocked())
    {
        m_NextMapUnlocked = true;
        EventManager::Raise(GameEvents::MapUnlockedEvent());
    }
    else if (!optional && GetClaimedQuestCount() >= m_QuestCount)
    {
        EventManager::Raise(GameEvents::MapCompleteEvent());
    }
}

// Claims an act's quest through the script and shows its rewards, without itself changing this
// class's lists or claimed sets and without a map-end test.
void QuestManager::ClaimActQuest(const QuestRecord& claimed, const std::string& act_id)
{
    // The acts manager's list of active quests is rebuilt by the refresh below: hold the record.
    const QuestRecord questData = claimed;
    if (!questData)
        return;
    const QSDK::Param answer =
        QSDK::Plugin::CallQSDKFunction("CommandClaimQuest", questData->m_questID, std::int64_t{0});
    const QSDK::JSONNode node = GoalJSON::Node(answer.GetJSONNode());
    if (!node.IsObject())
    {
        GameDebug::LogError("Reward claimed for inactive or already rewarded quest!");
        return;
    }
    const QSDK::JSONNode rewards = node.Get("Rewards");
    EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, false));
    questData->Dispose();
    EventManager::Raise(GameEvents::QuestsRefreshedEvent());
    AnalyticsManager::OnQuestClaim(questData->m_questID, rewards, node.Get("PiggyBankData"),
                                   questData->m_optional, act_id);
}

int QuestManager::GetNumCompleteActiveQuests()
{
    int count = 0;
    // Progress is computed afresh instead of reading m_conditionsSatisfied, so counting raises no
    // completion event from CheckConditions.
    for (const auto& [id, record] : m_ActiveQuests)
        if (!record->m_optional && record->GetQuestProgress("").IsComplete())
            ++count;
    return count;
}

const std::set<std::string>& QuestManager::GetClaimedQuests(bool onlyOptional)
{
    return onlyOptional ? m_ClaimedOptionalQuestsSet : m_ClaimedQuestsWorkingSet;
}

int QuestManager::GetClaimedQuestCount()
{
    return static_cast<int>(Call("GetClaimedQuestCount").GetLong());
}

int QuestManager::GetGlobalClaimedQuestCount()
{
    return static_cast<int>(Call("GetAllMapQuestsCount").GetLong());
}

int QuestManager::GetTotalNumCompleteQuests()
{
    // Completed but unclaimed quests are added to the script's claimed total: 5 claimed, 2
    // complete among the active and 1 future make 8.
    return GetGlobalClaimedQuestCount() + GetNumCompleteActiveQuests() +
           static_cast<int>(m_CompletedFutureQuests.size());
}

bool QuestManager::GetNextMapUnlocked()
{
    return Call("GetNextMapUnlocked").GetBool();
}

// Tells whether claiming what is complete now would end the map, either by its quest count or by
// the next map's unlock counts. With 10 quests, unlock counts 8 and 20, 6 claimed here, 18 overall
// and 2 complete, 8 of 10 is short, but 8 and 20 meet the unlock. Checking future records can
// raise their completion events.
bool QuestManager::AllMainQuestsCompleted()
{
    int done = GetNumCompleteActiveQuests();
    const QuestList future = m_AllUnclaimedQuests;
    for (const auto& [id, record] : future)
        if (!record->m_optional && record->CheckConditions(""))
            ++done;
    const int here = GetClaimedQuestCount();
    const int all = GetGlobalClaimedQuestCount();
    // At least one complete, unclaimed quest is required, so a map with all quests already claimed
    // gives false.
    return done > 0 && (done + here >= m_QuestCount ||
                        ((m_UnlockCount > 0 || m_GlobalUnlockCount > 0) && !m_NextMapUnlocked &&
                         done + here >= m_UnlockCount && done + all >= m_GlobalUnlockCount));
}

QuestManager::QuestList QuestManager::GetActiveQuests(bool optional)
{
    QuestList list;
    for (const auto& entry : m_ActiveQuests)
        if (entry.second->m_optional == optional)
            list.push_back(entry);
    return list;
}

// Satisfied quests go to the front and so end up in reverse order: with a and c satisfied and b
// not, a, b, c becomes c, a, b.
std::vector<QuestManager::QuestRecord> QuestManager::GetActiveQuestsSorted(bool optional)
{
    std::vector<QuestRecord> sorted;
    for (const auto& [id, record] : m_ActiveQuests)
    {
        if (record->m_optional != optional || m_ClaimedQuestsWorkingSet.contains(id))
            continue;
        if (record->m_conditionsSatisfied)
            sorted.insert(sorted.begin(), record);
        else
            sorted.push_back(record);
    }
    return sorted;
}

int QuestManager::GetActiveQuestCount(bool includeOptional)
{
    if (includeOptional)
        return static_cast<int>(m_ActiveQuests.size());
    return static_cast<int>(std::count_if(m_ActiveQuests.begin(), m_ActiveQuests.end(),
                                          [](const auto& entry) { return !entry.second->m_optional; }));
}

bool QuestManager::IsQuestActive(const std::string& questID)
{
    return IdList::Find(m_ActiveQuests, questID) != nullptr;
}

QuestManager::QuestRecord QuestManager::GetQuestData(const std::string& questid)
{
    return IdList::Find(m_ActiveQuests, questid);
}

QuestManager::QuestRecord QuestManager::GetNextCompletedFutureQuest()
{
    // The front is the earliest recorded completion; reading it does not remove it, which is left
    // to a claim, a refresh or Initialize.
    return m_CompletedFutureQuests.empty() ? nullptr : m_CompletedFutureQuests.front();
}

std::pair<int, int> QuestManager::GetTotalQuestTally()
{
    const QSDK::JSONNode tally = CallForNode("GetQuestProgress");
    return {static_cast<int>(GoalJSON::Whole(tally.Get(0))), static_cast<int>(GoalJSON::Whole(tally.Get(1)))};
}

int QuestManager::GetQuestCount(bool optional)
{
    return static_cast<int>(
        GoalJSON::Count(CallForNode("GetQuestTuning").Get(optional ? "OptionalQuestOrder" : "QuestOrder")));
}

bool QuestManager::HasClaimableQuests(std::optional<bool> optional)
{
    // Without a value for optional both kinds count. The test uses the latched flag, so it is as
    // fresh as the last condition check.
    for (const auto& [id, record] : m_ActiveQuests)
        if ((!optional || record->m_optional == *optional) && record->m_conditionsSatisfied)
            return true;
    return false;
}

void QuestManager::ResetForTests()
{
    s_InitializeCount = 0;
    DisposeAll(m_ActiveQuests);
    DisposeAll(m_AllUnclaimedQuests);
    m_CompletedFutureQuests.clear();
    m_ClaimedQuestsWorkingSet.clear();
    m_ClaimedOptionalQuestsSet.clear();
    // Makes the next Initialize subscribe again after the handle is removed below.
    m_FirstInitialize = true;
    s_CanAutoClaim = false;
    s_CanAwardFutureQuestCompletion = false;
    s_EarlyMapCompletionActive = false;
    m_UnlockCount = 0;
    m_GlobalUnlockCount = 0;
    m_NextMapUnlocked = false;
    m_QuestCount = 0;
    s_CompletedHandle.Remove();
}
