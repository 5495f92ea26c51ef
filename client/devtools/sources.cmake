# The developer tools: the developer menu, its game content and the console that drives it, the balance
# simulator, the overlays and the test components.
target_sources(client PRIVATE
    devtools/DebugMenu.cpp
    devtools/DebugMenuActivator.cpp
    devtools/DebugMenuButton.cpp
    devtools/DebugMenuButtonData.cpp
    devtools/DebugMenuList.cpp
    devtools/DebugPopup.cpp
    devtools/DevConsole.cpp
    devtools/GameDebugMenuData.cpp
    devtools/AssetLoadTest.cpp
    devtools/DevToolsTypes.cpp
    devtools/DisableOnRun.cpp
    devtools/ExampleInitializer.cpp
    devtools/ExampleListeners.cpp
    devtools/ExampleMenu.cpp
    devtools/ExamplePopup.cpp
    devtools/ExamplePrompt.cpp
    devtools/GamePOVPreview.cpp
    devtools/GraphicsQualityDebugUIComponent.cpp
    devtools/InGameLogViewer.cpp
    devtools/LogViewerConfig.cpp
    devtools/LogViewerInitializer.cpp
    devtools/NavAgentTest.cpp
    devtools/QualitySettingsButtonListCreator.cpp
    devtools/RenderStatsLabel.cpp
    devtools/Simulator.cpp)
