#pragma once

// ActsManager: the acts of the current map, with class-wide state so that other features read it
// without the instance. Here: the enabled flag, the acts completed over all maps, the active act
// records and the two queries the conditions make. Initialisation (which fills the state from the
// script) arrives with the acts subsystem; until then acts are disabled and no act is active.

#include "goals/ActData.h"

#include "Engine/Coroutine.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

class ActsManager
{
public:
    ActsManager() = delete;

    // True once the map goals run as acts.
    static bool IsEnabled();
    // Acts completed over all maps, as last read from the script.
    static std::int64_t AllCompletedActsCount();
    // Acts completed, claimed or not: those of all maps counted so far plus the active acts whose
    // progress is complete (none until act progress arrives with the acts subsystem).
    static int GetTotalNumCompleteActs();
    // "GetActsProgress": [acts done, acts in all] of the current map; [0, 0] when the script has no
    // readable answer.
    static std::pair<int, int> GetTotalActsTally();
    // "GetClaimedActsCount": acts claimed on the current map.
    static int GetClaimedActsCount();
    // An active act of that kind (optional or not; none: either kind) has its conditions satisfied.
    // Nothing is re-evaluated.
    static bool HasClaimableActs(std::optional<bool> optional = std::nullopt);
    // The boot flow's asset step (the presentations' screen ids load with the asset library).
    static Engine::Coroutine LoadAssets();
    // Reports every active act and its quests as started (end of a new game's boot).
    static void SendAnalytics();

private:
    static bool m_IsEnabled;
    static std::int64_t m_AllCompletedActsCount;
    static std::map<std::string, std::unique_ptr<ActData>> m_ActiveActs;
};
