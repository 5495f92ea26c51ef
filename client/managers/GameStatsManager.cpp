/*
 * Initialize does nothing beyond adding one to a running count.
 */
#include "managers/GameStatsManager.h"

void GameStatsManager::Initialize()
{
    ++s_InitializeCount;
}
