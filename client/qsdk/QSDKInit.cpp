#include "qsdk/QSDKInit.h"

#include "Engine/Runtime.h"

#include <atomic>

namespace QSDK
{
namespace
{
std::atomic<RuntimeConfig::EAssertBehaviour> s_AssertBehaviour{RuntimeConfig::EAssertBehaviour::OnlyPrintError};
std::atomic<bool> s_WaitForDebugger{false};
} // namespace

void QSDKInit::Register()
{
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad, "QSDK.QSDKInit.InitBeforeSceneLoad",
                                    &QSDKInit::InitBeforeSceneLoad);
    Engine::Runtime::AddStartupHook(Engine::StartupStage::AfterSceneLoad, "QSDK.QSDKInit.InitAfterSceneLoad",
                                    &QSDKInit::InitAfterSceneLoad);
}

void QSDKInit::InitBeforeSceneLoad()
{
    InitConfigFiles();
}

void QSDKInit::InitConfigFiles()
{
    // No configuration asset ships with this build: the defaults stand.
    SetRuntimeConfig(RuntimeConfig{});
}

RuntimeConfig QSDKInit::GetRuntimeConfig()
{
    return RuntimeConfig{s_AssertBehaviour.load(), s_WaitForDebugger.load()};
}

void QSDKInit::SetRuntimeConfig(RuntimeConfig config)
{
    s_AssertBehaviour.store(config.AssertBehaviour);
    s_WaitForDebugger.store(config.WaitForDebugger);
}
} // namespace QSDK
