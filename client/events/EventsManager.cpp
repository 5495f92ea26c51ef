/*
 * Keeps a static cache of the event schedule and of whether events and leaderboard events are
 * unlocked, and answers questions about both. Initialize asks the script's events manager for the
 * coming, active and joined keys and stores their times; the list and time queries then compare
 * that cache with the server time, so they are only as fresh as the last Initialize. Unlocking
 * runs through IsEventsEnabled, which arms condition rules whose callbacks set the flags and raise
 * EventStateChanged. The parts on milestones, joining and the leaderboard mostly ask the script
 * directly and announce results as game events.
 */
#include "events/EventsManager.h"

#include "tuning/UnlockConditions.h"
#include "tuning/detail/Documents.h"

#include "core/EventManager.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/GameEvents/SimulationEvents.h"
#include "core/ServerTime.h"
#include "offers/SalesOffersManager.h"

#include "Engine/ComponentRegistry.h"
#include "core/Currency.h"
#include "core/GameEvents/CollectibleEvents.h"
#include "events/EventRewardInfoType.h"
#include "platform/AnalyticsManager.h"
#include "qsdk/ParamType.h"
#include "store/Catalog.h"
#include "store/CatalogItem.h"
#include "tuning/MapsTuning.h"
#include "tuning/maps/Map.h"
#include "ui/LeaderboardEntryInitializer.h"

#include <algorithm>

// Rules armed by ArmRules while events are locked; a rule is dropped when its condition is met.
EventsManager::Rules EventsManager::m_DisplayConditions;
EventsManager::Rules EventsManager::m_LeaderboardEventDisplayConditions;

namespace
{
constexpr std::string_view MID_WEEK = "MidWeek";
constexpr const char* EVENTS_VIEW = "MyEventsStateView";

// One list for the whole program, built on first use. Whether it is empty also tells Initialize if
// the listeners still have to be added.
std::vector<EventManager::EventListenerHandle>& Handles()
{
    static std::vector<EventManager::EventListenerHandle> handles;
    return handles;
}

QSDK::JSONNode ActiveMapData(std::string_view key)
{
    return TuningDetail::TeamDoc().Get({"ActiveMapData", key});
}

// The answer may be null, so callers test it before reading from it.
QSDK::JSONNode EventsView()
{
    return TuningDetail::CallScript("GetCachedDoc", {EVENTS_VIEW}).GetJSONNode();
}

QSDK::JSONNode Schedules()
{
    const QSDK::JSONNode view = EventsView();
    return view != nullptr ? view.Get("schedules") : QSDK::JSONNode();
}

std::string StringOf(const QSDK::JSONNode& node)
{
    return node.IsString() ? node.GetString() : std::string();
}

// A key without a schedule entry counts as not mid-week, and so lands in the non-mid-week lists.
bool IsMidWeek(const QSDK::JSONNode& schedules, const std::string& key)
{
    return schedules.IsObject() && schedules.HasKey(key) &&
           StringOf(schedules.Get({key.c_str(), "type"})) == MID_WEEK;
}

// A missing time reads as 0, long before any server time: an event without a stored start counts
// as started, one without a stored end as over.
std::int64_t Lookup(const std::map<std::string, std::int64_t>& times, const std::string& key)
{
    const auto found = times.find(key);
    return found != times.end() ? found->second : 0;
}

// The key list of a list method's answer; not an array: none, with a warning.
std::vector<std::string> KeysOf(const QSDK::Param& answer, const char* method)
{
    std::vector<std::string> keys;
    const QSDK::JSONNode list = answer.GetJSONNode();
    if (list == nullptr || !list.IsArray())
    {
        GameDebug::LogWarning(std::string("EventsManager: \"") + method +
                              "\" answered no list of event keys; it counts as empty");
        return keys;
    }
    // Entries that are not strings are passed over without a warning; the rest keep their order.
    for (int i = 0; i < list.GetChildCount(); ++i)
        if (const QSDK::JSONNode key = list.Get(i); key.IsString())
            keys.push_back(key.GetString());
    return keys;
}
} // namespace

void EventsManager::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<EventsManager>("EventsManager");
}

// The listeners are static and shared, so a duplicate that removed them would silence the instance
// that stays.
void EventsManager::OnDestroy()
{
    // A duplicate that lost to the instance holds nothing.
    if (!IsDuplicate())
        RemoveListeners();
}

// ---- event-map state ---------------------------------------------------------------------------------

bool EventsManager::IsInEvents()
{
    // Also stores the answer in s_IsInEvent, which the PostOfflineEarnings listener reads instead
    // of asking again. A missing flag counts as no event map.
    const QSDK::JSONNode flag = ActiveMapData("IsEvent");
    s_IsInEvent = flag.IsValid() && flag.GetBool();
    return s_IsInEvent;
}

