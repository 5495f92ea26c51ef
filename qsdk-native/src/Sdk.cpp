/*
 * Ties the SDK's parts together: Init, HostUpdate and Shutdown start, drive and stop the backend
 * and the script runtime, and the other methods serve them with parameters, strings, logs and
 * error reports. Call arguments arrive one at a time through Stage and are taken together by
 * TakeStaged. Errors go to the records and, when a host is installed, to its callback. Repeated
 * errors are reported once and then counted until HostUpdate, EndRepeated or Shutdown tells the
 * sum, which is logged with the repeat mutex released.
 */
#include "Sdk.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace QSDKNative
{

namespace
{

namespace fs = std::filesystem;

// An unset variable and one set to nothing both answer "", so callers treat them alike.
std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// "/srv/game/scripts.zip" gives "/srv/game"; a bare "scripts.zip" has no parent and gives ".", the
// working folder.
std::string ArchiveFolder(const std::string& archivePath)
{
    const fs::path folder = fs::path(archivePath).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

} // namespace

Sdk& Sdk::Instance()
{
    // Never destroyed: the embedded interpreter and callers on other threads may outlive static
    // destruction at process exit.
    static Sdk* sdk = new Sdk();
    return *sdk;
}

Sdk::Sdk() : m_Host(m_Strings), m_Backend(*this), m_Runtime(*this) {}

bool Sdk::IsMainThread() const
{
    return m_MainThread.load() == std::this_thread::get_id();
}

// The calling thread becomes the main thread. An SDK that is already running is shut down first
// with its test settings kept, so a restart runs under the same ones.
void Sdk::Init(const InitArgs& args)
{
    if (m_Running)
        Shutdown(true);
    m_Args = args;
    m_MainThread.store(std::this_thread::get_id());
    // Installed before the backend and the scripts start, so that errors from their start already
    // reach the host.
    m_Host.Install(args.callbackTable);
    m_Records.Clear();
    m_Records.AddMoment("Init");

    std::string dataFolder;
    std::string tuningFolder;
    {
        // Held only while the two folders are copied, so the starts below run without this lock.
        // For each folder the settings win over the environment, and the environment over the
        // archive's own place.
        std::lock_guard lock(m_SettingsMutex);
        dataFolder = m_Settings.dataFolder;
        tuningFolder = m_Settings.tuningFolder;
    }
    if (dataFolder.empty())
        dataFolder = FromEnvironment("QSDK_DATA_DIR");
    if (dataFolder.empty())
        dataFolder = ArchiveFolder(args.archivePath);
    if (tuningFolder.empty())
        tuningFolder = FromEnvironment("QSDK_TUNING_DIR");
    if (tuningFolder.empty())
    {
        // The server's tuning is the package's: the package the host names, else the one the archive
        // was handed from. No folder of the build is ever used, so a copied package serves its own.
        const std::string package = FromEnvironment("QSDK_PACKAGE_DIR");
        const fs::path candidate = !package.empty() ? fs::path(package) / "tuning"
                                                    : fs::path(ArchiveFolder(args.archivePath)) / "tuning";
        // The overload with an error code answers false for a folder that cannot be examined,
        // where the other would throw. A package named by the host is used without this test; the
        // archive's neighbour folder only if it exists.
        std::error_code error;
        if (!package.empty() || fs::is_directory(candidate, error))
            tuningFolder = candidate.string();
    }

    m_Running = true;
    m_Backend.Start(dataFolder, tuningFolder);
    // The answer is not used: a failed load does not stop the SDK, and the runtime reports it and
    // refuses script calls by itself.
    m_Runtime.Start(args.archivePath);
    Log(QSDK_LOG_INFO, "SDK started (data " + dataFolder + ", tuning " +
                           (tuningFolder.empty() ? std::string("none") : tuningFolder) + ")");
}

// Swaps the callbacks and the main thread only; the backend, the scripts and the staged values go
// on as they are.
void Sdk::Reinit(const void* callbackTable)
{
    m_Host.Install(callbackTable);
    m_MainThread.store(std::this_thread::get_id());
}

void Sdk::Shutdown(bool keepTestSettings)
{
    // Told first, while the host's callbacks are still installed to receive them.
    TellRepeatCounts();
    {
        std::lock_guard lock(m_RepeatMutex);
        m_Repeats.clear();
        m_Repeating.store(false);
    }
    if (m_Running)
    {
        // The scripts stop first, so their own stop code runs while the backend is still up.
        m_Runtime.Stop();
        m_Backend.Stop();
    }
    m_Running = false;
    m_Store.Reset();
    m_Strings.Clear();
    m_Staged.clear();
    m_Host.Install(nullptr);
    if (!keepTestSettings)
    {
        {
            std::lock_guard lock(m_SettingsMutex);
            // Everything returns to its default except the two folders, so the next Init finds its
            // data in the same place.
            TestSettings fresh;
            fresh.dataFolder = m_Settings.dataFolder;
            fresh.tuningFolder = m_Settings.tuningFolder;
            m_Settings = fresh;
        }
        m_Clock.Reset();
        m_Records.Clear();
        m_Backend.ResetIds();
        m_Backend.GetStorage().KillDuringNextCommit(-1);
    }
}

// The record is kept even with no host installed; only the callback depends on one.
void Sdk::ReportError(uint32_t flags, const std::string& message, const std::string& nativeCallstack,
                      const std::string& scriptCallstack)
{
    if (IsMainThread())
        flags |= QSDK_ERROR_MAIN_THREAD;
    m_Records.Add("errors", Json{{"flags", flags},
                                 {"message", message},
                                 {"native", nativeCallstack},
                                 {"script", scriptCallstack}});
    if (m_Host.IsInstalled())
        m_Host.ReportError(flags, message, nativeCallstack, scriptCallstack);
}

void Sdk::ReportRepeated(const std::string& kind, const std::string& summary, uint32_t flags,
                         const std::string& message, const std::string& nativeCallstack)
{
    {
        std::lock_guard lock(m_RepeatMutex);
        Repeat& repeat = m_Repeats[kind];
        m_Repeating.store(true);
        // The first error of a kind goes through in full. If two more follow, total is 3 and
        // untold is 2, which TellRepeat logs as "2 more: ... (3 in all)".
        if (repeat.total++ > 0)
        {
            ++repeat.untold;
            return;
        }
        repeat.summary = summary;
    }
    ReportError(flags, message + " (later ones are counted, not reported one by one)", nativeCallstack);
}

// Works on a copy or on an entry already taken out of the map, so the resets here do not reach
// m_Repeats; callers that keep the entry reset it themselves under the lock.
void Sdk::TellRepeat(Repeat& repeat)
{
    if (repeat.untold == 0)
        return;
    Log(QSDK_LOG_ERROR, std::to_string(repeat.untold) + " more: " + repeat.summary + " (" +
                            std::to_string(repeat.total) + " in all)");
    repeat.untold = 0;
    repeat.sinceTold = 0.0;
}

void Sdk::EndRepeated(const std::string& kind)
{
    // The atomic flag spares the mutex in the usual case of nothing repeating. Once the entry is
    // erased, the next error of this kind counts as a first one and is reported in full again.
    if (!m_Repeating.load())
        return;
    std::unique_lock lock(m_RepeatMutex);
    const auto found = m_Repeats.find(kind);
    if (found == m_Repeats.end())
        return;
    Repeat repeat = std::move(found->second);
    m_Repeats.erase(found);
    m_Repeating.store(!m_Repeats.empty());
    lock.unlock();
    TellRepeat(repeat);
}

void Sdk::TellRepeatCounts()
{
    if (!m_Repeating.load())
        return;
    std::vector<Repeat> told;
    {
        std::lock_guard lock(m_RepeatMutex);
        for (auto& [kind, repeat] : m_Repeats)
        {
            told.push_back(repeat);
            repeat.untold = 0;
            repeat.sinceTold = 0.0;
        }
    }
    for (Repeat& repeat : told)
        TellRepeat(repeat);
}

void Sdk::Log(int32_t type, const std::string& message)
{
    m_Records.Add("logs", Json{{"type", type}, {"message", message}});
    m_Host.Log(type, message);
}

StagedParam Sdk::Receive(QSDK_ParamStore value, const char* where)
{
    StagedParam staged;
    ReceiveInto(value, staged, where);
    return staged;
}

void Sdk::ReceiveInto(QSDK_ParamStore value, StagedParam& staged, const char* where)
{
    // The caller may pass a used StagedParam, and an old text must not show through. A type
    // outside the range from LONG to QSDKOBJECT becomes undefined.
    staged.text.clear();
    if (value.type < QSDK_PARAM_LONG || value.type > QSDK_PARAM_QSDKOBJECT)
    {
        staged.type = QSDK_PARAM_UNDEFINED;
        staged.value = 0;
        return;
    }
    staged.type = value.type;
    staged.value = value.value;
    if (value.type == QSDK_PARAM_STRING)
    {
        if (!m_Strings.TakeInto(value.value, staged.text))
            ReportError(
                0,
                std::string(where) + ": the string id " + std::to_string(value.value) +
                    " is not registered (already unregistered, or never registered); it reads as \"\"",
                where);
    }
}

const char* Sdk::RegisteredString(int64_t id)
{
    if (const char* text = m_Strings.Find(id))
        return text;
    ReportError(0,
                "_QSDK_GetRegisteredString: the string id " + std::to_string(id) +
                    " is not registered (already unregistered, or never registered); it reads as \"\"",
                "_QSDK_GetRegisteredString");
    return "";
}

void Sdk::UnregisterString(int64_t id)
{
    if (!m_Strings.Unregister(id))
        ReportError(0,
                    "_QSDK_UnregisterString: the string id " + std::to_string(id) +
                        " is not registered (already unregistered, or never registered); nothing was freed",
                    "_QSDK_UnregisterString");
}

void Sdk::ClearStaged()
{
    m_Staged.clear();
}

void Sdk::Stage(QSDK_ParamStore value)
{
    // A string id is turned into its text now and not when the call runs, so the staged value no
    // longer depends on the id.
    m_Staged.push_back(Receive(value, "_QSDK_AddParam"));
}

std::vector<StagedParam> Sdk::TakeStaged()
{
    std::vector<StagedParam> staged;
    // The swap leaves the staging list empty before the call runs, so a call made from inside it
    // stages its own arguments from nothing.
    staged.swap(m_Staged);
    return staged;
}

void Sdk::HostUpdate(double time, double deltaTime)
{
    (void)time;
    m_Records.AddMoment("HostUpdate");
    if (!m_Running)
        return;
    // A NaN added to sinceTold would stay there and make the comparison below false from then on,
    // so only finite, positive steps count.
    if (m_Repeating.load() && std::isfinite(deltaTime) && deltaTime > 0.0)
    {
        std::vector<Repeat> due;
        {
            std::lock_guard lock(m_RepeatMutex);
            for (auto& [kind, repeat] : m_Repeats)
            {
                repeat.sinceTold += deltaTime;
                if (repeat.untold > 0 && repeat.sinceTold >= RepeatReportSeconds)
                {
                    // Copied under the lock and told after it, since logging calls out to the
                    // host.
                    due.push_back(repeat);
                    repeat.untold = 0;
                    repeat.sinceTold = 0.0;
                }
            }
        }
        for (Repeat& repeat : due)
            TellRepeat(repeat);
    }
    // Deferred script calls run before the backend's update of the same tick.
    m_Runtime.RunPending();
    m_Backend.Update(deltaTime);
}

} // namespace QSDKNative
