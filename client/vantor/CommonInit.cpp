/*
 * Hooks the loading of the common configuration into engine start-up.
 */
#include "vantor/CommonInit.h"

#include "vantor/CommonConfig.h"
#include "vantor/ConfigSystem.h"

#include "Engine/Runtime.h"

namespace Vantor
{
void CommonInit::Register()
{
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad,
                                    "Vantor.CommonInit.InitBeforeSceneLoad",
                                    &CommonInit::InitBeforeSceneLoad);
    Engine::Runtime::AddStartupHook(Engine::StartupStage::AfterSceneLoad,
                                    "Vantor.CommonInit.InitAfterSceneLoad", &CommonInit::InitAfterSceneLoad);
}

void CommonInit::InitConfigFiles()
{
    // The type has to be registered before the request below, which loads the asset by that
    // registered name. The result is dropped because ConfigSystem keeps a loaded asset for later
    // callers.
    CommonConfig::RegisterType();
    ConfigSystem::GetConfig<CommonConfig>();
}

void CommonInit::InitBeforeSceneLoad()
{
    InitConfigFiles();
}

void CommonInit::InitAfterSceneLoad() {}
} // namespace Vantor
