#include "boot/ClientEntry.h"

#include "audio/AudioRegistration.h"
#include "boot/BootflowSceneController.h"
#include "boot/GDPRSceneController.h"
#include "boot/GameManager.h"
#include "boot/GameManagerConfig.h"
#include "boot/GameTitle.h"
#include "boot/ServerErrorSceneController.h"
#include "boot/SplashScreen.h"
#include "economy/EconomyTypes.h"
#include "events/LiveOpsTypes.h"
#include "qsdk/QSDKInit.h"
#include "stations/ParkTypes.h"
#include "store/StoreTypes.h"
#include "ui/AnimationBehaviourTypes.h"
#include "ui/LocalizationManager.h"
#include "ui/UITypes.h"
#include "ui/WidgetTypes.h"
#include "vantor/CommonInit.h"
#include "world/WorldTypes.h"
#include "world/WorldViewTypes.h"

#include "Engine/Animation/AnimationTypes.h"
#include "Engine/Audio/AudioTypes.h"
#include "Engine/Navigation/NavigationTypes.h"
#include "Engine/Runtime.h"
#include "Engine/UI/RegisterTypes.h"

namespace Marquee
{
namespace
{
// The boot scenes' components, for their scene files.
void RegisterBootTypes()
{
    BootflowSceneController::RegisterType();
    GDPRSceneController::RegisterType();
    GameTitle::RegisterType();
    ServerErrorSceneController::RegisterType();
    SplashScreen::RegisterType();
    GameManagerConfig::RegisterType();
}

void ProcessStartup()
{
    RegisterBootTypes();
    GameManager::OnBeforeSceneLoadRuntimeMethodLoad();
}
} // namespace

void RegisterClient()
{
    Engine::Navigation::RegisterTypes(); // the world module's types too
    Engine::Animation::RegisterTypes();
    Engine::Audio::RegisterTypes();
    Engine::UI::RegisterTypes();
    RegisterUITypes();
    Vantor::CommonInit::Register();
    QSDK::QSDKInit::Register();
    RegisterWorldTypes();
    RegisterEconomyTypes();   // the boost lookup of manager powers
    ParkTypes::Register();    // stations and people, and the widgets their scene files use
    RegisterWorldViewTypes(); // camera, touches, map editor, graphics quality and effects
    RegisterAnimationBehaviourTypes();
    RegisterWidgetTypes(); // lists, buttons, tooltips, panels, UI effects, notch adapters
    // the store's manager, price labels and purchase buttons, store items, purchase and low-cash popups
    RegisterStoreTypes();
    RegisterLiveOpsTypes(); // the main scene's events manager
    RegisterAudioTypes();   // and the persistent audio manager, made before the first scene
    LocalizationManager::InstallTextLookup();
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, ProcessStartupHookName,
                                    &ProcessStartup);
}
} // namespace Marquee
