#pragma once

// QuestManager: the quests of the current map, class-wide. Here only the boot flow's start-up step; the
// feature itself arrives with its subsystem.

class QuestManager
{
public:
    QuestManager() = delete;

    // The boot flow's start-up step: rebuilds the quest, act and map-unlock state of the current map (arrives
    // with the goals subsystem). Counts its runs.
    static void Initialize();
    static int InitializeCount() { return s_InitializeCount; }
    // "GetAllMapQuestsCount": the quests claimed over all maps.
    static int GetGlobalClaimedQuestCount();

private:
    static inline int s_InitializeCount = 0;
};
