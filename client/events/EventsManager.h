#pragma once

// EventsManager: the client's view of the live events, kept class-wide so that other features read it
// without the instance. The scripts own every event rule; this keeps a cache of the schedule read from
// the script's events manager (coming, active and joined keys with their times and milestone counts),
// the unlock state of live events and leaderboard events, and whether the active map is an event map
// (read from the player document's "ActiveMapData"). Times are whole seconds of server time.
//
// The cache is empty until the first Initialize and is rebuilt whole by every call. The time and count
// queries are map lookups and make no script call; the key queries return new lists.
//
// The class is also the main scene's singleton component: the instance only bounds the lifetime of the
// manager's four bus listeners (destroying it removes them; the next Initialize subscribes again).

#include "core/Singleton.h"
#include "qsdk/JSONNode.h"
#include "qsdk/QSDKObject.h"
#include "simulation/CustomerType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

template <class T> class UnlockConditions;

class EventsManager final : public Singleton<EventsManager>
{
public:
    static void RegisterType();

    // ---- event-map state (the player document's "ActiveMapData") --------------------------------
    // Reads "IsEvent" (false when absent), keeps it as the cached flag and returns it.
    static bool IsInEvents();
    // Refreshes the cached flag; true only on an event map whose "Data" is eventKey (never for "").
    static bool IsInSpecificEvent(const std::string& eventKey);
    // "Data" (the event key on an event map) and "Tuning", "" when absent.
    static std::string GetActiveMapDataKey();
    static std::string GetActiveMapTuningKey();
    // The flag as last read by IsInEvents, without a read.
    static bool IsInEvent() { return s_IsInEvent; }

    // ---- unlock state ----------------------------------------------------------------------------
    static bool IsEnabled() { return s_IsEnabled; }
    static bool IsLeaderboardEventsEnabled() { return s_IsLeaderboardEventsEnabled; }
    // Evaluates the unlock rules of tuning "game" "UnlockConditions" "Events" (any one met unlocks; no
    // rule unlocks at once; an event map always counts as unlocked) and returns the flag.
    static bool IsEventsEnabled();
    // The same for "LeaderboardEvents", evaluated only while leaderboard events are locked.
    static bool IsLeaderboardEventsActive();
    static void ResetEnabled();

    // ---- the schedule cache ----------------------------------------------------------------------
    // Rebuilds the cache from the script's events manager; the first call (and the first after the
    // component was destroyed) subscribes the manager's bus listeners.
    static void Initialize();
    // While the events document was empty: "RetrieveViews", Initialize again and, once it is no longer
    // empty, GameEvents::EventsDataRefreshed (so raised exactly once).
    static void CheckForReinitialize();

    // Coming keys (by start time) from their coming-soon start (or at once with includeFuture) until
    // their start.
    static std::vector<std::string> GetAllComingSoonEventKeys(bool includeFuture);
    // Active keys (by start time) that have not ended and have started (or includeFuture); leaderboard
    // events are left out while leaderboard events are locked.
    static std::vector<std::string> GetAllActiveEventKeys(bool includeFuture);
    // The same time tests without the leaderboard filter, by the schedule's "type" "MidWeek" (an event
    // without a schedule entry is not mid-week).
    static std::vector<std::string> GetAllActiveMidWeekEventKeys(bool includeFuture);
    static std::vector<std::string> GetAllActiveNonMidWeekEventKeys(bool includeFuture);
    // The joined keys, and the joined mid-week keys, in the script's order: the cached lists themselves.
    static const std::vector<std::string>& GetAllParticipatingEventKeys();
    static const std::vector<std::string>& GetAllParticipatingMidWeekEventKeys();
    static std::vector<std::string> GetAllParticipatingNonMidWeekEventKeys();

    // Seconds until the cached moment (negative once passed); 0 for a key without one.
    static std::int64_t TimeUntilComingSoon(const std::string& eventKey);
    static std::int64_t TimeUntilStart(const std::string& eventKey);
    static std::int64_t TimeUntilEnd(const std::string& eventKey);
    // The cached milestone count; 0 for a key without one.
    static int GetNumMilestones(const std::string& eventKey);

    // ---- event nodes -----------------------------------------------------------------------------
    // The team document's "Events" -> "Registered" -> key when the player has registered for it, else
    // the key's entry of the view "MyEventsStateView" -> "schedules" (not valid when neither holds it).
    static QSDK::JSONNode GetEventTuningNode(const std::string& eventKey);
    static bool HasEventTuningNode(const std::string& eventKey);
    // The node's "type" and "threshold_type" ("" when absent).
    static std::string GetEventType(const std::string& eventID);
    static std::string GetEventThresholdType(const std::string& eventID);
    // The answer of "GetEventSaveData" (a null node when it is not a node).
    static QSDK::JSONNode GetEventSaveData(const std::string& eventKey);
    // The node has a non-empty "leaderboard_id" (a null node has not).
    static bool IsInEventLeaderboard(const QSDK::JSONNode& eventData);
    static bool IsInEventLeaderboard(const std::string& eventID);
    // On an event map whose event is a leaderboard event.
    static bool IsInEventLeaderboard();
    // "MyEventsStateView" -> "curated_first_event" is eventId.
    static bool IsFirstTimeUserEvent(const std::string& eventId);
    // The event map's special customer: the first spawn type other than "Normal" in tuning "gameplay"
    // "CustomEventMapSpawnData" -> the active map's tuning key -> "SpawnTypes" (each spawner's types in
    // order). Normal when there is none; an unknown name is logged and skipped.
    static CustomerType GetSpecialCustomerType();
    static QSDK::QSDKObject GetEventsManagerQSDKObject();

