#include "goals/QuestManager.h"

#include "qsdk/Plugin.h"

void QuestManager::Initialize()
{
    ++s_InitializeCount;
}

int QuestManager::GetGlobalClaimedQuestCount()
{
    return static_cast<int>(QSDK::Plugin::CallQSDKFunction("GetAllMapQuestsCount").GetLong());
}
