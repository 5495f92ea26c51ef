#pragma once

// QuestManager: the quests of the current map: the records of the quests the script lists as active,
// the map's future quests (not yet active; their early completion can be recorded), and the claimed
// sets. It builds the records, announces claimable quests to the quest toaster, claims quests through
// the script, shows their rewards and raises the two moments that end a map's quest line:
// GameEvents::MapUnlockedEvent (the claim that unlocks the next map) and GameEvents::MapCompleteEvent
// (a main claim that brings the map's claimed count to its quest count). When the script says the map
// runs acts, the acts manager is initialised first. State is class-wide; Initialize rebuilds it at
// boot and after every map switch.

#include "core/EventManager.h"
#include "goals/QuestData.h"
#include "qsdk/JSONNode.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace GameEvents
{
struct QuestCompletedEvent;
}

class QuestManager
{
public:
    using QuestRecord = std::shared_ptr<QuestData>;
    // Dictionaries keep their insertion order (the script's order).
    using QuestList = std::vector<std::pair<std::string, QuestRecord>>;

    QuestManager() = delete;

    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }

    static void ClaimQuest(const QuestRecord& questData);
    static void ClaimActQuest(const QuestRecord& questData, const std::string& act_id);
    // The record of one quest of the "Quests" object; null (logged) for an unknown condition type or a
    // missing entry.
    static QuestRecord CreateQuestData(const std::string& quest_id, const QSDK::JSONNode& quests_tuning);

    static void CheckConditions();
    static void CheckActiveQuestConditions();
    static int GetNumCompleteActiveQuests();
    static const std::set<std::string>& GetClaimedQuests(bool onlyOptional);
    static int GetClaimedQuestCount();
    static int GetGlobalClaimedQuestCount();
    static int GetTotalNumCompleteQuests();
    static bool GetNextMapUnlocked();

    static bool CanAutoClaim() { return s_CanAutoClaim; }
    static bool CanAwardFutureQuestCompletion() { return s_CanAwardFutureQuestCompletion; }
    static bool EarlyMapCompletionActive() { return s_EarlyMapCompletionActive; }
    static int UnlockCount() { return m_UnlockCount; }
    static int GlobalUnlockCount() { return m_GlobalUnlockCount; }
    static int QuestCount() { return m_QuestCount; }
    static bool EndOfMapPresentation();
    static bool QuestGotoActive();
    static bool AllMainQuestsCompleted();

    static const QuestList& GetAllActiveQuests() { return m_ActiveQuests; }
    static QuestList GetActiveQuests(bool optional);
    static std::vector<QuestRecord> GetActiveQuestsSorted(bool optional);
    static int GetActiveQuestCount(bool includeOptional);
    static bool IsQuestActive(const std::string& questID);
    static QuestRecord GetQuestData(const std::string& questid);
    static QuestRecord GetNextCompletedFutureQuest();
    static const QuestList& GetUnclaimedQuests() { return m_AllUnclaimedQuests; }
    static std::pair<int, int> GetTotalQuestTally();
    static int GetQuestCount(bool optional);
    static bool HasClaimableQuests(std::optional<bool> optional = std::nullopt);

    // Drops every record and the listener (end of a test's runtime).
    static void ResetForTests();

private:
    static void RefreshActiveQuests();
    static void OnQuestCompleted(const GameEvents::QuestCompletedEvent& e);
    static void TestMapEnd(bool optional);
    static void DisposeAll(QuestList& list);

    static inline int s_InitializeCount = 0;
    static inline QuestList m_ActiveQuests;
    static inline QuestList m_AllUnclaimedQuests;
    static inline std::vector<QuestRecord> m_CompletedFutureQuests;
    static inline std::set<std::string> m_ClaimedQuestsWorkingSet;
    static inline std::set<std::string> m_ClaimedOptionalQuestsSet;
    static inline bool m_FirstInitialize = true;
    static inline bool s_CanAutoClaim = false;
    static inline bool s_CanAwardFutureQuestCompletion = false;
    static inline bool s_EarlyMapCompletionActive = false;
    static inline int m_UnlockCount = 0;
    static inline int m_GlobalUnlockCount = 0;
    static inline bool m_NextMapUnlocked = false;
    static inline int m_QuestCount = 0;
    static inline EventManager::EventListenerHandle s_CompletedHandle;
};
