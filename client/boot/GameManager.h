#pragma once

#include "qsdk/JSONNode.h"

#include "Engine/Behaviour.h"

#include <string>
#include <string_view>
#include <utility>

// The one game-wide component, on the persistent scene object "GameManager". This part of it is
// the access to tuning and to the player's "Team" document; every call gives a new handle that
// reads the current document (nothing is cached).
//
//   QSDK::JSONNode items = GameManager::GetTuning("inventory").Get("Items");
//   if (GameManager* manager = GameManager::Instance())
//       QSDK::JSONNode team = manager->GetTeamDoc();
class GameManager : public Engine::Behaviour
{
public:
    // The server document type of the player document.
    static constexpr const char* TEAM_DOC_TYPE = "Team";

    // The one component: the first GameManager that woke and is still alive, or null.
    static GameManager* Instance();

    // The named tuning root held by the SDK.
    static QSDK::JSONNode GetTuning(std::string_view rootName);
    // The "Team" document of the loaded team; before a team is loaded the id is empty and the
    // handle names no node.
    QSDK::JSONNode GetTeamDoc() const;

    // The id of the loaded "Team" document ("" until the boot flow has loaded the team).
    const std::string& TeamID() const { return mLoadedTeamId; }
    // The boot flow stores the id here once the player's team document is loaded.
    void SetLoadedTeamId(std::string teamId) { mLoadedTeamId = std::move(teamId); }

    // Set by the boot flow once it has completed.
    bool BootflowComplete = false;

protected:
    void Awake() override;

private:
    std::string mLoadedTeamId;
};
