/*
 * Mirrors the script plugin's act state in class-wide records and turns it into events,
 * presentations and feature flags. Initialize comes first: it sets up the listeners, reads the
 * thresholds, pools the unclaimed acts when the end-of-map presentation is on, and then builds the
 * active list. Quest refreshes rebuild the map of active quests from those records. A claim goes
 * through ClaimAct, and the end of its presentation leads either to the map-complete presentation
 * or to the next act's. Some queries read the cached lists, while others ask the plugin on every
 * call.
 */
#include "goals/ActsManager.h"
#include "goals/GoalJSON.h"
#include "goals/IdList.h"

#include "boot/GameManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/GoalEvents.h"
#include "core/GameEvents/UIEvents.h"
#include "core/StringExtension.h"
#include "goals/QuestManager.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "ui/LocalizationManager.h"
#include "ui/ScreenIDObject.h"

#include "Engine/Resources.h"

#include <algorithm>
#include <set>

bool ActsManager::m_IsEnabled = false;
std::int64_t ActsManager::m_AllCompletedActsCount = 0;
ActsManager::ActList ActsManager::m_ActiveActs;

namespace
{
constexpr const char* MAP_COMPLETE_PRESENTATION = "ui/ids/MapCompletePresentation";

QSDK::Param Call(const char* function)
{
    return QSDK::Plugin::CallQSDKFunction(function);
}

QSDK::JSONNode CallForNode(const char* function)
{
    return GoalJSON::Node(Call(function).GetJSONNode());
}

std::string Description(const std::string& descID)
{
    return StringExtension::FormatSafe(LocalizationManager::Get(descID), "");
}
} // namespace

bool ActsManager::IsEnabled()
{
    return m_IsEnabled;
}

std::int64_t ActsManager::AllCompletedActsCount()
{
    return m_AllCompletedActsCount;
}

bool ActsManager::EndOfMapPresentation()
{
    const QSDK::JSONNode flag = GoalJSON::Node(GameManager::GetTuning("game")).Get("EndOfMapPresentation");
    // A flag that is missing or not a boolean counts as off.
    return flag.IsBool() && flag.GetBool();
}

void ActsManager::DisposeAll(ActList& list)
{
    // The list is emptied before any record is disposed, so code that runs during Dispose finds no
    // half-disposed entries in it. The local copy keeps the records alive until the loop ends.
    const ActList dropped = std::move(list);
    list.clear();
    for (const auto& [id, record] : dropped)
        record->Dispose();
}

