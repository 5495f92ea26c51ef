// The embedded CPython that runs the script archive. The interpreter starts once per process (isolated:
// no user site, no environment variables, Debian's standard library only) and is never finalised;
// Start and Stop load and forget an archive's modules, so the SDK can start many times in one process.
// Script functions are looked up by name in the library's registry on every call; script objects are
// handed out as QSDKObject handles.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "StagedParam.h"
#include "Storage.h"
#include "qsdkplugin/QSDKPlugin.h"

struct _object;

namespace QSDKNative
{

class Sdk;

class ScriptRuntime
{
public:
    explicit ScriptRuntime(Sdk& sdk);

    // Loads the archive's script library and modules; failures are reported naming the file. Answers
    // whether the library loaded.
    bool Start(const std::string& archivePath);
    // The most bytes an archive's members may unpack to, as their sizes in the archive say: every member
    // is unpacked and checked before anything is imported, and a member packed small that unpacks to
    // gigabytes would hold the start for minutes. The game's scripts unpack to about a hundred
    // kilobytes.
    static constexpr unsigned long long MaxArchiveUnpackedBytes = 16ull * 1024 * 1024;
    void Stop();
    bool IsLoaded() const { return m_Runtime != nullptr; }
    bool DebugCommandsEnabled() const;

    // A function whose name begins with DEBUG_COMMAND_PREFIX runs only while the test control has the
    // developer commands on; otherwise the call is reported and answers undefined, changing nothing.
    QSDK_ParamStore CallFunction(const StagedParam& name, std::span<const StagedParam> args,
                                 const char* entryPoint);
    static constexpr const char* DEBUG_COMMAND_PREFIX = "DebugCommand";
    QSDK_ParamStore CallMethod(const StagedParam& object, const StagedParam& name,
                               std::span<const StagedParam> args, const char* entryPoint);

    // The documents of a new team from the features' new-team hooks.
    bool BuildNewTeam(const std::string& teamId, std::vector<Storage::Document>& documents,
                      std::string& error);
    void NotifyPending() { m_HasPending = true; }
    void RunPending();
    void ClearDocuments();
    void ClearViews();
    bool RunSnippet(const std::string& source, std::string& error, std::string& traceback);
    // Hands a partner's notice (its checked payload text) to the backend rule of that partner: true
    // when the rule accepted it, else false with why in `why` (a rule that raises is reported).
    bool PartnerNotice(const std::string& partner, const std::string& payload, std::string& why);

    // For the script module (the GIL is held): a wire value this side received from the game, as a
    // new Python reference; and a Python value as a wire value this side sends (texts registered,
    // containers stored as new documents). Null / false with `error` set on failure.
    _object* ReceivedToPython(QSDK_ParamStore value);
    bool PythonToWire(_object* value, QSDK_ParamStore& out, std::string& error);

private:
    _object* StagedToPython(const StagedParam& value);
    _object* NameObject(const std::string& name);
    _object* CallRuntime(const char* name, _object* args);
    void ReportPythonError(uint32_t flags, const std::string& what, const char* entryPoint);
    void ReportNotLoaded(const std::string& what, const char* entryPoint);
    QSDK_ParamStore Invoke(_object* callable, std::span<const StagedParam> args, const char* kind,
                           const std::string& name, const char* entryPoint);

    Sdk& m_Sdk;
    _object* m_Runtime = nullptr;   // the qsdk.runtime module
    _object* m_Functions = nullptr; // its FUNCTIONS dict
    _object* m_ScriptObjectType = nullptr;
    _object* m_Boot = nullptr; // globals of the loader snippet
    std::unordered_map<int64_t, _object*> m_Objects;
    // Function names as Python texts, made once each: a lookup then costs one dict probe.
    std::unordered_map<std::string, _object*> m_Names;
    int64_t m_NextHandle = 1;
    bool m_HasPending = false;
    bool m_InterpreterReady = false;
    // Why the archive did not load ("" while it is loaded).
    std::string m_LoadFailure;
};

} // namespace QSDKNative
