#include "boot/ClientEntry.h"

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
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, ProcessStartupHookName,
                                    &ProcessStartup);
}
} // namespace Marquee
