#pragma once

// EventsManager: the live-event schedule and state, kept class-wide so that other features read it
// without the instance. Here: the unlock flags, the event-map flag, the schedule cache's key lists
// and times, and the queries over them that the conditions and the maps records use. The cache is
// filled by the manager's initialisation, which arrives with the live-events subsystem; until then
// it stays empty and the flags false.

#include "qsdk/JSONNode.h"
#include "simulation/CustomerType.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class EventsManager
{
public:
    EventsManager() = delete;

    static bool IsEnabled();
    static bool IsLeaderboardEventsEnabled();
    // The player is on an event map.
    static bool IsInEvent();
    // The player document's "ActiveMapData" -> "Tuning", or "" when that node is missing.
    static std::string GetActiveMapTuningKey();
    // The key of the map being played: the player document's "ActiveMapData" -> "DataKey" ("" when
    // absent).
    static std::string GetActiveMapDataKey();
    // Seconds of server time until the event's cached start (end), negative once passed; 0 for a key
    // without a cached time. Until the schedule cache is filled (with the live events), the end of the
    // map being played is its "ActiveMapData" -> "EndTime".
    static std::int64_t TimeUntilStart(const std::string& eventKey);
    static std::int64_t TimeUntilEnd(const std::string& eventKey);

    // Active keys that have not ended and have started (or includeFuture), whose schedule "type"
    // is "MidWeek" (resp. is not; an event without a schedule entry is not mid-week). New lists.
    static std::vector<std::string> GetAllActiveMidWeekEventKeys(bool includeFuture);
    static std::vector<std::string> GetAllActiveNonMidWeekEventKeys(bool includeFuture);
    // The joined mid-week keys (the cached list itself), and a new list of the other joined keys.
    static const std::vector<std::string>& GetAllParticipatingMidWeekEventKeys();
    static std::vector<std::string> GetAllParticipatingNonMidWeekEventKeys();

    // The boot flow's step: notes whether the team's "Events" document is empty (reading the
    // schedule itself arrives with the live-events subsystem).
    static void Initialize();
    // When the events document was empty at the last Initialize: "RetrieveViews", Initialize again
    // and, when the document is no longer empty, GameEvents::EventsDataRefreshed.
    static void CheckForReinitialize();
    // Reports a join to analytics.
    static void EventJoined(const std::string& eventID, const QSDK::JSONNode& eventData);
    // The event's node: the team document's "Events" -> "Registered" -> key when the player has
    // registered for it, else the key's entry of the view "MyEventsStateView" -> "schedules" (a node
    // that is not valid when neither holds the key).
    static QSDK::JSONNode GetEventTuningNode(const std::string& eventKey);
    // The event map's special customer: the first spawn type other than "Normal" in tuning "gameplay"
    // "CustomEventMapSpawnData" -> the active map's tuning key -> "SpawnTypes" (each spawner's types in
    // order). Normal when there is none; an unknown name is logged and skipped.
    static CustomerType GetSpecialCustomerType();
    // The "type" of the event's node ("" when it has none).
    static std::string GetEventType(const std::string& eventID);
    static bool IsDocEmpty() { return s_IsDocEmpty; }

private:
    static std::vector<std::string> ActiveKeysOfType(bool includeFuture, bool midWeek);

    static bool s_IsEnabled;
    static inline bool s_IsDocEmpty = true;
    static bool s_IsLeaderboardEventsEnabled;
    static bool s_IsInEvent;
    static std::vector<std::string> m_AllActiveEventKeys;
    static std::vector<std::string> m_AllParticipatingEventKeys;
    static std::vector<std::string> m_AllParticipatingMidWeekEventKeys;
    static std::map<std::string, std::int64_t> m_StartTimes;
    static std::map<std::string, std::int64_t> m_EndTimes;
};
