#pragma once

// LeaderboardDisplay: the ranking of a leaderboard event, inside the event map. The event header opens
// it with GameEvents::ShowLeaderboardEvent. Until the player reaches the event's first milestone it
// stays locked (no post, no fetch). Otherwise each push posts the command queue ("LeaderboardUpdate");
// each queue post that comes back while the screen object is active starts a wait of 2 s of real time
// and then "FetchLeaderboard"(board id). The board arrives later as GameEvents::LeaderboardRefreshed:
// it fills the pooled list in the received order and the pinned row of the local player, or shows the
// failure message for a failed or empty result. Results are handled while hidden too, and ignored
// while no milestone is reached.
//
// Made after the boot flow has completed, it drops the boards of completed events
// ("CommandClearExpiredLeaderboards") and subscribes; it answers only once it exists: its screen id is
// made when its layer wakes (m_PreInstantiate).

#include "core/EventManager.h"
#include "qsdk/JSONNode.h"
#include "ui/ScreenBase.h"

#include "Engine/Coroutine.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class GameObject;
} // namespace Engine
namespace Engine::UI
{
class Text;
} // namespace Engine::UI
class LeaderboardEntry;
class LeaderboardEntryPooledList;
class ScreenIDObject;

class LeaderboardDisplay final : public ScreenBase
{
public:
    static constexpr const char* COMMAND_CLEAR_EXPIRED_LEADERBOARD = "CommandClearExpiredLeaderboards";
    static constexpr const char* COMMAND_FETCH_LEADERBOARD = "FetchLeaderboard";
    static constexpr const char* POST_BULK_COMMAND_REASON = "LeaderboardUpdate";
    static constexpr const char* POST_BULK_COMMAND_SESSION = "LeaderboardUpdateSession";
    static constexpr const char* EVENT_THRESHOLD_CUSTOMERS_SERVED = "CustomersServed";
    static constexpr const char* EVENT_THRESHOLD_EARNINGS = "TotalEarnings";
    // Real seconds between a queue post's completion and the fetch.
    static constexpr float FETCH_DELAY = 2.0f;

    // The rewards button: the reward tiers screen.
    void ShowRewards();

    // A leaderboard result: fills the board (or shows the failure message).
    void OnRefreshComplete(bool success, const QSDK::JSONNode& entries);

    const std::string& LeaderboardID() const { return m_LeaderboardID; }
    LeaderboardEntryPooledList* Entries() const;

    // Registers the component type "LeaderboardDisplay", its fields and Close.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_EventName;
    Engine::WeakRef<Engine::UI::Text> m_EventType;
    Engine::WeakRef<Engine::GameObject> m_LockedTitle;
    Engine::WeakRef<LeaderboardEntry> m_CurrentRankEntry;
    Engine::WeakRef<Engine::GameObject> m_LeaderboardPanel;
    Engine::WeakRef<LeaderboardEntryPooledList> m_LeaderboardEntries;
    Engine::WeakRef<Engine::GameObject> m_LoadingIcon;
    Engine::WeakRef<Engine::GameObject> m_LeaderboardPanelsCtrl;
    Engine::WeakRef<Engine::GameObject> m_LeaderboardFailed;
    // The reward tiers screen the rewards button opens (optional).
    Engine::WeakRef<ScreenIDObject> m_RewardsScreen;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnPush(const ScreenInitInfo& screenInitInfo) override;

private:
    Engine::Coroutine FetchLater();
    bool NoMilestoneReached() const;

    std::string m_LeaderboardID;
    std::string m_EventKey;
    std::string m_EventThresholdType;
    EventManager::EventListenerHandle m_RefreshHandle;
    EventManager::EventListenerHandle m_ShowHandle;
    EventManager::EventListenerHandle m_PostHandle;
};
