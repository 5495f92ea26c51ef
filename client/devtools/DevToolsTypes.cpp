/*
 * Registers the developer tools' component types in one call. The function keeps no state of its
 * own: it runs the RegisterType of one class after another, and the classes enter their own names,
 * fields and event methods in the engine's registries. It has to run before a scene or prefab that
 * names one of these components is loaded, and a new tool component needs its own line here.
 */
#include "devtools/DevToolsTypes.h"

#include "devtools/AssetLoadTest.h"
#include "devtools/DebugMenu.h"
#include "devtools/DebugMenuActivator.h"
#include "devtools/DisableOnRun.h"
#include "devtools/ExampleInitializer.h"
#include "devtools/ExampleMenu.h"
#include "devtools/ExamplePopup.h"
#include "devtools/ExamplePrompt.h"
#include "devtools/GameDebugMenuData.h"
#include "devtools/GamePOVPreview.h"
#include "devtools/GraphicsQualityDebugUIComponent.h"
#include "devtools/InGameLogViewer.h"
#include "devtools/LogViewerConfig.h"
#include "devtools/LogViewerInitializer.h"
#include "devtools/NavAgentTest.h"
#include "devtools/QualitySettingsButtonListCreator.h"
#include "devtools/RenderStatsLabel.h"
#include "devtools/Simulator.h"

void RegisterDevToolsTypes()
{
    DebugMenuActivator::RegisterType();
    GameDebugMenuData::RegisterType();
    DebugMenu::RegisterType();
    Simulator::RegisterType();
    Vantor::RenderStatsLabel::RegisterType();
    Vantor::QualitySettingsButtonListCreator::RegisterType();
    Vantor::GraphicsQualityDebugUIComponent::RegisterType();
    LogViewerConfig::RegisterType();
    InGameLogViewer::RegisterType();
    LogViewerInitializer::RegisterType();
    DisableOnRun::RegisterType();
    NavAgentTest::RegisterType();
    AssetLoadTest::RegisterType();
    ExampleMenu::RegisterType();
    ExamplePopup::RegisterType();
    ExampleInitializer::RegisterType();
    ExamplePrompt::RegisterType();
    GamePOVPreview::RegisterType();
}
