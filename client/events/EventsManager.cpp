#include "events/EventsManager.h"

#include "tuning/detail/Documents.h"

#include "core/GameDebug.h"
#include "core/GameEvents/LiveEventEvents.h"
#include "core/ServerTime.h"
#include "platform/AnalyticsManager.h"

#include <algorithm>

bool EventsManager::s_IsEnabled = false;
bool EventsManager::s_IsLeaderboardEventsEnabled = false;
bool EventsManager::s_IsInEvent = false;
std::vector<std::string> EventsManager::m_AllActiveEventKeys;
std::vector<std::string> EventsManager::m_AllParticipatingEventKeys;
std::vector<std::string> EventsManager::m_AllParticipatingMidWeekEventKeys;
std::map<std::string, std::int64_t> EventsManager::m_StartTimes;
std::map<std::string, std::int64_t> EventsManager::m_EndTimes;

namespace
{
constexpr std::string_view MID_WEEK = "MidWeek";
}

bool EventsManager::IsEnabled()
{
    return s_IsEnabled;
}

bool EventsManager::IsLeaderboardEventsEnabled()
{
    return s_IsLeaderboardEventsEnabled;
}

bool EventsManager::IsInEvent()
{
    return s_IsInEvent;
}

std::string EventsManager::GetActiveMapTuningKey()
{
    QSDK::JSONNode tuning = TuningDetail::TeamDoc().Get({"ActiveMapData", "Tuning"});
    return tuning.IsValid() ? tuning.GetString() : std::string();
}

CustomerType EventsManager::GetSpecialCustomerType()
{
    const QSDK::JSONNode spawners =
        TuningDetail::Tuning("gameplay")
            .Get({"CustomEventMapSpawnData", GetActiveMapTuningKey(), "SpawnTypes"});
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

std::string EventsManager::GetActiveMapDataKey()
{
    QSDK::JSONNode key = TuningDetail::TeamDoc().Get({"ActiveMapData", "DataKey"});
    return key.IsString() ? key.GetString() : std::string();
}

std::int64_t EventsManager::TimeUntilStart(const std::string& eventKey)
{
    const auto start = m_StartTimes.find(eventKey);
    return start != m_StartTimes.end() ? start->second - ServerTime::GetCurrentTime() : 0;
}

std::int64_t EventsManager::TimeUntilEnd(const std::string& eventKey)
{
    if (const auto end = m_EndTimes.find(eventKey); end != m_EndTimes.end())
        return end->second - ServerTime::GetCurrentTime();
    if (eventKey.empty() || eventKey != GetActiveMapDataKey())
        return 0;
    QSDK::JSONNode end = TuningDetail::TeamDoc().Get({"ActiveMapData", "EndTime"});
    return end.IsNumber() ? static_cast<std::int64_t>(end.GetDouble()) - ServerTime::GetCurrentTime() : 0;
}

std::vector<std::string> EventsManager::ActiveKeysOfType(bool includeFuture, bool midWeek)
{
    std::vector<std::string> keys;
    if (m_AllActiveEventKeys.empty())
        return keys;
    QSDK::JSONNode view = TuningDetail::CallScript("GetCachedDoc", {"MyEventsStateView"}).GetJSONNode();
    QSDK::JSONNode schedules = view != nullptr ? view.Get("schedules") : QSDK::JSONNode();
    const std::int64_t now = ServerTime::GetCurrentTime();
    for (const std::string& key : m_AllActiveEventKeys)
    {
        auto end = m_EndTimes.find(key);
        auto start = m_StartTimes.find(key);
        if (end == m_EndTimes.end() || now >= end->second)
            continue;
        if (!includeFuture && (start == m_StartTimes.end() || now < start->second))
            continue;
        bool isMidWeek = false;
        if (schedules != nullptr && schedules.HasKey(key))
            isMidWeek = schedules.Get({key, "type"}).GetString() == MID_WEEK;
        if (isMidWeek == midWeek)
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

void EventsManager::Initialize()
{
    QSDK::JSONNode events = TuningDetail::TeamDoc().Get("Events");
    s_IsDocEmpty = !events.IsValid() || events.GetChildCount() == 0;
}

void EventsManager::CheckForReinitialize()
{
    if (!s_IsDocEmpty)
        return;
    TuningDetail::CallScript("RetrieveViews");
    Initialize();
    if (!s_IsDocEmpty)
        EventManager::Raise(GameEvents::EventsDataRefreshed());
}

void EventsManager::EventJoined(const std::string& eventID, const QSDK::JSONNode& eventData)
{
    AnalyticsManager::OnEventJoined(eventID, eventData);
}

QSDK::JSONNode EventsManager::GetEventTuningNode(const std::string& eventKey)
{
    QSDK::JSONNode registered = TuningDetail::TeamDoc().Get({"Events", "Registered"});
    if (registered.HasKey(eventKey))
        return registered.Get(eventKey);
    QSDK::JSONNode view = TuningDetail::CallScript("GetCachedDoc", {"MyEventsStateView"}).GetJSONNode();
    return view != nullptr ? view.Get({"schedules", eventKey}) : QSDK::JSONNode();
}

std::string EventsManager::GetEventType(const std::string& eventID)
{
    QSDK::JSONNode type = GetEventTuningNode(eventID).Get("type");
    return type.IsString() ? type.GetString() : std::string();
}
