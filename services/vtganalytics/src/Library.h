#pragma once

// The state of the analytics library behind its C entry points: the events and their records, the
// user, the frame statistics, the error and warning state, the store and the worker that writes the
// store and posts to the collector. One instance for the process; every member is safe from any
// thread (one lock for the state, the store has its own, the worker never holds the state's lock
// while it writes or posts).

#include "Store.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace CorvidLib
{
struct Parameter
{
    std::string Name;
    bool IsInt = false;
    std::int32_t Int = 0;
    std::string Text;
};

struct Transaction
{
    std::string Type;
    std::string Name;
    std::int64_t Delta = 0;
    std::int64_t Balance = 0;
};

struct Progression
{
    std::string Target;
    std::int32_t Current = 0;
    std::int32_t Max = 0;
    std::int32_t Delta = 0;
};

struct EventData
{
    std::uint64_t Handle = 0;
    std::string Factory;
    std::string Name;
    std::string Instance;
    std::uint32_t RepeatCount = 1;
    nlohmann::json Arguments = nlohmann::json::object();
    std::vector<Parameter> Parameters;
    std::vector<Transaction> Transactions;
    std::vector<Progression> Progressions;
    std::vector<std::int64_t> PerformanceMetrics;
    // The kind of each part in the order added: 'p' parameter, 't' transaction, 'g' progression.
    std::string Order;
    bool Recorded = false;
    // Filled at record: what the collector receives with it.
    std::string UserId;
    double RecordedAt = 0.0;
};

struct InitSettings
{
    std::optional<std::string> AppId;
    std::optional<std::string> ApiKey;
    std::string HostName;
    std::uint32_t GameVersion = 0;
    std::uint32_t SchemaVersion = 0;
    double PostPeriod = 10.0;
    double HeartBeatPeriod = 30.0;
    std::uint32_t PostBatchSize = 10;
    bool Verbose = true;
    bool Compress = true;
    bool DevStream = false;
};

class Library
{
public:
    static Library& Get();

    Library() = default;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library();

    bool Init(InitSettings settings);
    // `counted`: a call of corvid_term (not the end of a session that a new start makes).
    void Term(bool counted = true);
    void Pause();
    void Resume();
    // Stores what is pending and asks the worker to post the queue; waits for it when `wait`.
    void Flush(bool wait);

    void SetUserId(const char* userId);
    void AddUserId(const char* idSystem, const char* information);

    // A new open event; 0 (with an error) without a name.
    std::uint64_t NewEvent(const char* entryPoint, const char* factory, const char* name,
                           const char* instance, std::uint32_t repeatCount, nlohmann::json arguments);
    void AddTransaction(std::uint64_t handle, const char* type, const char* name, std::int64_t delta,
                        std::int64_t balance);
    void AddProgression(std::uint64_t handle, const char* target, std::int32_t current, std::int32_t max,
                        std::int32_t delta);
    void AddPerformanceMetrics(std::uint64_t handle, std::int64_t pastDurationMs);
    void AddIntParameter(std::uint64_t handle, const char* name, std::int32_t value);
    void AddStringParameter(std::uint64_t handle, const char* name, const char* value);
    void Record(std::uint64_t handle);

    // Allocates nothing.
    void FrameStatistics(double dt, std::int64_t memory, std::int32_t batteryLevel,
                         const char* batteryStatus);

    void RaiseError(std::string text);
    void RaiseWarning(std::string text);
    bool ErrorOccurred() const { return m_ErrorPending.load(std::memory_order_acquire); }
    bool WarningOccurred() const { return m_WarningPending.load(std::memory_order_acquire); }
    void ReadError(std::uint8_t* buffer, std::int64_t size);
    void ReadWarning(std::uint8_t* buffer, std::int64_t size);

    // Test control.
    void SetDataFolder(const char* path);
    void SetBufferFill(std::int32_t fill);
    void SetCollector(const char* address);
    void SetPostTimeout(double seconds);
    void SetManualClock(bool manual);
    void AdvanceClock(double seconds);
    std::string Records();
    std::int64_t RecordedCount();
    std::int64_t PostedCount();
    std::string RecordedNames();
    void Shutdown();

private:
    struct Post
    {
        std::string Kind;
        std::int64_t Events = 0;
        long Status = 0;
        bool Ok = false;
        std::string Error;
    };
    struct Problem
    {
        bool IsError = false;
        std::string Text;
    };

    // The event of an open handle, or null with an error naming the entry point; lock held.
    EventData* OpenEvent(const char* entryPoint, std::uint64_t handle);
    EventData* FindEvent(std::uint64_t handle);
    void Raise(bool isError, std::string text);
    void Wake();
    void ReadProblem(bool isError, std::uint8_t* buffer, std::int64_t size);
    double Now() const;
    std::string PostAddress() const;
    void Log(const std::string& line);
    void StopWorker();
    void WorkerMain();
    void WritePending(std::vector<std::shared_ptr<const EventData>> pending);
    void PostQueue(const InitSettings& settings, const std::string& address);
    void PostHeartbeat(const InitSettings& settings, const std::string& address);
    void NotePost(Post post, std::int64_t acknowledged, const std::string& address);
    std::vector<std::string> Headers(const InitSettings& settings) const;

    mutable std::mutex m_Lock;
    // Held from taking the pending events to storing them, so that they reach the store in order.
    std::mutex m_WriteLock;
    std::condition_variable m_Wake;
    std::condition_variable m_Idle;

    // Settings.
    bool m_Started = false;
    int m_InitCount = 0;
    InitSettings m_Settings;
    std::string m_DataFolder;
    bool m_DataFolderSet = false;
    std::string m_CollectorOverride;
    double m_PostTimeout = 10.0;
    bool m_ManualClock = false;
    double m_ManualTime = 0.0;
    std::uint8_t m_Fill = 0;

    // Events.
    // Handles are never reused in a process; m_Events[i] has handle m_FirstHandle + i.
    std::uint64_t m_NextHandle = 1;
    std::uint64_t m_FirstHandle = 1;
    std::vector<std::shared_ptr<EventData>> m_Events;
    std::vector<std::shared_ptr<const EventData>> m_Pending;
    std::int64_t m_RecordedCount = 0;
    std::vector<std::string> m_NamesInOrder;

    // User and statistics.
    std::string m_UserId;
    std::vector<std::pair<std::string, std::string>> m_UserIds;
    std::int64_t m_FrameCount = 0;
    double m_LastDt = 0.0;
    std::int64_t m_LastMemory = 0;
    std::int32_t m_LastBattery = 0;
    char m_LastBatteryStatus[32] = {};
    int m_TermCount = 0;
    int m_PauseCount = 0;
    int m_ResumeCount = 0;
    int m_FlushCount = 0;

    // Problems.
    std::atomic<bool> m_ErrorPending{false};
    std::atomic<bool> m_WarningPending{false};
    std::string m_Error;
    std::string m_Warning;
    std::vector<Problem> m_Problems;
    std::vector<std::string> m_Log;

    // Store and worker.
    Store m_Store;
    std::thread m_Worker;
    bool m_Stop = false;
    std::atomic<bool> m_Abort{false};
    bool m_Paused = false;
    bool m_FlushRequested = false;
    std::uint64_t m_WakeGeneration = 0;
    std::uint64_t m_DoneGeneration = 0;
    double m_NextPost = 0.0;
    double m_NextHeartbeat = 0.0;
    std::vector<Post> m_Posts;
    std::int64_t m_PostedCount = 0;
    bool m_PostFailing = false;
};
} // namespace CorvidLib