bool EventsManager::IsInSpecificEvent(const std::string& eventKey)
{
    // An empty key is refused here, otherwise it would match a map whose "Data" is an empty
    // string.
    if (!IsInEvents() || eventKey.empty())
        return false;
    const QSDK::JSONNode data = ActiveMapData("Data");
    return data.IsString() && data.GetString() == eventKey;
}

std::string EventsManager::GetActiveMapDataKey()
{
    return StringOf(ActiveMapData("Data"));
}

std::string EventsManager::GetActiveMapTuningKey()
{
    return StringOf(ActiveMapData("Tuning"));
}

// ---- unlock state ------------------------------------------------------------------------------------

void EventsManager::ArmRules(Rules& rules, const char* group, const char* prefix,
                             void (*onMet)(const std::string&))
{
    // Clearing first keeps rules from piling up, as IsEventsEnabled arms them anew on each call
    // made while events are locked.
    UnlockConditions<std::string>::ClearAll(rules);
    UnlockConditions<std::string>::ArmNumbered(
        rules, TuningDetail::Tuning("game").Get({"UnlockConditions", group}), prefix, onMet);
}

// Once true, the answer stays true until ResetEnabled. Being on an event map unlocks events
// whatever the conditions say, and the call to IsInEvents comes first so that s_IsInEvent is
// refreshed on every path.
bool EventsManager::IsEventsEnabled()
{
    if (IsInEvents())
        s_IsEnabled = true;
    if (s_IsEnabled)
    {
        // Gives the leaderboard conditions another chance on later calls, since they can be met
        // after events themselves are unlocked.
        if (!s_IsLeaderboardEventsEnabled)
            IsLeaderboardEventsActive();
        return true;
    }
    ArmRules(m_DisplayConditions, "Events", "EventUnlock", &EventsManager::OnShowConditionsMet);
    const QSDK::JSONNode list = TuningDetail::Tuning("game").Get({"UnlockConditions", "Events"});
    // No conditions, or a node that is not a list, means nothing to wait for: events are unlocked
    // at once. Otherwise the flag waits for OnShowConditionsMet.
    if (!list.IsArray() || list.GetChildCount() == 0)
        s_IsEnabled = true;
    s_IsLeaderboardEventsEnabled = false;
    return s_IsEnabled;
}

// One met rule is enough to unlock events. The flags are set before EventStateChanged is raised,
// so listeners that ask during the event see the new state.
void EventsManager::OnShowConditionsMet(const std::string& id)
{
    UnlockConditions<std::string>::Drop(m_DisplayConditions, id);
    s_IsEnabled = true;
    IsInEvents();
    IsLeaderboardEventsActive();
    EventManager::Raise(GameEvents::EventStateChanged());
}

// Follows the same pattern as IsEventsEnabled: while locked it re-arms the rules and unlocks at
// once if none are configured; once unlocked it returns the stored flag without touching the
// tuning.
bool EventsManager::IsLeaderboardEventsActive()
{
    if (!s_IsLeaderboardEventsEnabled)
    {
        ArmRules(m_LeaderboardEventDisplayConditions, "LeaderboardEvents", "LeaderboardEventUnlock",
                 &EventsManager::OnShowLeaderboardEventConditionsMet);
        const QSDK::JSONNode list =
            TuningDetail::Tuning("game").Get({"UnlockConditions", "LeaderboardEvents"});
        if (!list.IsArray() || list.GetChildCount() == 0)
            s_IsLeaderboardEventsEnabled = true;
    }
    return s_IsLeaderboardEventsEnabled;
}

void EventsManager::OnShowLeaderboardEventConditionsMet(const std::string& id)
{
    UnlockConditions<std::string>::Drop(m_LeaderboardEventDisplayConditions, id);
    s_IsLeaderboardEventsEnabled = true;
    EventManager::Raise(GameEvents::EventStateChanged());
}

// Clears only the flags. Armed rules stay until the next IsEventsEnabled or
// IsLeaderboardEventsActive call replaces them.
void EventsManager::ResetEnabled()
{
    s_IsEnabled = false;
    s_IsLeaderboardEventsEnabled = false;
}

// ---- the schedule cache ------------------------------------------------------------------------------

void EventsManager::InsertByStart(std::vector<std::string>& keys, const std::string& key)
{
    // The start time must be in m_StartTimes before the key is inserted; a missing one reads as 0
    // and would sort the key to the front.
    const std::int64_t start = Lookup(m_StartTimes, key);
    auto place = keys.begin();
    // Equal starts keep their order of arrival. With starts 10, 20, 20, 30 in the list, a new key
    // starting at 20 goes to position 3, after both equal ones.
    while (place != keys.end() && Lookup(m_StartTimes, *place) <= start)
        ++place;
    keys.insert(place, key);
}

