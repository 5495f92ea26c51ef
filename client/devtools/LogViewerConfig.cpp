/*
 * Registers the log viewer's switches as a configuration asset type, binding each one to a field
 * name.
 */
#include "devtools/LogViewerConfig.h"

#include "Engine/ComponentRegistry.h"

void LogViewerConfig::RegisterType()
{
    // A switch added to the class needs its own Field entry here to be bound by name.
    Engine::ComponentRegistry::RegisterAsset<LogViewerConfig>("LogViewerConfig")
        .Field("showClearOnNewSceneLoadedButton", &LogViewerConfig::showClearOnNewSceneLoadedButton)
        .Field("showTimeButton", &LogViewerConfig::showTimeButton)
        .Field("showSceneButton", &LogViewerConfig::showSceneButton)
        .Field("showMemButton", &LogViewerConfig::showMemButton)
        .Field("showFpsButton", &LogViewerConfig::showFpsButton)
        .Field("showSearchText", &LogViewerConfig::showSearchText);
}
