#pragma once

// QSDK::QSDKInit: the bridge's start-up hooks and the runtime configuration in force.
//
//   QSDK::QSDKInit::Register();          // once, before Engine::Runtime::Start
//   QSDK::QSDKInit::SetRuntimeConfig({QSDK::RuntimeConfig::EAssertBehaviour::ThrowException, false});
//
// The configuration may be read from any thread (the native error handler reads it on its own).

#include "qsdk/RuntimeConfig.h"

namespace QSDK
{
class QSDKInit
{
public:
    QSDKInit() = delete;

    // Adds InitBeforeSceneLoad and InitAfterSceneLoad to the engine's start-up hooks.
    static void Register();
    // Loads the runtime configuration (InitConfigFiles).
    static void InitBeforeSceneLoad();
    static void InitAfterSceneLoad() {}
    static void InitConfigFiles();

    static RuntimeConfig GetRuntimeConfig();
    static void SetRuntimeConfig(RuntimeConfig config);
};
} // namespace QSDK
