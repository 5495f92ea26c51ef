#include "goals/GameStatsManager.h"

void GameStatsManager::Initialize()
{
    ++s_InitializeCount;
}
