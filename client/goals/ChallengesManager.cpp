#include "goals/ChallengesManager.h"

#include "core/GameDebug.h"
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

QSDK::JSONNode ChallengesManager::GetChallengeDataForMap(const std::string& mapID)
{
    QSDK::JSONNode data =
        QSDK::Plugin::CallQSDKFunction("HasChallengeDataForMap", mapID, std::string()).GetJSONNode();
    if (data == nullptr || !data.IsValid() || !data.IsObject())
    {
        GameDebug::LogWarning("ChallengesManager: no challenge data for " + mapID);
        return QSDK::JSONNode::ParseJSON(R"({"active": false, "challenge_id": "", "data": null})");
    }
    return data;
}
