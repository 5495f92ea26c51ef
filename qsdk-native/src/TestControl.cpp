// The test control entry points (outside the _QSDK_ family).
#include "qsdkplugin/TestControl.h"

#include "Sdk.h"

using QSDKNative::Json;
using QSDKNative::Sdk;

namespace {

thread_local std::string g_Records;
thread_local std::string g_LastError;

std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

template <class Change>
void ChangeSettings(Change&& change)
{
    Sdk& sdk = Sdk::Instance();
    std::lock_guard lock(sdk.SettingsMutex());
    change(sdk.Settings());
}

}

extern "C" {

void QSDKTest_SetDataFolder(const char* path)
{
    ChangeSettings([&](Sdk::TestSettings& settings) { settings.dataFolder = Text(path); });
}

void QSDKTest_SetTuningFolder(const char* path)
{
    ChangeSettings([&](Sdk::TestSettings& settings) { settings.tuningFolder = Text(path); });
}

void QSDKTest_FailNextRequest(const char* apiError)
{
    ChangeSettings([&](Sdk::TestSettings& settings) { settings.failNextRequest = Text(apiError); });
}

void QSDKTest_SetNetworkDown(int32_t down)
{
    ChangeSettings([&](Sdk::TestSettings& settings) { settings.networkDown = down != 0; });
}

void QSDKTest_SetTeamCallbackMode(int32_t mode)
{
    ChangeSettings([&](Sdk::TestSettings& settings) { settings.teamCallbackMode = mode; });
}

void QSDKTest_SetDebugCommandsEnabled(int32_t enabled)
{
    ChangeSettings([&](Sdk::TestSettings& settings) { settings.debugCommands = enabled != 0; });
}

void QSDKTest_ShiftServerTime(double seconds)
{
    Sdk::Instance().Clock().Shift(seconds);
}

void QSDKTest_FreezeServerTime(double epochSeconds)
{
    Sdk::Instance().Clock().Freeze(epochSeconds);
}

void QSDKTest_UnfreezeServerTime(void)
{
    Sdk::Instance().Clock().Unfreeze();
}

double QSDKTest_GetServerTime(void)
{
    return Sdk::Instance().Clock().Now();
}

int32_t QSDKTest_RunScript(const char* source)
{
    Sdk& sdk = Sdk::Instance();
    std::string error;
    std::string traceback;
    if (sdk.IsRunning() && sdk.Runtime().RunSnippet(Text(source), error, traceback)) {
        g_LastError.clear();
        return 1;
    }
    if (!sdk.IsRunning())
        error = "the SDK is not started";
    g_LastError = error;
    sdk.ReportError(QSDK_ERROR_SCRIPT, "Test snippet failed: " + error, "QSDKTest_RunScript", traceback);
    return 0;
}

const char* QSDKTest_LastError(void)
{
    return g_LastError.c_str();
}

void QSDKTest_SetRandomSeed(uint64_t seed)
{
    ChangeSettings([&](Sdk::TestSettings& settings) { settings.randomSeed = seed; });
}

void QSDKTest_SetDeviceLocale(const char* locale)
{
    ChangeSettings(
        [&](Sdk::TestSettings& settings)
        {
            if (locale != nullptr)
                settings.deviceLocale = locale;
            else
                settings.deviceLocale.reset();
        });
}

const char* QSDKTest_GetRecords(const char* kind)
{
    Sdk& sdk = Sdk::Instance();
    const std::string name = Text(kind);
    // A record may quote bytes of what was read (a tuning file that is not UTF-8): they are written
    // as U+FFFD rather than failing the dump.
    constexpr auto replace = Json::error_handler_t::replace;
    if (name == "commands") {
        g_Records = sdk.GetBackend().QueuedCommandsJson().dump(-1, ' ', false, replace);
    } else {
        const Json records = sdk.Records().Get(name);
        g_Records = name == "posted" ? "null" : records.dump(-1, ' ', false, replace);
    }
    return g_Records.c_str();
}

void QSDKTest_ClearRecords(void)
{
    Sdk::Instance().Records().Clear();
}

int64_t QSDKTest_LiveNodeCount(void)
{
    return Sdk::Instance().Store().LiveNodeCount();
}

int64_t QSDKTest_LiveStringCount(void)
{
    return Sdk::Instance().Strings().LiveCount();
}

void QSDKTest_Shutdown(void)
{
    Sdk::Instance().Shutdown(false);
}

void QSDKTest_KillDuringNextCommit(int32_t exitCode)
{
    Sdk::Instance().GetBackend().GetStorage().KillDuringNextCommit(exitCode);
}

}