void ActsManager::Initialize()
{
    // Set before anything else because OnActsRefreshed ignores the event raised at the end of this
    // method while acts are off.
    m_IsEnabled = true;
    DisposeAll(m_AllUnclaimedActs);
    DisposeAll(m_ActiveActs);
    m_ActiveQuests.clear();

    // The quest-refresh listener is made before any act record exists, so that it runs before the
    // records' own handlers of the same event (delivery in subscription order).
    if (m_FirstInitialize || s_Handles.empty() || !s_Handles.front().IsSubscribed())
    {
        // Reached on the first run, or when the front listener is no longer subscribed. A map
        // switch with live listeners skips this block, so they keep their early place in the
        // delivery order.
        for (auto& handle : s_Handles)
            handle.Remove();
        s_Handles.clear();
        s_Handles.push_back(EventManager::AddListener<GameEvents::QuestsRefreshedEvent>(
            EventManager::EventDelegate<GameEvents::QuestsRefreshedEvent>(&ActsManager::OnQuestsRefreshed)));
        s_Handles.push_back(EventManager::AddListener<GameEvents::ActsRefreshedEvent>(
            EventManager::EventDelegate<GameEvents::ActsRefreshedEvent>(&ActsManager::OnActsRefreshed)));
        s_Handles.push_back(EventManager::AddListener<GameEvents::ActCompletePresentationEndedEvent>(
            EventManager::EventDelegate<GameEvents::ActCompletePresentationEndedEvent>(
                &ActsManager::OnPresentationEnded)));
    }

    // The reply is read by position: entry 0 is compared with the acts done on this map, entry 1
    // with the acts done over all maps (see AllMainActsCompleted).
    const QSDK::JSONNode needs = CallForNode("GetNextMapUnlockRequirementsWithActs");
    m_UnlockCount = static_cast<int>(GoalJSON::Whole(needs.Get(0)));
    m_GlobalUnlockCount = static_cast<int>(GoalJSON::Whole(needs.Get(1)));
    s_EarlyMapCompletionActive = Call("GetEarlyMapCompletionActiveWithActs").GetBool();
    // Storing the present state keeps CheckForMapUnlock from presenting an unlock that already
    // held before this call.
    m_NextMapUnlocked = Call("GetNextMapUnlockedWithActs").GetBool();
    m_LastClaimedAct.clear();

    // The main acts count is read whatever the switch says: the map-end test of every act needs it.
    const QSDK::JSONNode actsTuning = CallForNode("GetActsTuning");
    m_ActsCount = static_cast<int>(GoalJSON::Count(actsTuning.Get("ActsInOrder")));
    m_ClaimedActsWorkingSet = GoalJSON::Ids(CallForNode("GetClaimedActs"));
    if (EndOfMapPresentation())
    {
        const QSDK::JSONNode quests = CallForNode("GetQuestTuning").Get("Quests");
        const QSDK::JSONNode acts = actsTuning.Get("Acts");
        // Main acts come first and optional ones after them; the pool keeps this order.
        std::vector<std::string> order = GoalJSON::Ids(actsTuning.Get("ActsInOrder"));
        for (const std::string& id : GoalJSON::Ids(actsTuning.Get("OptionalActsOrder")))
            order.push_back(id);
        for (const std::string& id : order)
        {
            // Claimed acts, ids already pooled and ids without a tuning entry are left out. With
            // the order a1, a2, a3 and a1 claimed, the pool becomes a2, a3. Acts that are already
            // active enter the pool too, and RefreshActiveActs moves them out.
            if (std::find(m_ClaimedActsWorkingSet.begin(), m_ClaimedActsWorkingSet.end(), id) !=
                    m_ClaimedActsWorkingSet.end() ||
                IdList::Find(m_AllUnclaimedActs, id) || !acts.IsObject() || !acts.HasKey(id))
                continue;
            m_AllUnclaimedActs.emplace_back(id, std::make_shared<ActData>(id, acts.Get(id), quests));
        }
    }

    // The order matters: RefreshActiveActs takes records from the pool filled above, the
    // conditions are checked on the finished active list, and the event goes out last so that its
    // listeners read complete state.
    RefreshFeatureLocks();
    RefreshActiveActs();
    CheckActiveActConditions();
    EventManager::Raise(GameEvents::ActsRefreshedEvent());
    m_FirstInitialize = false;
}

void ActsManager::Disable()
{
    // The class's own listeners stay registered; their handlers return early while this is false.
    // The feature flags keep their values as well.
    m_IsEnabled = false;
    DisposeAll(m_AllUnclaimedActs);
    DisposeAll(m_ActiveActs);
    m_ActiveQuests.clear();
    m_LastClaimedAct.clear();
}

