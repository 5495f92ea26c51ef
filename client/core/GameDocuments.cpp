/*
 * Serves team reads through one replaceable function pointer, with the empty-id document as
 * GetTeamDoc's fallback.
 */
#include "core/GameDocuments.h"

#include "qsdk/JSONNode.h"

namespace
{
constinit GameDocuments::TeamSource s_TeamSource = nullptr;
}

QSDK::JSONNode GameDocuments::GetTuning(std::string_view rootName)
{
    return QSDK::JSONNode::GetJSONTuningRoot(rootName);
}

QSDK::JSONNode GameDocuments::GetTeamDoc()
{
    QSDK::JSONNode team;
    if (TryGetTeamDoc(team))
        return team;
    return QSDK::JSONNode::GetJSONDocRoot(TEAM_DOC_TYPE, "");
}

bool GameDocuments::TryGetTeamDoc(QSDK::JSONNode& team)
{
    // The null test must come first, since calling a null pointer is undefined.
    return s_TeamSource != nullptr && s_TeamSource(team);
}

void GameDocuments::SetTeamSource(TeamSource source)
{
    s_TeamSource = source;
}