// Rebuilds the whole cache and can be called repeatedly. The unlock state is brought up to date
// first, then the lists and times are read afresh.
void EventsManager::Initialize()
{
    const bool wasEnabled = s_IsEnabled;
    if (IsEventsEnabled() && !wasEnabled)
        IsInEvents();

    // All lists and maps are emptied together. The contains tests below take a stored time as one
    // fetched in this run, so a leftover would keep an outdated time alive.
    m_AllComingSoonEventKeys.clear();
    m_AllActiveEventKeys.clear();
    m_AllParticipatingEventKeys.clear();
    m_AllParticipatingMidWeekEventKeys.clear();
    m_ComingSoonStartTimes.clear();
    m_StartTimes.clear();
    m_EndTimes.clear();
    m_NumMilestones.clear();

    // Asked only while the flag is still true; once the document has content, the script is not
    // asked again until ResetForTests sets the flag back.
    if (s_IsDocEmpty)
        s_IsDocEmpty = TuningDetail::CallScript("IsEventDocEmpty").GetBool();

    const QSDK::QSDKObject manager = GetEventsManagerQSDKObject();
    const std::vector<std::string> coming =
        KeysOf(TuningDetail::CallMethod(manager, "get_coming_events_now_and_future"),
               "get_coming_events_now_and_future");
    const std::vector<std::string> active =
        KeysOf(TuningDetail::CallMethod(manager, "get_active_events_now_and_future"),
               "get_active_events_now_and_future");
    const std::vector<std::string> joined =
        KeysOf(TuningDetail::CallMethod(manager, "get_participating_events_now_and_future"),
               "get_participating_events_now_and_future");
    // Every use is a call into the script, which is why keys found in more than one list reuse the
    // values stored by an earlier loop.
    const auto ask = [&manager](const char* method, const std::string& key)
    { return TuningDetail::CallMethod(manager, method, {key}).GetLong(); };

    for (const std::string& key : coming)
    {
        const std::int64_t comingSoon = ask("get_coming_soon_start_time", key);
        const std::int64_t start = ask("get_start_time", key);
        const std::int64_t end = ask("get_end_time", key);
        const std::int64_t milestones = ask("get_num_milestones", key);
        m_ComingSoonStartTimes[key] = comingSoon;
        m_StartTimes[key] = start;
        InsertByStart(m_AllComingSoonEventKeys, key);
        m_EndTimes[key] = end;
        m_NumMilestones[key] = milestones;
    }
    // Active keys get no coming-soon time of their own, so TimeUntilComingSoon returns 0 for a key
    // that was not in the coming list.
    for (const std::string& key : active)
    {
        if (!m_StartTimes.contains(key))
            m_StartTimes[key] = ask("get_start_time", key);
        InsertByStart(m_AllActiveEventKeys, key);
        if (!m_EndTimes.contains(key))
            m_EndTimes[key] = ask("get_end_time", key);
        if (!m_NumMilestones.contains(key))
            m_NumMilestones[key] = ask("get_num_milestones", key);
    }
    const QSDK::JSONNode schedules = Schedules();
    // Joined keys keep the order of the answer and get no start time here. For a key found only in
    // this list TimeUntilStart returns 0, which reads as already started.
    for (const std::string& key : joined)
    {
        m_AllParticipatingEventKeys.push_back(key);
        if (IsMidWeek(schedules, key))
            m_AllParticipatingMidWeekEventKeys.push_back(key);
        if (!m_EndTimes.contains(key))
            m_EndTimes[key] = ask("get_end_time", key);
        if (!m_NumMilestones.contains(key))
            m_NumMilestones[key] = ask("get_num_milestones", key);
    }

    // Repeated calls must not add the listeners twice, or one game event would be handled several
    // times.
    if (Handles().empty())
        Subscribe();
}

