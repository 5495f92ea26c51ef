#pragma once

// QSDK::RuntimeConfig: the bridge's configuration asset, the built-in resource "QSDK.RuntimeConfig"
// (loaded by QSDK::QSDKInit through Vantor::ConfigSystem). AssertBehaviour says what follows the log
// line of a native error report; WaitForDebugger is handed to the SDK at start-up. Without the asset,
// or with the settings unset: OnlyPrintError and false.

#include "vantor/VantorConfigBase.h"

#include <cstdint>

namespace QSDK
{
class RuntimeConfig : public Vantor::VantorConfigBase
{
public:
    enum class EAssertBehaviour : std::int32_t
    {
        OnlyPrintError = 0,
        PauseEditor = 1,
        ThrowException = 2,
    };

    EAssertBehaviour AssertBehaviour = EAssertBehaviour::OnlyPrintError;
    bool WaitForDebugger = false;

    // Registers the asset type and its fields with the engine under "QSDK.RuntimeConfig".
    static void RegisterType();
};
} // namespace QSDK