    // Reports a join to analytics.
    static void EventJoined(const std::string& eventID, const QSDK::JSONNode& eventData);

    // ---- milestones (the script's answers, asked each time) -------------------------------------
    static std::int64_t GetNumMilestonesReached(const std::string& eventKey);
    // The event's progress value by its threshold type.
    static std::int64_t GetTotalEarnings(const std::string& eventKey);
    // The event's progress by its threshold type: the current map's served customers, special
    // customers served, upgrades bought, stations owned or managers owned; otherwise its earnings.
    static std::int64_t ProgressValue(const std::string& eventKey, const std::string& thresholdType);
    static std::int64_t GetNextMilestoneAmount(const std::string& eventKey);
    static std::int64_t GetLastMilestoneAmount(const std::string& eventKey);
    static std::int64_t GetFinalMilestoneAmount(const std::string& eventKey);
    // The script's reached count equals the cached milestone count (so true for a key the cache does
    // not hold while nothing is reached).
    static bool AreAllMilestonesComplete(const std::string& eventId);
    // Claims one reached milestone (callers pass true for isCompleted): sends the claim unless it is
    // already claimed, raises the presentation of its item type, refreshes the currencies and reports
    // the claim. A manager reward is claimed only when its manager belongs to the current map; an item
    // type without a presentation is not claimed. Index 0 of a leaderboard event being played opens its
    // leaderboard. closeClbk is accepted and not called. Answers whether a claim was sent and granted:
    // false when nothing was sent (not completed, already claimed, an item type without a
    // presentation, a manager of another map) or the script refused it, so that nothing is presented
    // and no presentation-ended record will follow.
    static bool ClaimMilestoneReward(const std::string& eventKey, const std::string& itemKey,
                                     const std::string& itemType, int index, bool isCompleted,
                                     const std::string& thresholdType,
                                     const std::function<void()>& closeClbk);

    // ---- joining ---------------------------------------------------------------------------------
    // Off an event map and with events unlocked: presents the earliest started, unjoined, running event
    // the script lets show (leaderboard events only while unlocked) and returns true. Otherwise raises
    // GameEvents::PostOfflineEarnings (the post-load chain goes on) and returns false.
    static bool ShowEventToJoin();

    // ---- the leaderboard -------------------------------------------------------------------------
    // From a refresh's entries: in a leaderboard event, the first entry of the local player sets the
    // rank (1 for the first place) and raises GameEvents::LeaderboardRankUpdated (also when unchanged);
    // otherwise the rank becomes 0 silently.
    static void SetCurrentLeaderboardRank(const QSDK::JSONNode& leaderboardData);
    static std::int64_t GetLeaderboardRank() { return m_CurrentLeaderboardRank; }
    static std::string GetEventLeaderboardId(const std::string& eventKey);
    // The same for the active map's data key, event map or not.
    static std::string GetEventLeaderboardId();
    // The script's reward tiers [first, last, [ids]] over 1-based places.
    static QSDK::JSONNode GetEventLeaderboardRewardsData(const std::string& eventKey);
    // The same for the event being played; a null node off an event map.
    static QSDK::JSONNode GetEventLeaderboardRewardsData();

    static bool IsDocEmpty() { return s_IsDocEmpty; }
    // Removes the bus listeners (the component's destruction); the next Initialize subscribes again.
    static void RemoveListeners();
    static bool HasListeners();
    // Back to the state of a new process (tests start each case from it).
    static void ResetForTests();

protected:
    void OnDestroy() override;

private:
    using Rules = std::map<std::string, std::unique_ptr<UnlockConditions<std::string>>>;

    static std::vector<std::string> ActiveKeysOfType(bool includeFuture, bool midWeek);
    static void InsertByStart(std::vector<std::string>& keys, const std::string& key);
    static void OnShowConditionsMet(const std::string& id);
    static void OnShowLeaderboardEventConditionsMet(const std::string& id);
    static void ArmRules(Rules& rules, const char* group, const char* prefix,
                         void (*onMet)(const std::string&));
    static void Subscribe();

    static inline bool s_IsEnabled = false;
    static inline bool s_IsLeaderboardEventsEnabled = false;
    static inline bool s_IsInEvent = false;
    static inline bool s_IsDocEmpty = true;
    static inline std::int64_t m_CurrentLeaderboardRank = 0;
    static inline std::vector<std::string> m_AllComingSoonEventKeys;
    static inline std::vector<std::string> m_AllActiveEventKeys;
    static inline std::vector<std::string> m_AllParticipatingEventKeys;
    static inline std::vector<std::string> m_AllParticipatingMidWeekEventKeys;
    static inline std::map<std::string, std::int64_t> m_ComingSoonStartTimes;
    static inline std::map<std::string, std::int64_t> m_StartTimes;
    static inline std::map<std::string, std::int64_t> m_EndTimes;
    static inline std::map<std::string, std::int64_t> m_NumMilestones;
    static Rules m_DisplayConditions;
    static Rules m_LeaderboardEventDisplayConditions;
};
