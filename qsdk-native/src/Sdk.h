// The one SDK instance behind the entry points: its components, its life (init, shutdown) and the
// settings that the test control changes. Lives for the whole process (never destroyed, so nothing runs
// at process exit after the embedded interpreter is gone).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Backend.h"
#include "DocumentStore.h"
#include "HostBridge.h"
#include "Recorder.h"
#include "ScriptRuntime.h"
#include "ServerClock.h"
#include "StagedParam.h"
#include "StringRegistry.h"

namespace QSDKNative
{

class Sdk
{
public:
    struct InitArgs
    {
        std::string appName;
        uint32_t appVersion = 0;
        std::string archivePath;
        bool verbose = false;
        const void* callbackTable = nullptr;
        uint32_t runtimeVersion = 0;
    };

    // What the test control sets; reset by Shutdown (folders excepted).
    struct TestSettings
    {
        std::string dataFolder;
        std::string tuningFolder;
        std::optional<std::string> failNextRequest;
        bool networkDown = false;
        int teamCallbackMode = 0;
        std::optional<uint64_t> randomSeed;
        // The device's locale ("fr_CA.UTF-8"); none for the process's own (LC_ALL, LC_MESSAGES, LANG).
        std::optional<std::string> deviceLocale;
        // The backend's developer commands (script functions named "DebugCommand..."): refused unless
        // a developer build or a test turns them on.
        bool debugCommands = false;
    };

    static Sdk& Instance();

    void Init(const InitArgs& args);
    void Reinit(const void* callbackTable);
    // Ends the running SDK as a process exit would. Test settings are reset unless kept.
    void Shutdown(bool keepTestSettings);
    bool IsRunning() const { return m_Running; }
    bool IsMainThread() const;
    uint32_t AppVersion() const { return m_Args.appVersion; }
    const std::string& AppName() const { return m_Args.appName; }

    // Sends an error report through slot 0 (the MainThread flag is added on the main thread) and
    // records it. Safe from any thread.
    void ReportError(uint32_t flags, const std::string& message, const std::string& nativeCallstack,
                     const std::string& scriptCallstack = std::string());
    void Log(int32_t type, const std::string& message);
    // A failure that repeats while its cause lasts (commands refused while the disk is full, script
    // calls while no archive is loaded): the first of a kind is reported whole through slot 0, and later
    // ones of the kind are only counted. The count is told as one error log line ("N more: <summary>")
    // when the failure ends (EndRepeated), every RepeatReportSeconds of frame time while it lasts, at
    // the quit and at shutdown; a failure of the kind after its end is reported whole again.
    void ReportRepeated(const std::string& kind, const std::string& summary, uint32_t flags,
                        const std::string& message, const std::string& nativeCallstack);
    void EndRepeated(const std::string& kind);
    // Tells every count not yet told (the quit, shutdown).
    void TellRepeatCounts();
    static constexpr double RepeatReportSeconds = 300.0;

    // A received wire value, decoded (a String's id is read and unregistered now). A String id that is
    // not registered is reported, naming `where`, and reads as "".
    StagedParam Receive(QSDK_ParamStore value, const char* where);
    // The same into `staged` (the calls decode their arguments in place).
    void ReceiveInto(QSDK_ParamStore value, StagedParam& staged, const char* where);
    void ClearStaged();
    void Stage(QSDK_ParamStore value);
    // The text of a string id for the game (_QSDK_GetRegisteredString): "" and a report when the id is
    // not registered.
    const char* RegisteredString(int64_t id);
    // _QSDK_UnregisterString: an id that is not registered is reported and changes nothing.
    void UnregisterString(int64_t id);
    std::vector<StagedParam> TakeStaged();

    void HostUpdate(double time, double deltaTime);

    StringRegistry& Strings() { return m_Strings; }
    DocumentStore& Store() { return m_Store; }
    HostBridge& Host() { return m_Host; }
    Recorder& Records() { return m_Records; }
    ServerClock& Clock() { return m_Clock; }
    Backend& GetBackend() { return m_Backend; }
    ScriptRuntime& Runtime() { return m_Runtime; }
    TestSettings& Settings() { return m_Settings; }
    std::mutex& SettingsMutex() { return m_SettingsMutex; }

private:
    Sdk();

    StringRegistry m_Strings;
    DocumentStore m_Store;
    HostBridge m_Host;
    Recorder m_Records;
    ServerClock m_Clock;
    Backend m_Backend;
    ScriptRuntime m_Runtime;

    InitArgs m_Args;
    bool m_Running = false;
    std::atomic<std::thread::id> m_MainThread{};
    std::vector<StagedParam> m_Staged;
    TestSettings m_Settings;
    std::mutex m_SettingsMutex;

    struct Repeat
    {
        std::string summary;
        size_t total = 0;
        size_t untold = 0;
        double sinceTold = 0.0;
    };
    void TellRepeat(Repeat& repeat);
    std::mutex m_RepeatMutex;
    std::map<std::string, Repeat> m_Repeats;
    // Whether m_Repeats holds anything: the common case (nothing repeating) costs one load.
    std::atomic<bool> m_Repeating{false};
};

} // namespace QSDKNative