void EventsManager::Subscribe()
{
    auto& handles = Handles();
    handles.push_back(EventManager::AddListener<GameEvents::PostOfflineEarnings>(
        EventManager::EventDelegate<GameEvents::PostOfflineEarnings>(
            [](const GameEvents::PostOfflineEarnings&)
            {
                // Has to run before the test below, since it refreshes s_IsInEvent through
                // IsInEvents. Offers are triggered only on an event map.
                IsEventsEnabled();
                if (s_IsInEvent)
                    SalesOffersManager::TriggerAndDisplayOffers("EventOffers", nullptr, nullptr);
            })));
    handles.push_back(EventManager::AddListener<GameEvents::WarmBootCompleteEvent>(
        EventManager::EventDelegate<GameEvents::WarmBootCompleteEvent>(
            [](const GameEvents::WarmBootCompleteEvent&) { IsEventsEnabled(); })));
    // A map change can put the player on an event map or take them off it, so the flags are
    // evaluated again.
    handles.push_back(EventManager::AddListener<GameEvents::MapChangedEvent>(
        EventManager::EventDelegate<GameEvents::MapChangedEvent>([](const GameEvents::MapChangedEvent&)
                                                                 { IsEventsEnabled(); })));
    handles.push_back(EventManager::AddListener<GameEvents::LeaderboardRefreshed>(
        EventManager::EventDelegate<GameEvents::LeaderboardRefreshed>(
            [](const GameEvents::LeaderboardRefreshed& e)
            {
                // A failed refresh keeps the rank.
                if (e.Success)
                    SetCurrentLeaderboardRank(e.Entries);
            })));
}

void EventsManager::RemoveListeners()
{
    for (const EventManager::EventListenerHandle& handle : Handles())
        handle.Remove();
    // The empty list also lets the next Initialize subscribe again.
    Handles().clear();
}

bool EventsManager::HasListeners()
{
    return !Handles().empty();
}

// Undoes everything the static state can carry from one test to the next: listeners, armed rules,
// flags, rank and schedule cache.
void EventsManager::ResetForTests()
{
    RemoveListeners();
    UnlockConditions<std::string>::ClearAll(m_DisplayConditions);
    UnlockConditions<std::string>::ClearAll(m_LeaderboardEventDisplayConditions);
    ResetEnabled();
    s_IsInEvent = false;
    s_IsDocEmpty = true;
    m_CurrentLeaderboardRank = 0;
    m_AllComingSoonEventKeys.clear();
    m_AllActiveEventKeys.clear();
    m_AllParticipatingEventKeys.clear();
    m_AllParticipatingMidWeekEventKeys.clear();
    m_ComingSoonStartTimes.clear();
    m_StartTimes.clear();
    m_EndTimes.clear();
    m_NumMilestones.clear();
}

// Retries while the event document is empty and does nothing afterwards. The views are retrieved
// before Initialize reads them, and EventsDataRefreshed is raised only if this attempt found
// content.
void EventsManager::CheckForReinitialize()
{
    if (!s_IsDocEmpty)
        return;
    TuningDetail::CallScript("RetrieveViews");
    Initialize();
    if (!s_IsDocEmpty)
        EventManager::Raise(GameEvents::EventsDataRefreshed());
}

std::vector<std::string> EventsManager::GetAllComingSoonEventKeys(bool includeFuture)
{
    std::vector<std::string> keys;
    const std::int64_t now = ServerTime::GetCurrentTime();
    // With coming-soon time 100, start 200 and end 300, the key is listed from 100 to 199. Before
    // 100 it is listed only with includeFuture, and from 200 on not at all. The result stays
    // sorted by start.
    for (const std::string& key : m_AllComingSoonEventKeys)
        if (now < Lookup(m_StartTimes, key) && now < Lookup(m_EndTimes, key) &&
            (includeFuture || now >= Lookup(m_ComingSoonStartTimes, key)))
            keys.push_back(key);
    return keys;
}

std::vector<std::string> EventsManager::GetAllActiveEventKeys(bool includeFuture)
{
    std::vector<std::string> keys;
    const std::int64_t now = ServerTime::GetCurrentTime();
    for (const std::string& key : m_AllActiveEventKeys)
    {
        // The end is exclusive and the start inclusive: with start 200 and end 300 a key is active
        // from 200 to 299. At 199 it is listed only with includeFuture.
        if (now >= Lookup(m_EndTimes, key) || (!includeFuture && now < Lookup(m_StartTimes, key)))
            continue;
        // This test calls the script for the key's save data, so it comes after the time test and
        // runs only while leaderboard events are locked.
        if (!s_IsLeaderboardEventsEnabled && IsInEventLeaderboard(key))
            continue;
        keys.push_back(key);
    }
    return keys;
}

// Splits the active keys by schedule type with the same time window as GetAllActiveEventKeys, but
// without its leaderboard test.
std::vector<std::string> EventsManager::ActiveKeysOfType(bool includeFuture, bool midWeek)
{
    std::vector<std::string> keys;
    // Spares the script call for the schedules when there is nothing to sort.
    if (m_AllActiveEventKeys.empty())
        return keys;
    const QSDK::JSONNode schedules = Schedules();
    const std::int64_t now = ServerTime::GetCurrentTime();
    for (const std::string& key : m_AllActiveEventKeys)
    {
        if (now >= Lookup(m_EndTimes, key) || (!includeFuture && now < Lookup(m_StartTimes, key)))
            continue;
        if (IsMidWeek(schedules, key) == midWeek)
            keys.push_back(key);
    }
    return keys;
}

