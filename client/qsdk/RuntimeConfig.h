#pragma once

// QSDK::RuntimeConfig: the bridge's runtime settings. What happens after a native error report is
// logged (AssertBehaviour), and whether the SDK waits for a script debugger at start-up. The values in
// force are QSDK::QSDKInit::GetRuntimeConfig(); unset settings give OnlyPrintError and false.

#include <cstdint>

namespace QSDK
{
struct RuntimeConfig
{
    enum class EAssertBehaviour : std::int32_t
    {
        OnlyPrintError = 0,
        PauseEditor = 1,
        ThrowException = 2,
    };

    EAssertBehaviour AssertBehaviour = EAssertBehaviour::OnlyPrintError;
    bool WaitForDebugger = false;
};
} // namespace QSDK
