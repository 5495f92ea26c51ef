#pragma once

// LogViewerConfig: which controls the in-game log viewer shows. A configuration asset among the built-in
// resources ("LogViewerConfig"), reached through Vantor::ConfigSystem::GetConfig<LogViewerConfig>().

#include "vantor/VantorConfigBase.h"

class LogViewerConfig final : public Vantor::VantorConfigBase
{
public:
    bool showClearOnNewSceneLoadedButton = true;
    bool showTimeButton = true;
    bool showSceneButton = true;
    bool showMemButton = true;
    bool showFpsButton = true;
    bool showSearchText = true;

    static void RegisterType();
};
