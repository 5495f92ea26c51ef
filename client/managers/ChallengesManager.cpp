/*
 * Counts how often Initialize runs, with no other effect.
 */
#include "managers/ChallengesManager.h"

void ChallengesManager::Initialize()
{
    ++s_InitializeCount;
}