std::vector<std::string> EventsManager::GetAllActiveMidWeekEventKeys(bool includeFuture)
{
    return ActiveKeysOfType(includeFuture, true);
}

std::vector<std::string> EventsManager::GetAllActiveNonMidWeekEventKeys(bool includeFuture)
{
    return ActiveKeysOfType(includeFuture, false);
}

// Returns the cache itself, which Initialize clears and refills, so a caller must not keep
// iterators into it across that call. No time filter is applied: ended events stay in the list
// until the next rebuild.
const std::vector<std::string>& EventsManager::GetAllParticipatingEventKeys()
{
    return m_AllParticipatingEventKeys;
}

const std::vector<std::string>& EventsManager::GetAllParticipatingMidWeekEventKeys()
{
    return m_AllParticipatingMidWeekEventKeys;
}

std::vector<std::string> EventsManager::GetAllParticipatingNonMidWeekEventKeys()
{
    std::vector<std::string> keys;
    for (const std::string& key : m_AllParticipatingEventKeys)
        if (std::find(m_AllParticipatingMidWeekEventKeys.begin(), m_AllParticipatingMidWeekEventKeys.end(),
                      key) == m_AllParticipatingMidWeekEventKeys.end())
            keys.push_back(key);
    return keys;
}

// Positive while the time lies ahead, negative once it has passed. An unknown key gives 0, which
// callers testing for <= 0 read as already reached; TimeUntilStart behaves the same way.
std::int64_t EventsManager::TimeUntilComingSoon(const std::string& eventKey)
{
    const auto found = m_ComingSoonStartTimes.find(eventKey);
    return found != m_ComingSoonStartTimes.end() ? found->second - ServerTime::GetCurrentTime() : 0;
}

std::int64_t EventsManager::TimeUntilStart(const std::string& eventKey)
{
    const auto found = m_StartTimes.find(eventKey);
    return found != m_StartTimes.end() ? found->second - ServerTime::GetCurrentTime() : 0;
}

std::int64_t EventsManager::TimeUntilEnd(const std::string& eventKey)
{
    if (const auto end = m_EndTimes.find(eventKey); end != m_EndTimes.end())
        return end->second - ServerTime::GetCurrentTime();
    // An event map the cache does not hold (entered before the schedule was read) still counts down to
    // its map entry's end.
    if (eventKey.empty() || eventKey != GetActiveMapDataKey())
        return 0;
    // The number is read as a double and cut to whole units before the current time is subtracted.
    // A missing or non-numeric end gives 0, which reads as over.
    const QSDK::JSONNode end = ActiveMapData("EndTime");
    return end.IsNumber() ? static_cast<std::int64_t>(end.GetDouble()) - ServerTime::GetCurrentTime() : 0;
}

int EventsManager::GetNumMilestones(const std::string& eventKey)
{
    const auto found = m_NumMilestones.find(eventKey);
    return found != m_NumMilestones.end() ? static_cast<int>(found->second) : 0;
}

// ---- event nodes -------------------------------------------------------------------------------------

QSDK::JSONNode EventsManager::GetEventTuningNode(const std::string& eventKey)
{
    // The entry registered in the team document wins over the schedule's entry for the same key.
    // With neither, the result may be a null node.
    const QSDK::JSONNode registered = TuningDetail::TeamDoc().Get({"Events", "Registered"});
    if (registered.IsObject() && registered.HasKey(eventKey))
        return registered.Get(eventKey);
    const QSDK::JSONNode schedules = Schedules();
    return schedules.IsObject() ? schedules.Get(eventKey) : QSDK::JSONNode();
}

// Looks in the same two places as GetEventTuningNode, in the same order; a change to one has to be
// made to the other, or keys pass this test without having a node.
bool EventsManager::HasEventTuningNode(const std::string& eventKey)
{
    const QSDK::JSONNode registered = TuningDetail::TeamDoc().Get({"Events", "Registered"});
    if (registered.IsObject() && registered.HasKey(eventKey))
        return true;
    const QSDK::JSONNode schedules = Schedules();
    return schedules.IsObject() && schedules.HasKey(eventKey);
}

std::string EventsManager::GetEventType(const std::string& eventID)
{
    return StringOf(GetEventTuningNode(eventID).Get("type"));
}

std::string EventsManager::GetEventThresholdType(const std::string& eventID)
{
    return StringOf(GetEventTuningNode(eventID).Get("threshold_type"));
}