void ActsManager::RefreshActiveActs()
{
    // Active records handed out earlier are disposed here. An act that stays active gets a new
    // record below, so after a refresh fetch it again by id instead of keeping the old pointer.
    DisposeAll(m_ActiveActs);
    m_ActiveQuests.clear();
    const QSDK::JSONNode acts = CallForNode("GetActsTuning").Get("Acts");
    const std::vector<std::string> active = GoalJSON::Ids(CallForNode("GetActiveActs"));
    if (active.empty())
        return;
    QSDK::JSONNode quests;
    bool questsRead = false;
    for (const std::string& id : active)
    {
        // Ids without tuning and repeated ids are skipped, so an act has at most one active
        // record.
        if (!acts.IsObject() || !acts.HasKey(id) || IdList::Find(m_ActiveActs, id))
            continue;
        // Taking the record out of the pool, not just reading it, keeps the act from sitting in
        // both lists.
        ActRecord record = IdList::Take(m_AllUnclaimedActs, id);
        if (!record)
        {
            // The quest tuning is fetched at most once per refresh, and not at all when the pool
            // supplies every record.
            if (!questsRead)
            {
                quests = CallForNode("GetQuestTuning").Get("Quests");
                questsRead = true;
            }
            record = std::make_shared<ActData>(id, acts.Get(id), quests);
        }
        // The map is keyed by quest id, so if two active acts listed the same quest, the later
        // act's record would stand. Every quest of the act is entered here; the next quest refresh
        // leaves out the claimed ones.
        for (const auto& quest : record->m_questDataList)
            m_ActiveQuests[quest->m_questID] = quest;
        m_ActiveActs.emplace_back(id, std::move(record));
    }
}

void ActsManager::RefreshFeatureLocks()
{
    // Read before the thresholds are tested, because the refresh lambda compares against this
    // count.
    m_AllCompletedActsCount = Call("GetAllMapActsCount").GetLong();
    const QSDK::JSONNode locks = GoalJSON::Node(GameManager::GetTuning("game")).Get("FeaturesLockedWithActs");
    auto refresh = [&](bool& flag, const char* key)
    {
        // A flag that is set stays set, even if a later count is lower or the threshold is raised.
        if (flag)
            return;
        const QSDK::JSONNode threshold = locks.Get(key);
        // A feature without a numeric threshold stays locked.
        if (!threshold.IsNumber())
            return;
        // Reaching the threshold is enough: with a threshold of 5, a count of 4 keeps the feature
        // locked and a count of 5 unlocks it.
        flag = m_AllCompletedActsCount >= GoalJSON::Whole(threshold);
    };
    refresh(m_IsBusServiceUnlocked, "BusService");
    refresh(m_IsCleaningServiceUnlocked, "CleaningService");
    refresh(m_AdPassTokensUnlocked, "AdPassToken");
    refresh(m_ConsumableBoostsUnlocked, "ConsumableBoosts");
}

void ActsManager::OnActsRefreshed(const GameEvents::ActsRefreshedEvent&)
{
    if (m_IsEnabled)
        RefreshFeatureLocks();
}

void ActsManager::OnQuestsRefreshed(const GameEvents::QuestsRefreshedEvent&)
{
    if (!m_IsEnabled)
        return;
    // Rebuilt from the existing act records; the active list itself does not change here.
    m_ActiveQuests.clear();
    const std::vector<std::string> claimedList = GoalJSON::Ids(CallForNode("GetClaimedQuests"));
    const std::set<std::string> claimed(claimedList.begin(), claimedList.end());
    for (const auto& [id, act] : m_ActiveActs)
    {
        // An act whose conditions are met adds no quests to the map. For the others only unclaimed
        // quests go in: q1, q2 and q3 with q1 claimed leaves q2 and q3.
        if (act->m_conditionsSatisfied)
            continue;
        for (const auto& quest : act->m_questDataList)
            if (!claimed.contains(quest->m_questID))
                m_ActiveQuests[quest->m_questID] = quest;
    }
}

