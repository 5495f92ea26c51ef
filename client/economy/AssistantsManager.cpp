#include "economy/AssistantsManager.h"

void AssistantsManager::Initialize()
{
    ++s_InitializeCount;
}
