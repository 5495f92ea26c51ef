#pragma once

// ChallengesManager: the challenge mode, class-wide. A challenge is a timed run of a map that the
// script keeps under a map data key of its own (the challenge-map id); this service knows whether
// the current map is a run, starts, switches, leaves and completes runs, hands a completion's
// rewards to the summary and returns the player to the last ordinary map once they are claimed.
// Every rule (availability, time, tiers, stars, rewards, cooldowns, offers) is the script's.
//
// The state is class-wide, so the questions work whether or not an instance exists; Initialize makes
// the instance (a Vantor::Singleton component) when an engine runtime runs, and the delayed start
// offer waits its frame on the instance's object.
//
// Actions a player confirms reach this class only after the confirm popup has gone
// (ChallengeActionConfirm). Main thread only.

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "vantor/Singleton.h"

#include <functional>
#include <optional>
#include <string>

namespace GameEvents
{
struct ChallengeClaimedEvent;
struct MapChangedEvent;
struct WarmBootCompleteEvent;
} // namespace GameEvents

class ChallengesManager final : public Vantor::Singleton<ChallengesManager>
{
public:

    // Reads the state and subscribes the boot and map-change refreshes (once each, however often it
    // is called: the boot flow and every map switch call it). Counts its runs.
    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }
    static void InitializeChallenges();
    // Removes every subscription (the end of a session).
    static void Clean();

    // Whether challenges are offered for the map: "CanDisplayChallenges"(map id).
    static bool CanShowChallenges(const std::string& mapID);
    // "HasChallengeDataForMap"(map id, "") as JSON: "active", "challenge_id" and "data" (null without
    // a run). An answer that is no object reads as an inactive one without data, with a log line.
    static QSDK::JSONNode GetChallengeDataForMap(const std::string& mapID);
    // Seconds left of the run: "GetTimeRemainingForChallenge"; 0 or less once it is over.
    static long long TimeUntilEnd(const std::string& challengeMapID);

    static void StartChallengeMode(const std::string& mapID, const std::string& challengeID);
    static void SwitchActiveChallenge(const std::string& challengeMapID, const std::string& mapID,
                                      const std::string& challengeID);
    static void ExitChallenge(const std::string& challengeMapID);
    static void CompleteChallenge(const std::string& challengeMapID, bool cancelled);
    static void OnChallengeClaimed(const GameEvents::ChallengeClaimedEvent& e);

    static void ShowNewChallengeOffer(bool overrideCheck);
    // Waits one frame (on the instance's object), then ShowNewChallengeOffer(false); at once without
    // an engine runtime.
    static void ShowNewChallengeOfferDelayed();

    // How runs are entered and left: the map loader's switches, unless a world without a loader (a
    // test of the screens) puts its own. Empty members fall back to the loader.
    struct MapSwitch
    {
        std::function<void(const std::string& mapID, const std::string& challengeID)> ToChallenge;
        std::function<void(const std::string& dataKey)> ToMap;
    };
    static void SetMapSwitch(MapSwitch mapSwitch) { s_MapSwitch = std::move(mapSwitch); }
    static void SwitchToChallenge(const std::string& mapID, const std::string& challengeID);
    static void SwitchToMap(const std::string& dataKey);

    static bool IsInChallengeMode() { return m_IsInChallengeMode; }
    static bool IsLoadingNewChallenge() { return m_IsLoadingNewChallenge; }
    static bool HasClaimSubscription() { return m_ChallengeClaimHandle.has_value(); }

    static inline bool m_IsInChallengeMode = false;
    static inline bool m_IsLoadingNewChallenge = false;

    static constexpr const char* CHALLENGES_TUTORIAL = "Tutorial_Challenges";

private:
    static void OnWarmBootComplete(const GameEvents::WarmBootCompleteEvent& e);
    static void OnMapChanged(const GameEvents::MapChangedEvent& e);
    static void RemoveClaimHandle();

    static inline int s_InitializeCount = 0;
    static inline MapSwitch s_MapSwitch;
    // Set while a switch drops the map's run: its claim returns nobody, a new run follows.
    static inline bool s_SuppressReturn = false;
    static inline std::optional<EventManager::EventListenerHandle> m_ChallengeClaimHandle;
    static inline std::optional<EventManager::EventListenerHandle> s_WarmBootHandle;
    static inline std::optional<EventManager::EventListenerHandle> s_MapChangedHandle;
};