QSDK::JSONNode EventsManager::GetEventSaveData(const std::string& eventKey)
{
    return TuningDetail::CallScript("GetEventSaveData", {eventKey}).GetJSONNode();
}

bool EventsManager::IsInEventLeaderboard(const QSDK::JSONNode& eventData)
{
    // A null node, a node of another kind and a missing field all count as no leaderboard, as does
    // an empty or non-string ID.
    if (eventData == nullptr || !eventData.IsObject() || !eventData.HasKey("leaderboard_id"))
        return false;
    return !StringOf(eventData.Get("leaderboard_id")).empty();
}

bool EventsManager::IsInEventLeaderboard(const std::string& eventID)
{
    // Decides from the event's save data, while ShowEventToJoin passes the schedule entry to the
    // overload above.
    return IsInEventLeaderboard(GetEventSaveData(eventID));
}

bool EventsManager::IsInEventLeaderboard()
{
    // Off an event map the first test ends the check, and the save data is not asked for.
    return IsInEvents() && IsInEventLeaderboard(GetActiveMapDataKey());
}

bool EventsManager::IsFirstTimeUserEvent(const std::string& eventId)
{
    const QSDK::JSONNode view = EventsView();
    return view != nullptr && StringOf(view.Get("curated_first_event")) == eventId;
}

// The first special type found in the spawner entries of the active map wins. For a spawner with
// "Normal" and "Fantasy", "Normal" is passed over and Fantasy returned; without a special type the
// result is Normal.
CustomerType EventsManager::GetSpecialCustomerType()
{
    const QSDK::JSONNode spawners =
        TuningDetail::Tuning("gameplay")
            .Get({"CustomEventMapSpawnData", GetActiveMapTuningKey().c_str(), "SpawnTypes"});
    if (!spawners.IsObject())
        return CustomerType::Normal;
    for (const std::string& spawner : spawners.GetKeys())
    {
        const QSDK::JSONNode types = spawners.Get(spawner);
        if (!types.IsObject())
            continue;
        for (const std::string& type : types.GetKeys())
        {
            if (type == "Normal")
                continue;
            if (type == "Alien")
                return CustomerType::Alien;
            if (type == "Fantasy")
                return CustomerType::Fantasy;
            GameDebug::LogWarning("EventsManager: spawn type \"" + type + "\" of \"" + spawner +
                                  "\" is no customer type; it is left out");
        }
    }
    return CustomerType::Normal;
}

QSDK::QSDKObject EventsManager::GetEventsManagerQSDKObject()
{
    return TuningDetail::CallScript("get_events_manager").GetQSDKObject();
}

void EventsManager::EventJoined(const std::string& eventID, const QSDK::JSONNode& eventData)
{
    AnalyticsManager::OnEventJoined(eventID, eventData);
}

// ---- milestones ----------------------------------------------------------------------------------------

namespace
{
std::int64_t AskLong(const char* function, const std::string& eventKey)
{
    return TuningDetail::CallScript(function, {eventKey}).GetLong();
}
} // namespace

std::int64_t EventsManager::GetNumMilestonesReached(const std::string& eventKey)
{
    return AskLong("GetNumMilestonesReached", eventKey);
}

std::int64_t EventsManager::GetTotalEarnings(const std::string& eventKey)
{
    return AskLong("GetEventTotalEarnings", eventKey);
}

// Picks the counter that matches the milestone's threshold type. The map counters give 0 when
// there is no current map.
std::int64_t EventsManager::ProgressValue(const std::string& eventKey, const std::string& thresholdType)
{
    const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
    if (thresholdType == "CustomersServed")
        return map != nullptr ? map->NumberOfCustomersServed() : 0;
    if (thresholdType == "SpecialCustomersServed")
        return map != nullptr ? map->NumberOfSpecialCustomersServed() : 0;
    if (thresholdType == "UpgradesPurchased")
        return MapsTuning::UpgradesBought();
    if (thresholdType == "StationsOwned")
        return MapsTuning::AllStationOwned();
    if (thresholdType == "ManagersOwned")
        return map != nullptr ? static_cast<std::int64_t>(map->GetAllOwnedManagerIDs().size()) : 0;
    // Every other type, the empty string included, is measured by the event's total earnings.
    return GetTotalEarnings(eventKey);
}

std::int64_t EventsManager::GetNextMilestoneAmount(const std::string& eventKey)
{
    return AskLong("GetEventNextMilestoneAmount", eventKey);
}

std::int64_t EventsManager::GetLastMilestoneAmount(const std::string& eventKey)
{
    return AskLong("GetEventLastMilestoneAmount", eventKey);
}

std::int64_t EventsManager::GetFinalMilestoneAmount(const std::string& eventKey)
{
    return AskLong("GetEventFinalMilestoneAmount", eventKey);
}

