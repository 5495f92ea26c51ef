#include "goals/ChallengesManager.h"

void ChallengesManager::Initialize()
{
    ++s_InitializeCount;
}
