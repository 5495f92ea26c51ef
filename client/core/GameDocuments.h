#pragma once

#include <string_view>

namespace QSDK
{
class JSONNode;
}

// GameDocuments: the game's documents as every area below the boot flow reads them: the tuning roots
// by name and the loaded "Team" document. The boot flow publishes where the loaded team is
// (SetTeamSource); until it does, or while its source holds no team, there is no team document.
//
//   QSDK::JSONNode items = GameDocuments::GetTuning("inventory").Get("items");
//   QSDK::JSONNode team = GameDocuments::GetTeamDoc();   // may name no node: reads take their defaults
class GameDocuments
{
public:
    static constexpr const char* TEAM_DOC_TYPE = "Team";

    // Fills team with the loaded team's document and answers true, or answers false when nothing holds
    // a team now. Called on the main thread.
    using TeamSource = bool (*)(QSDK::JSONNode& team);

    // The tuning root of that name (a handle that names no node when the tuning has no such root).
    static QSDK::JSONNode GetTuning(std::string_view rootName);
    // The loaded team's document; with no team, the document of the empty team id, which names no node,
    // so that every read of it takes its written default.
    static QSDK::JSONNode GetTeamDoc();
    // The loaded team's document in team, or false (team unchanged) when no team is held.
    static bool TryGetTeamDoc(QSDK::JSONNode& team);

    // Set by the boot flow; null withdraws it.
    static void SetTeamSource(TeamSource source);
};