void ActsManager::ClaimAct(const ActRecord& actData)
{
    if (!actData)
        return;
    // The id and the optional flag are copied because both are still used after the record has
    // been disposed below.
    const std::string id = actData->m_actID;
    const bool optional = actData->m_optional;
    const QSDK::JSONNode answer =
        GoalJSON::Node(QSDK::Plugin::CallQSDKFunction("CommandClaimAct", id).GetJSONNode());
    // A refused claim (the act not active, already claimed, or with quests still to claim) grants
    // nothing: no rewards are shown, no presentation runs and no map-end test is made.
    if (!IsActActive(id) || !answer.IsObject())
    {
        GameDebug::LogError("Reward claimed for inactive or already rewarded act!");
        return;
    }
    // OnPresentationEnded passes this id to the plugin to find the next act, so it has to be set
    // before the presentation event is raised.
    m_LastClaimedAct = id;
    const QSDK::JSONNode rewards = answer.Get("Rewards");
    const std::string description = Description(actData->m_actDescID);

    std::vector<std::string> rewardIDs;
    bool currencies = false;
    const QSDK::JSONNode items = GoalJSON::Node(GameManager::GetTuning("catalog")).Get("Items");
    for (std::int64_t i = 0; rewards.IsArray() && i < rewards.GetChildCount(); ++i)
    {
        const QSDK::JSONNode entry = rewards.Get(i);
        // An entry that is not a typed object is taken as a reward id itself.
        if (!entry.IsObject() || !entry.HasKey("type"))
        {
            rewardIDs.push_back(GoalJSON::Text(entry));
            continue;
        }
        const std::string type = GoalJSON::Text(entry.Get("type"));
        if (type == "currencies")
        {
            // Currencies add no id to the presentation; they only cause the rewards event below,
            // raised once however many currency entries there are.
            currencies = true;
        }
        else if (type == "item")
        {
            // The item id is the first key of the value object, and any further keys are not read.
            // An item missing from the catalog adds nothing.
            const QSDK::JSONNode value = entry.Get("value");
            const std::vector<std::string> keys =
                value.IsObject() ? value.GetKeys() : std::vector<std::string>{};
            if (keys.empty() || !items.IsObject() || !items.HasKey(keys.front()))
                continue;
            // An item with an "Items" list is replaced by its contents. If the value is {"box": 1}
            // and the catalog lists a and b for box, the ids added are a and b, not box.
            const QSDK::JSONNode contents = items.Get({keys.front(), "Items"});
            if (contents.IsArray())
                for (std::int64_t k = 0; k < contents.GetChildCount(); ++k)
                    rewardIDs.push_back(GoalJSON::Text(contents.Get(k)));
            else
                rewardIDs.push_back(keys.front());
        }
    }
    if (currencies)
        EventManager::Raise(GameEvents::ShowRewardsEvent(rewards, false));

    // Taken out before the refresh, which would otherwise dispose it together with the rest of the
    // active list. It is disposed once the new list stands.
    ActRecord claimed = IdList::Take(m_ActiveActs, id);
    IdList::Take(m_AllUnclaimedActs, id);
    RefreshActiveActs();
    if (claimed)
        claimed->Dispose();
    actData->Dispose();
    // Raised after the refresh, so that listeners already see the active acts without the claimed
    // one.
    EventManager::Raise(GameEvents::ActCompletePresentationEvent(rewardIDs, description, optional));
    AnalyticsManager::OnActClaim(id, rewards, answer.Get("PiggyBankData"), optional);
    AnalyticsManager::OnActStarted(1);
}

void ActsManager::OnPresentationEnded(const GameEvents::ActCompletePresentationEndedEvent&)
{
    if (!m_IsEnabled)
        return;
    // Passing false includes the map-finished test, which is skipped for optional acts. When a
    // map-complete presentation opens, the next act's presentation is cancelled instead of shown.
    if (CheckForMapUnlock(false))
    {
        EventManager::Raise(GameEvents::ActStartedCancelPresentationEvent());
        return;
    }
    const QSDK::JSONNode next =
        GoalJSON::Node(QSDK::Plugin::CallQSDKFunction("GetNextUnlockedAct", m_LastClaimedAct).GetJSONNode());
    // The event below goes out even without a next act; the description id is then empty.
    const std::string desc = next.IsObject() ? GoalJSON::Text(next.Get("desc")) : std::string();
    EventManager::Raise(GameEvents::ActStartedViewPresentationEvent(LocalizationManager::Get(desc)));
}

