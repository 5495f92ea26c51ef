#pragma once

// QSDK::QSDKInit: the bridge's start-up hooks and the runtime settings in force.
//
//   QSDK::QSDKInit::Register();   // once, before Engine::Runtime::Start: loads QSDK.RuntimeConfig
//   QSDK::QSDKInit::SetRuntimeSettings(QSDK::RuntimeConfig::EAssertBehaviour::ThrowException, false);
//
// The settings are copied out of the asset so that the native error handler can read them on any
// thread.

#include "qsdk/RuntimeConfig.h"

namespace QSDK
{
class QSDKInit
{
public:
    QSDKInit() = delete;

    // Adds InitBeforeSceneLoad and InitAfterSceneLoad to the engine's start-up hooks.
    static void Register();
    static void InitBeforeSceneLoad();
    static void InitAfterSceneLoad() {}
    // Loads the runtime configuration asset; a missing asset leaves the defaults.
    static void InitConfigFiles();

    static RuntimeConfig::EAssertBehaviour GetAssertBehaviour();
    static bool GetWaitForDebugger();
    static void SetRuntimeSettings(RuntimeConfig::EAssertBehaviour assertBehaviour, bool waitForDebugger);
};
} // namespace QSDK
