/*
 * Counts the calls to Initialize and does nothing else.
 */
#include "managers/QuestManager.h"

void QuestManager::Initialize()
{
    ++s_InitializeCount;
}
