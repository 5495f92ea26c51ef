#include "boot/ClientEntry.h"

#include "qsdk/QSDKInit.h"
#include "vantor/CommonInit.h"

#include "Engine/Navigation/NavigationTypes.h"
#include "Engine/Runtime.h"

namespace Marquee
{
namespace
{
void ProcessStartup()
{
    // The boot flow hooks in here once it exists.
}
} // namespace

void RegisterClient()
{
    Engine::Navigation::RegisterTypes(); // the world module's types too
    Vantor::CommonInit::Register();
    QSDK::QSDKInit::Register();
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, ProcessStartupHookName,
                                    &ProcessStartup);
}
} // namespace Marquee
