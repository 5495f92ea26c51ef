#include "goals/ChallengesManager.h"

#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

void ChallengesManager::Initialize()
{
    ++s_InitializeCount;
}

bool ChallengesManager::CanShowChallenges(const std::string& mapID)
{
    return QSDK::Plugin::CallQSDKFunction("CanDisplayChallenges", mapID).GetBool();
}
