#pragma once

// ActsManager: the acts of the current map, on maps whose goals the script runs as acts. The main acts
// follow each other in play order; optional acts run beside them. An act is complete once all of its
// quests are claimed; claiming it (ClaimAct) starts the act presentation, after which the next act is
// presented, or the map-complete presentation opens because the map is finished or the next map has just
// been unlocked. The acts completed over all maps also unlock features of other areas (the feature
// flags, set at their threshold and never cleared). State is class-wide, so that other features read it
// without an instance; the quest manager initialises it at boot and after every map switch.

#include "core/EventManager.h"
#include "goals/ActData.h"
#include "qsdk/JSONNode.h"

#include "Engine/Coroutine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace GameEvents
{
struct ActsRefreshedEvent;
struct QuestsRefreshedEvent;
struct ActCompletePresentationEndedEvent;
} // namespace GameEvents

class ActsManager
{
public:
    using ActRecord = std::shared_ptr<ActData>;
    using ActList = std::vector<std::pair<std::string, ActRecord>>;
    // Shows the map-complete presentation: true in the "next map unlocked" mode, false in the "map
    // completed" mode.
    using MapCompletePresenter = std::function<void(bool nextMapUnlocked)>;

    ActsManager() = delete;

    static void Initialize();
    // Turns acts off for a map that does not run them: the previous map's records are dropped, so that
    // none of their listeners outlives its map.
    static void Disable();
    static void ClaimAct(const ActRecord& actData);
    static bool CheckForMapUnlock(bool isOptional);
    static void CheckConditions();
    static void CheckActiveActConditions();
    static int GetNumCompleteActiveActs();
    static int GetTotalNumCompleteActs();
    static int GetClaimedActsCount();
    static bool GetNextMapUnlocked();

    static bool IsEnabled();
    static std::int64_t AllCompletedActsCount();
    static int UnlockCount() { return m_UnlockCount; }
    static int GlobalUnlockCount() { return m_GlobalUnlockCount; }
    static int ActsCount() { return m_ActsCount; }
    static bool EarlyMapCompletionActive() { return s_EarlyMapCompletionActive; }
    static bool IsBusServiceUnlocked() { return m_IsBusServiceUnlocked; }
    static bool IsCleaningServiceUnlocked() { return m_IsCleaningServiceUnlocked; }
    static bool AdPassTokensUnlocked() { return m_AdPassTokensUnlocked; }
    static bool ConsumableBoostsUnlocked() { return m_ConsumableBoostsUnlocked; }
    static bool EndOfMapPresentation();
    static bool AllMainActsCompleted();
    static const std::string& LastClaimedAct() { return m_LastClaimedAct; }

    static const std::map<std::string, std::shared_ptr<QuestData>>& GetActiveQuests()
    {
        return m_ActiveQuests;
    }
    static const ActList& GetAllActiveActs() { return m_ActiveActs; }
    static ActList GetUnlockedActs(bool optional);
    static ActList GetUnclaimedActs(bool optional);
    static int GetActiveActsCount(bool includeOptional);
    static bool IsActActive(const std::string& actID);
    // The active record, or null (also for a locked act or one missing from the pools).
    static ActRecord GetActData(const std::string& actid);
    // A pooled future act's record, or null.
    static ActRecord GetUnclaimedActData(const std::string& actid);
    static bool HasClaimableActs(std::optional<bool> optional = std::nullopt);
    static bool HasClaimable(std::optional<bool> optional = std::nullopt);
    static std::pair<int, int> GetTotalActsTally();
    static int GetActsCount(bool optional);

    static Engine::Coroutine LoadAssets();
    static void SendAnalytics();

    // The map-complete presentation's opener; by default the screen id "ui/ids/MapCompletePresentation".
    static void SetMapCompletePresenter(MapCompletePresenter presenter);
    // Shows the map-complete presentation: [true] when the next map is unlocked, [false] when the map's
    // main goals are all claimed.
    static void ShowMapComplete(bool nextMapUnlocked);

    // Drops every record, flag and listener (end of a test's runtime).
    static void ResetForTests();

private:
    static void RefreshActiveActs();
    static void RefreshFeatureLocks();
    static void OnActsRefreshed(const GameEvents::ActsRefreshedEvent& e);
    static void OnQuestsRefreshed(const GameEvents::QuestsRefreshedEvent& e);
    static void OnPresentationEnded(const GameEvents::ActCompletePresentationEndedEvent& e);
    static void DisposeAll(ActList& list);

    static bool m_IsEnabled;
    static std::int64_t m_AllCompletedActsCount;
    static ActList m_ActiveActs;
    static inline ActList m_AllUnclaimedActs;
    static inline std::map<std::string, std::shared_ptr<QuestData>> m_ActiveQuests;
    static inline std::vector<std::string> m_ClaimedActsWorkingSet;
    static inline bool m_FirstInitialize = true;
    static inline int m_UnlockCount = 0;
    static inline int m_GlobalUnlockCount = 0;
    static inline bool m_NextMapUnlocked = false;
    static inline bool s_EarlyMapCompletionActive = false;
    static inline int m_ActsCount = 0;
    static inline std::string m_LastClaimedAct;
    static inline bool m_IsBusServiceUnlocked = false;
    static inline bool m_IsCleaningServiceUnlocked = false;
    static inline bool m_AdPassTokensUnlocked = false;
    static inline bool m_ConsumableBoostsUnlocked = false;
    static inline std::vector<EventManager::EventListenerHandle> s_Handles;
    static inline MapCompletePresenter s_Presenter;
};