bool EventsManager::AreAllMilestonesComplete(const std::string& eventId)
{
    // Compares a count the script gives now with the one cached by Initialize, so the event has to
    // be in the cache for the comparison to mean something.
    return GetNumMilestonesReached(eventId) == GetNumMilestones(eventId);
}

// Works in four steps: check that the milestone can be claimed, claim it through the script,
// present the reward according to its type, then report it. True is returned only if the script
// accepted the claim.
bool EventsManager::ClaimMilestoneReward(const std::string& eventKey, const std::string& itemKey,
                                         const std::string& itemType, int index, bool isCompleted,
                                         const std::string& thresholdType, const std::function<void()>&)
{
    if (!isCompleted)
        return false;
    // Stops a second claim of the same milestone before anything is raised or sent.
    if (TuningDetail::CallScript("IsMilestoneClaimed", {eventKey, static_cast<std::int64_t>(index)})
            .GetBool())
        return false;

    // Whether the reward's item type is claimed here, and a manager reward only for a manager of the
    // current map.
    std::shared_ptr<CatalogItem> item;
    // Any type not named here or in the manager case below stays unclaimable: the claim command is
    // not sent and the method returns false after the currency events.
    bool claimable =
        itemType == "Gacha" || itemType == "Currency" || itemType == "Boost" || itemType == "Collectible";
    if (itemType == "Manager")
    {
        item = Catalog::GetItem(itemKey);
        const std::vector<std::string> contents = item->Items();
        const std::shared_ptr<MapsTuning::Map>& map = MapsTuning::CurrentMap();
        // The first entry of the item's contents is taken as the manager's ID and must be among
        // the current map's managers.
        claimable = !contents.empty() && map != nullptr && map->Managers().ContainsKey(contents.front());
    }

    std::vector<std::string> rewardIds;
    QSDK::JSONNode answer;
    bool claimed = false;
    if (claimable)
    {
        answer = TuningDetail::CallScript("CommandClaimEventMilestone",
                                          {eventKey, static_cast<std::int64_t>(index)})
                     .GetJSONNode();
        // A refused claim (the script raised) changed nothing: nothing is presented or reported.
        claimed = answer != nullptr;
        if (!claimed)
            GameDebug::LogWarning("EventsManager: the claim of milestone " + std::to_string(index) +
                                  " of \"" + eventKey + "\" was refused; nothing is presented");
    }
    if (claimed)
    {
        if (itemType == "Gacha")
        {
            // Read after the claim, so that the rewards belong to it. The event gets the raw node,
            // while the collected IDs are kept for the analytics call below.
            const QSDK::JSONNode rewards = TuningDetail::CallScript("GetGachaRewards").GetJSONNode();
            if (rewards != nullptr && rewards.IsArray())
                for (int i = 0; i < rewards.GetChildCount(); ++i)
                    if (const QSDK::JSONNode id = rewards.Get(i); id.IsString())
                        rewardIds.push_back(id.GetString());
            EventManager::Raise(GameEvents::GachaPurchasedEvent(itemKey, rewards, std::string(), true));
        }
        else if (itemType == "Manager")
        {
            EventManager::Raise(GameEvents::GachaPresentationEvent(item->Items(), false, true, "", ""));
            rewardIds.push_back(itemKey);
        }
        else if (itemType == "Boost")
        {
            item = Catalog::GetItem(itemKey);
            EventManager::Raise(GameEvents::EventRewardInfoEvent(
                itemKey, item, 0, EventRewardInfoType::Milestone_Achieved, thresholdType, nullptr));
            rewardIds.push_back(item->ItemID());
        }
        else
        {
            // Only "Currency" and "Collectible" arrive here, since the check before the claim lets
            // no other type through.
            EventManager::Raise(
                GameEvents::GachaPresentationEvent(std::vector<std::string>{itemKey}, false, true, "", ""));
            rewardIds.push_back(itemKey);
        }
    }

    // Raised for refused and unclaimable rewards too, not just after a successful claim; only the
    // two early returns at the top skip it.
    Currency::RaiseCurrencyEvents(QSDK::JSONNode());
    if (!claimed)
        return false;
    // The answer is known to be non-null at this point, because a null one left claimed false.
    AnalyticsManager::OnEventMilestoneCompleted(eventKey, index, itemType, rewardIds,
                                                answer.Get("CollectibleData"));
    // Only the first milestone, index 0, announces the leaderboard, and only if the active map's
    // event has one.
    if (index == 0 && IsInEventLeaderboard())
        EventManager::Raise(GameEvents::EventLeaderboardUnlockedEvent());
    return true;
}

// ---- joining -------------------------------------------------------------------------------------------

