/*
 * Counts the calls of Initialize and does nothing else.
 */
#include "managers/AssistantsManager.h"

void AssistantsManager::Initialize()
{
    ++s_InitializeCount;
}