bool ActsManager::CheckForMapUnlock(bool isOptional)
{
    // The stored flag is still false while the plugin already answers true only when the unlock
    // happened since Initialize or the last check.
    if (!m_NextMapUnlocked && GetNextMapUnlocked())
    {
        EventManager::Raise(GameEvents::ActsRefreshedEvent());
        ShowMapComplete(true);
        // Setting the flag makes this branch run once per unlock; later calls go on to the
        // map-finished test below.
        m_NextMapUnlocked = true;
        return true;
    }
    // With 8 main acts, 7 claimed returns false here, while 8 claimed opens the presentation in
    // its map-completed mode.
    if (isOptional || GetClaimedActsCount() < m_ActsCount)
        return false;
    EventManager::Raise(GameEvents::ActsRefreshedEvent());
    ShowMapComplete(false);
    return true;
}

void ActsManager::ShowMapComplete(bool nextMapUnlocked)
{
    // A presenter that has been set replaces the screen lookup entirely; an empty one brings the
    // default back.
    if (s_Presenter)
    {
        s_Presenter(nextMapUnlocked);
        return;
    }
    if (auto* id = Engine::Resources::Load<ScreenIDObject>(MAP_COMPLETE_PRESENTATION))
        id->Show({nextMapUnlocked});
    else
        GameDebug::LogWarning(std::string("ActsManager: no screen id \"") + MAP_COMPLETE_PRESENTATION +
                              "\"; the map-complete presentation is not shown");
}

void ActsManager::SetMapCompletePresenter(MapCompletePresenter presenter)
{
    s_Presenter = std::move(presenter);
}

void ActsManager::CheckConditions()
{
    CheckActiveActConditions();
}

void ActsManager::CheckActiveActConditions()
{
    // Works on a copy because a check can lead to events that rebuild m_ActiveActs. The copied
    // shared pointers also keep each record alive during the loop.
    const ActList active = m_ActiveActs;
    for (const auto& [id, record] : active)
        record->CheckConditions("");
}

int ActsManager::GetNumCompleteActiveActs()
{
    int count = 0;
    // Counts main acts that are complete but not yet claimed, since a claimed act leaves the
    // active list.
    for (const auto& [id, record] : m_ActiveActs)
        if (!record->m_optional && record->GetActProgress("").IsComplete())
            ++count;
    return count;
}

int ActsManager::GetTotalNumCompleteActs()
{
    // The first part is the count cached by the last RefreshFeatureLocks, not a fresh plugin
    // reply.
    return static_cast<int>(m_AllCompletedActsCount) + GetNumCompleteActiveActs();
}

int ActsManager::GetClaimedActsCount()
{
    return static_cast<int>(Call("GetClaimedActsCount").GetLong());
}

bool ActsManager::GetNextMapUnlocked()
{
    return Call("GetNextMapUnlockedWithActs").GetBool();
}

bool ActsManager::AllMainActsCompleted()
{
    int done = GetNumCompleteActiveActs();
    // Pooled acts can already be complete before they become active, so they count too. The copy
    // guards the loop against changes to the pool during the checks.
    const ActList pool = m_AllUnclaimedActs;
    for (const auto& [id, record] : pool)
        if (!record->m_optional && record->CheckConditions(""))
            ++done;
    const int claimed = GetClaimedActsCount();
    // At least one act must be complete and unclaimed, so a map with everything claimed gives
    // false. Take 10 main acts, 6 claimed, 2 done, thresholds 8 and 20, and 18 completed over all
    // maps. 2 + 6 misses 10 but meets 8, and 18 + 2 meets 20, so the result is true while the next
    // map is still locked.
    return done > 0 &&
           (done + claimed >= m_ActsCount ||
            ((m_UnlockCount > 0 || m_GlobalUnlockCount > 0) && !m_NextMapUnlocked &&
             done + claimed >= m_UnlockCount && m_AllCompletedActsCount + done >= m_GlobalUnlockCount));
}

ActsManager::ActList ActsManager::GetUnlockedActs(bool optional)
{
    ActList list;
    for (const auto& entry : m_ActiveActs)
        if (entry.second->m_optional == optional)
            list.push_back(entry);
    return list;
}

ActsManager::ActList ActsManager::GetUnclaimedActs(bool optional)
{
    ActList list;
    for (const auto& entry : m_AllUnclaimedActs)
        if (entry.second->m_optional == optional)
            list.push_back(entry);
    return list;
}