bool EventsManager::ShowEventToJoin()
{
    // Offers at most one event to join, the earliest by start that passes every test, and returns
    // true. In all other cases it raises PostOfflineEarnings and returns false, so exactly one of
    // the two events goes out per call.
    const bool enabled = IsEventsEnabled();
    if (!IsInEvents() && enabled)
    {
        const std::vector<std::string>& joined = GetAllParticipatingEventKeys();
        const QSDK::JSONNode schedules = Schedules();
        const bool leaderboards = IsLeaderboardEventsEnabled();
        for (const std::string& key : GetAllActiveEventKeys(true))
        {
            const QSDK::JSONNode entry = schedules.IsObject() ? schedules.Get(key) : QSDK::JSONNode();
            // The list from GetAllActiveEventKeys is filtered by save data; this test looks at the
            // schedule entry instead.
            if (!leaderboards && IsInEventLeaderboard(entry))
                continue;
            if (std::find(joined.begin(), joined.end(), key) != joined.end())
                continue;
            // Needed because the list was asked for with future keys included: a key with 10 until
            // its start is passed over, as is one with 0 left until its end.
            if (TimeUntilStart(key) > 0 || TimeUntilEnd(key) <= 0)
                continue;
            // The script is asked last, after the local tests, and the display command is sent
            // before the presentation is raised.
            if (!TuningDetail::CallScript("CanDisplayEventStarted", {key}).GetBool())
                continue;
            TuningDetail::CallScript("CommandDisplayEventStarted", {key});
            EventManager::Raise(GameEvents::ShowEventStartedPresentation(key, nullptr));
            return true;
        }
    }
    EventManager::Raise(GameEvents::PostOfflineEarnings());
    return false;
}

// ---- the leaderboard -----------------------------------------------------------------------------------

void EventsManager::SetCurrentLeaderboardRank(const QSDK::JSONNode& leaderboardData)
{
    // Looks for the player's own entry in the board, stores its rank and announces the change. A
    // rank of 0 stands for no known rank.
    const std::string thresholdType = GetEventThresholdType(GetActiveMapDataKey());
    if (IsInEventLeaderboard() && leaderboardData != nullptr && leaderboardData.IsArray())
    {
        int skipped = 0;
        for (int i = 0; i < leaderboardData.GetChildCount(); ++i)
        {
            const QSDK::JSONNode data = leaderboardData.Get(i);
            if (!LeaderboardEntryInitializer::IsValidEntry(data))
            {
                // Only invalid entries ahead of the player's own are counted, as the search ends
                // there. They are reported in one warning instead of one per entry.
                ++skipped;
                continue;
            }
            const LeaderboardEntryInitializer entry(data, thresholdType);
            if (!entry.IsUser)
                continue;
            if (skipped > 0)
                GameDebug::LogWarning("EventsManager: " + std::to_string(skipped) +
                                      " leaderboard entries without \"rank\" or \"id\" were skipped");
            // Saved before the field is overwritten, because the event carries both ranks. It is
            // raised even if the two are equal.
            const std::int64_t previous = m_CurrentLeaderboardRank;
            m_CurrentLeaderboardRank = entry.Rank;
            EventManager::Raise(GameEvents::LeaderboardRankUpdated(previous, entry.Rank));
            return;
        }
        if (skipped > 0)
            GameDebug::LogWarning("EventsManager: " + std::to_string(skipped) +
                                  " leaderboard entries without \"rank\" or \"id\" were skipped");
    }
    // Reached when the active event has no leaderboard, the data is no list or the player is not
    // on it. The rank is reset without raising an event.
    m_CurrentLeaderboardRank = 0;
}

std::string EventsManager::GetEventLeaderboardId(const std::string& eventKey)
{
    const QSDK::Param answer = TuningDetail::CallScript("GetEventLeaderboardId", {eventKey});
    // An answer of another type, such as none at all, becomes an empty string, so callers need
    // only test for emptiness.
    return answer.GetParamType() == QSDK::ParamType::String ? answer.GetString() : std::string();
}

std::string EventsManager::GetEventLeaderboardId()
{
    return GetEventLeaderboardId(GetActiveMapDataKey());
}

QSDK::JSONNode EventsManager::GetEventLeaderboardRewardsData(const std::string& eventKey)
{
    return TuningDetail::CallScript("GetEventLeaderboardRewards", {eventKey}).GetJSONNode();
}

QSDK::JSONNode EventsManager::GetEventLeaderboardRewardsData()
{
    // Off an event map there is no event to ask about, so a null node is returned without calling
    // the script.
    if (!IsInEvents())
        return QSDK::JSONNode();
    return GetEventLeaderboardRewardsData(GetActiveMapDataKey());
}
