/*
 * On Awake, finds the log viewer beside it, asks the SDK plugin for the team id and hands that
 * over with the build's change list. A failed team id lookup costs only the id, not the whole
 * set-up.
 */
#include "devtools/LogViewerInitializer.h"

#include "boot/BuildConfig.h"
#include "devtools/InGameLogViewer.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKException.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Debug.h"
#include "Engine/GameObject.h"

void LogViewerInitializer::RegisterType()
{
    Engine::ComponentRegistry::RegisterComponent<LogViewerInitializer>("LogViewerInitializer");
}

void LogViewerInitializer::Awake()
{
    // The viewer has to sit on this very object; one on a child is not found.
    InGameLogViewer* viewer = GetGameObject()->GetComponent<InGameLogViewer>();
    if (viewer == nullptr)
    {
        Engine::Debug::LogError("LogViewerInitializer: " + GetGameObject()->GetName() + " holds no in-game log viewer");
        return;
    }
    // Declared outside the try block so that it is still there, and empty, for Initialize after
    // GetTeamId throws.
    std::string teamId;
    try
    {
        teamId = QSDK::Plugin::GetTeamId();
    }
    catch (const QSDK::QSDKException& error)
    {
        // A scene that holds the viewer before the SDK has started: the viewer shows no team.
        Engine::Debug::LogWarning(std::string("LogViewerInitializer: no team id: ") + error.what());
    }
    viewer->Initialize(teamId, vantor::game::BuildConfig::GetP4ChangeList());
}
