#pragma once

// InGameLogViewer: the in-game log viewer's component, standing on its object for the outside viewer
// (Services::LogViewer, which keeps the engine's log lines). Initialize hands it the team id and the
// build's change list; the controls it shows come from LogViewerConfig.

#include "Engine/Behaviour.h"

#include <string>

class InGameLogViewer final : public Engine::Behaviour
{
public:
    void Initialize(const std::string& teamId, const std::string& changeList);

    static void RegisterType();
};
