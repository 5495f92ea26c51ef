/*
 * Loads the runtime configuration at start-up and keeps its two settings in atomics that can be
 * read from any thread. Register adds the hooks, the one before the scene load runs
 * InitConfigFiles, and that hands the asset's values or the defaults to SetRuntimeSettings. Until
 * then the getters answer OnlyPrintError and false.
 */
#include "qsdk/QSDKInit.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/Runtime.h"
#include "vantor/ConfigSystem.h"

#include <atomic>

namespace QSDK
{
namespace
{
std::atomic<RuntimeConfig::EAssertBehaviour> s_AssertBehaviour{
    RuntimeConfig::EAssertBehaviour::OnlyPrintError};
std::atomic<bool> s_WaitForDebugger{false};
} // namespace

void RuntimeConfig::RegisterType()
{
    Engine::ComponentRegistry::RegisterAsset<RuntimeConfig>("QSDK.RuntimeConfig")
        .Field("AssertBehaviour", &RuntimeConfig::AssertBehaviour)
        .Field("WaitForDebugger", &RuntimeConfig::WaitForDebugger);
}

void QSDKInit::Register()
{
    Engine::Runtime::AddStartupHook(Engine::StartupStage::BeforeSceneLoad,
                                    "QSDK.QSDKInit.InitBeforeSceneLoad", &QSDKInit::InitBeforeSceneLoad);
    Engine::Runtime::AddStartupHook(Engine::StartupStage::AfterSceneLoad, "QSDK.QSDKInit.InitAfterSceneLoad",
                                    &QSDKInit::InitAfterSceneLoad);
}

void QSDKInit::InitBeforeSceneLoad()
{
    InitConfigFiles();
}

void QSDKInit::InitConfigFiles()
{
    // The type is registered before the lookup, so its fields are known when the asset is loaded.
    // Both branches below write the settings, so a repeated run without an asset also replaces
    // values set earlier by hand.
    RuntimeConfig::RegisterType();
    if (const RuntimeConfig* config = Vantor::ConfigSystem::GetConfig<RuntimeConfig>())
        SetRuntimeSettings(config->AssertBehaviour, config->WaitForDebugger);
    else
        SetRuntimeSettings(RuntimeConfig::EAssertBehaviour::OnlyPrintError, false);
}

RuntimeConfig::EAssertBehaviour QSDKInit::GetAssertBehaviour()
{
    return s_AssertBehaviour.load(std::memory_order_acquire);
}

bool QSDKInit::GetWaitForDebugger()
{
    return s_WaitForDebugger.load(std::memory_order_acquire);
}

void QSDKInit::SetRuntimeSettings(RuntimeConfig::EAssertBehaviour assertBehaviour, bool waitForDebugger)
{
    s_AssertBehaviour.store(assertBehaviour, std::memory_order_release);
    s_WaitForDebugger.store(waitForDebugger, std::memory_order_release);
}
} // namespace QSDK