int ActsManager::GetActiveActsCount(bool includeOptional)
{
    if (includeOptional)
        return static_cast<int>(m_ActiveActs.size());
    return static_cast<int>(std::count_if(m_ActiveActs.begin(), m_ActiveActs.end(),
                                          [](const auto& entry) { return !entry.second->m_optional; }));
}

bool ActsManager::IsActActive(const std::string& actID)
{
    return IdList::Find(m_ActiveActs, actID) != nullptr;
}

ActsManager::ActRecord ActsManager::GetActData(const std::string& actid)
{
    return IdList::Find(m_ActiveActs, actid);
}

ActsManager::ActRecord ActsManager::GetUnclaimedActData(const std::string& actid)
{
    return IdList::Find(m_AllUnclaimedActs, actid);
}

bool ActsManager::HasClaimableActs(std::optional<bool> optional)
{
    // Without a value for optional both kinds of act count; with one, only acts of that kind do.
    for (const auto& [actID, act] : m_ActiveActs)
        if ((!optional || act->m_optional == *optional) && act->m_conditionsSatisfied)
            return true;
    return false;
}

bool ActsManager::HasClaimable(std::optional<bool> optional)
{
    for (const auto& [actID, act] : m_ActiveActs)
    {
        if (optional && act->m_optional != *optional)
            continue;
        if (act->m_conditionsSatisfied)
            return true;
        // Unlike HasClaimableActs, this also finds single quests. A met condition is not enough:
        // the quest must still be in m_ActiveQuests, which drops claimed quests on a quest
        // refresh.
        for (const auto& quest : act->m_questDataList)
            if (quest->m_conditionsSatisfied && m_ActiveQuests.contains(quest->m_questID))
                return true;
    }
    return false;
}

std::pair<int, int> ActsManager::GetTotalActsTally()
{
    const QSDK::JSONNode tally = CallForNode("GetActsProgress");
    return {static_cast<int>(GoalJSON::Whole(tally.Get(0))), static_cast<int>(GoalJSON::Whole(tally.Get(1)))};
}

int ActsManager::GetActsCount(bool optional)
{
    return static_cast<int>(
        GoalJSON::Count(CallForNode("GetActsTuning").Get(optional ? "OptionalActsOrder" : "ActsInOrder")));
}

Engine::Coroutine ActsManager::LoadAssets()
{
    co_await Engine::NextFrame{};
}

void ActsManager::SendAnalytics()
{
    if (!m_IsEnabled)
        return;
    const QSDK::JSONNode acts = AnalyticsManager::OnActStarted(GetActiveActsCount(false));
    // Quests are reported only for returned acts that have an active record; other ids are passed
    // over.
    for (const std::string& actID : GoalJSON::Ids(acts))
        if (const ActRecord record = GetActData(actID))
            for (const auto& quest : record->m_questDataList)
                AnalyticsManager::OnQuestStarted(quest->m_questID, actID);
    AnalyticsManager::OnQuestStarted("", "");
}

void ActsManager::ResetForTests()
{
    DisposeAll(m_ActiveActs);
    DisposeAll(m_AllUnclaimedActs);
    m_ActiveQuests.clear();
    m_ClaimedActsWorkingSet.clear();
    m_IsEnabled = false;
    m_AllCompletedActsCount = 0;
    // Makes the next Initialize subscribe its listeners again.
    m_FirstInitialize = true;
    m_UnlockCount = 0;
    m_GlobalUnlockCount = 0;
    m_NextMapUnlocked = false;
    s_EarlyMapCompletionActive = false;
    m_ActsCount = 0;
    m_LastClaimedAct.clear();
    m_IsBusServiceUnlocked = false;
    m_IsCleaningServiceUnlocked = false;
    m_AdPassTokensUnlocked = false;
    m_ConsumableBoostsUnlocked = false;
    for (auto& handle : s_Handles)
        handle.Remove();
    s_Handles.clear();
    s_Presenter = nullptr;
}
