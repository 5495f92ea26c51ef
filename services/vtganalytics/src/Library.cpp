/*
 * Keeps analytics events in memory, writes them to a store and posts them over HTTP from one
 * worker thread. NewEvent makes an event, the adders fill it, and Record closes it, puts it in
 * m_Pending and wakes the worker. The worker moves pending events into m_Store; when a period has
 * run out or a flush was asked for, PostQueue sends the unsent rows and marks the acknowledged
 * ones. m_Lock guards the event and clock state, m_WriteLock the way from m_Pending to the store;
 * where both are held, m_WriteLock is taken first.
 */
#include "Library.h"

#include "Http.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace CorvidLib
{
namespace
{
constexpr std::size_t kLogLinesKept = 1000;
constexpr const char* kStoreFile = "corvid.db";

std::string TextOf(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Seconds since the first call, on a clock that cannot go backwards, so setting the system time
// neither delays nor repeats a post.
double SteadySeconds()
{
    static const auto s_Start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - s_Start).count();
}

bool IsHttp(const std::string& address)
{
    return address.rfind("http://", 0) == 0;
}

// Strips trailing slashes from base, so a path with its own leading slash, such as "/v1/events",
// is joined by exactly one.
std::string Join(std::string base, const char* path)
{
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base + path;
}

// Builds the JSON form shared by the store and Records. WritePending adds the user id and record
// time, Records the recorded flag and order text. An int parameter stays a JSON number, so 4 and
// "4" remain distinct.
nlohmann::json WireEvent(const EventData& event)
{
    nlohmann::json parameters = nlohmann::json::array();
    for (const Parameter& parameter : event.Parameters)
        parameters.push_back(
            {{"name", parameter.Name},
             {"type", parameter.IsInt ? "int" : "string"},
             {"value", parameter.IsInt ? nlohmann::json(parameter.Int) : nlohmann::json(parameter.Text)}});
    nlohmann::json transactions = nlohmann::json::array();
    for (const Transaction& transaction : event.Transactions)
        transactions.push_back({{"type", transaction.Type},
                                {"name", transaction.Name},
                                {"delta", transaction.Delta},
                                {"balance", transaction.Balance}});
    nlohmann::json progressions = nlohmann::json::array();
    for (const Progression& progression : event.Progressions)
        progressions.push_back({{"target", progression.Target},
                                {"current", progression.Current},
                                {"max", progression.Max},
                                {"delta", progression.Delta}});
    return {{"handle", event.Handle},
            {"factory", event.Factory},
            {"name", event.Name},
            {"instance", event.Instance},
            {"repeatCount", event.RepeatCount},
            {"arguments", event.Arguments},
            {"parameters", std::move(parameters)},
            {"transactions", std::move(transactions)},
            {"progressions", std::move(progressions)},
            {"performanceMetrics", event.PerformanceMetrics}};
}

// A setting the library cannot use is replaced by its default, with a warning.
template <class T>
T Checked(T value, T fallback, bool usable, const char* name, std::vector<std::string>& warnings)
{
    if (usable)
        return value;
    warnings.push_back(std::string("corvid_init: ") + name + " must be above 0; " + std::to_string(fallback) +
                       " is used");
    return fallback;
}
} // namespace

Library& Library::Get()
{
    static Library s_Library;
    return s_Library;
}

Library::~Library()
{
    // Destroying a std::thread that is still joinable ends the process, so the worker must be
    // joined first.
    Term(false);
}

// ---- lifetime ------------------------------------------------------------------------------------

bool Library::Init(InitSettings settings)
{
    // Must come before m_Lock is taken below: Term locks it itself and waits for the worker, which
    // needs it to finish.
    Term(false);
    std::vector<std::string> warnings;
    // The worker moves a deadline on by adding the period until it lies after now; a period of 0
    // would make that loop endless. NaN fails the > 0.0 test and infinity fails isfinite, so both
    // get the default too.
    settings.PostPeriod =
        Checked(settings.PostPeriod, 10.0, settings.PostPeriod > 0.0 && std::isfinite(settings.PostPeriod),
                "postPeriod", warnings);
    settings.HeartBeatPeriod =
        Checked(settings.HeartBeatPeriod, 30.0,
                settings.HeartBeatPeriod > 0.0 && std::isfinite(settings.HeartBeatPeriod), "heartBeatPeriod",
                warnings);
    settings.PostBatchSize =
        Checked(settings.PostBatchSize, 10u, settings.PostBatchSize > 0, "postBatchSize", warnings);

    std::lock_guard lock(m_Lock);
    for (std::string& warning : warnings)
        Raise(false, std::move(warning));
    ++m_InitCount;
    m_Settings = std::move(settings);

    // A folder set by SetDataFolder wins over the environment, even an empty one, which means
    // memory only.
    std::string folder = m_DataFolderSet ? m_DataFolder : TextOf(std::getenv("VTGANALYTICS_DATA_DIR"));
    std::string path;
    if (!folder.empty())
    {
        const std::filesystem::path directory = std::filesystem::path(folder) / "analytics";
        std::error_code made;
        std::filesystem::create_directories(directory, made);
        path = (directory / kStoreFile).string();
    }
    std::string error;
    if (!m_Store.Open(path, error))
    {
        // An empty path opens the store in memory, so an unusable folder costs persistence and not
        // the session.
        Raise(true, error + "; events are kept in memory for this run only");
        std::string ignored;
        m_Store.Open("", ignored);
    }
    Log("started: store " + (path.empty() ? std::string("in memory") : path) + ", host " +
        m_Settings.HostName);

    m_Started = true;
    m_Stop = false;
    m_Paused = false;
    // StopWorker leaves m_Abort set; without this reset PostQueue would return before the new
    // session's first post.
    m_Abort.store(false, std::memory_order_relaxed);
    m_NextPost = Now() + m_Settings.PostPeriod;
    m_NextHeartbeat = Now() + m_Settings.HeartBeatPeriod;
    // The new thread first waits for m_Lock, held here until Init returns, so it sees the state
    // above complete. Its first pass also writes events recorded before the start.
    m_Worker = std::thread([this] { WorkerMain(); });
    return true;
}

// Ends a session. With counted true the call is counted even when nothing runs; Init, Shutdown and
// the destructor pass false, so their own stops do not show in the records.
void Library::Term(bool counted)
{
    {
        std::lock_guard lock(m_Lock);
        if (counted)
            ++m_TermCount;
        if (!m_Started)
            return;
        // Cleared before the worker stops: from here Record queues without waking it, and waits in
        // Flush and AdvanceClock may end.
        m_Started = false;
    }
    // The store is closed after the join because the worker's last pass still writes m_Pending to
    // it.
    StopWorker();
    m_Store.Close();
}

void Library::StopWorker()
{
    {
        std::lock_guard lock(m_Lock);
        m_Stop = true;
        // An unfinished post is abandoned; its events stay queued.
        m_Abort.store(true, std::memory_order_relaxed);
        // The worker sleeps until this number differs from the one it read; setting m_Stop alone
        // would not wake it.
        ++m_WakeGeneration;
    }
    m_Wake.notify_all();
    if (m_Worker.joinable())
        m_Worker.join();
    std::lock_guard lock(m_Lock);
    m_DoneGeneration = m_WakeGeneration;
    m_Idle.notify_all();
}

void Library::Pause()
{
    std::vector<std::shared_ptr<const EventData>> pending;
    // Held over both taking and writing, so the worker cannot store later events ahead of these.
    // WorkerMain takes the two locks in the same order; reversing it here could deadlock.
    std::lock_guard write(m_WriteLock);
    {
        std::lock_guard lock(m_Lock);
        ++m_PauseCount;
        m_Paused = true;
        if (!m_Started)
            return;
        pending.swap(m_Pending);
    }
    WritePending(std::move(pending));
}

void Library::Resume()
{
    {
        // The deadlines were not moved during the pause, so one that passed meanwhile falls due on
        // the pass this wakes.
        std::lock_guard lock(m_Lock);
        ++m_ResumeCount;
        m_Paused = false;
    }
    Wake();
}

// Asks the worker for a pass that posts ahead of schedule. With wait it returns after that pass or
// when the session ends, and the call is left out of the flush count.
void Library::Flush(bool wait)
{
    std::unique_lock lock(m_Lock);
    if (!wait)
        ++m_FlushCount;
    if (!m_Started)
        return;
    m_FlushRequested = true;
    // If this raises the number to 8, a pass that began at 7 marks 7 done, which is not enough;
    // the wait ends with a pass that has read 8 and so also the flush request.
    const std::uint64_t generation = ++m_WakeGeneration;
    m_Wake.notify_all();
    if (wait)
        m_Idle.wait(lock, [&] { return m_DoneGeneration >= generation || !m_Started; });
}

void Library::Wake()
{
    {
        std::lock_guard lock(m_Lock);
        ++m_WakeGeneration;
    }
    m_Wake.notify_all();
}

// ---- the user and events -------------------------------------------------------------------------

void Library::SetUserId(const char* userId)
{
    std::lock_guard lock(m_Lock);
    m_UserId = TextOf(userId);
}

void Library::AddUserId(const char* idSystem, const char* information)
{
    std::lock_guard lock(m_Lock);
    m_UserIds.emplace_back(TextOf(idSystem), TextOf(information));
}

std::uint64_t Library::NewEvent(const char* entryPoint, const char* factory, const char* name,
                                const char* instance, std::uint32_t repeatCount, nlohmann::json arguments)
{
    std::lock_guard lock(m_Lock);
    if (name == nullptr || *name == '\0')
    {
        Raise(true, std::string(entryPoint) + ": an event needs a name; none was made");
        return 0;
    }
    auto event = std::make_shared<EventData>();
    event->Handle = m_NextHandle++;
    event->Factory = factory;
    event->Name = name;
    event->Instance = TextOf(instance);
    event->RepeatCount = repeatCount;
    event->Arguments = std::move(arguments);
    // Events stay in this list after being recorded, for Records and because FindEvent goes by
    // position; removing one would shift the handles behind it.
    m_Events.push_back(std::move(event));
    return m_Events.back()->Handle;
}

EventData* Library::FindEvent(std::uint64_t handle)
{
    // Handles are consecutive, so the offset from m_FirstHandle is the index. With m_FirstHandle 5
    // and three events, 7 gives index 2 and 8 is unknown. The first test keeps a smaller handle
    // from wrapping round in the unsigned subtraction.
    if (handle < m_FirstHandle || handle - m_FirstHandle >= m_Events.size())
        return nullptr;
    return m_Events[static_cast<std::size_t>(handle - m_FirstHandle)].get();
}

// Finds an event that may still be changed, or raises an error under the entry point's name. The
// caller must hold m_Lock for as long as it uses the pointer, or Record could close the event in
// between.
EventData* Library::OpenEvent(const char* entryPoint, std::uint64_t handle)
{
    EventData* event = FindEvent(handle);
    if (event == nullptr)
    {
        Raise(true, std::string(entryPoint) + ": no event has the handle " + std::to_string(handle));
        return nullptr;
    }
    if (event->Recorded)
    {
        Raise(true, std::string(entryPoint) + ": the event " + std::to_string(handle) + " (\"" + event->Name +
                        "\") is already recorded; it is not changed");
        return nullptr;
    }
    return event;
}

void Library::AddTransaction(std::uint64_t handle, const char* type, const char* name, std::int64_t delta,
                             std::int64_t balance)
{
    std::lock_guard lock(m_Lock);
    if (EventData* event = OpenEvent("corvid_addEventTransaction", handle))
    {
        event->Transactions.push_back({TextOf(type), TextOf(name), delta, balance});
        // Separate lists lose the order between kinds, so each added part leaves a letter:
        // parameter, progression, transaction gives "pgt".
        event->Order.push_back('t');
    }
}

void Library::AddProgression(std::uint64_t handle, const char* target, std::int32_t current, std::int32_t max,
                             std::int32_t delta)
{
    std::lock_guard lock(m_Lock);
    if (EventData* event = OpenEvent("corvid_addEventProgression", handle))
    {
        event->Progressions.push_back({TextOf(target), current, max, delta});
        event->Order.push_back('g');
    }
}

void Library::AddPerformanceMetrics(std::uint64_t handle, std::int64_t pastDurationMs)
{
    std::lock_guard lock(m_Lock);
    if (EventData* event = OpenEvent("corvid_addEventPerformanceMetrics", handle))
        event->PerformanceMetrics.push_back(pastDurationMs);
}

void Library::AddIntParameter(std::uint64_t handle, const char* name, std::int32_t value)
{
    std::lock_guard lock(m_Lock);
    if (EventData* event = OpenEvent("corvid_addEventIntParameter", handle))
    {
        event->Parameters.push_back({TextOf(name), true, value, {}});
        event->Order.push_back('p');
    }
}

void Library::AddStringParameter(std::uint64_t handle, const char* name, const char* value)
{
    std::lock_guard lock(m_Lock);
    if (EventData* event = OpenEvent("corvid_addEventStringParameter", handle))
    {
        event->Parameters.push_back({TextOf(name), false, 0, TextOf(value)});
        event->Order.push_back('p');
    }
}

void Library::Record(std::uint64_t handle)
{
    {
        std::lock_guard lock(m_Lock);
        EventData* event = FindEvent(handle);
        if (event == nullptr)
        {
            Raise(true, "corvid_recordEvent: no event has the handle " + std::to_string(handle));
            return;
        }
        if (event->Recorded)
        {
            Raise(false, "corvid_recordEvent: the event " + std::to_string(handle) + " (\"" + event->Name +
                             "\") was already recorded; it is not recorded again");
            return;
        }
        // From here no adder can change the event, which is why the worker may read it without
        // m_Lock.
        event->Recorded = true;
        // Copied now, so a later SetUserId does not relabel events already recorded.
        event->UserId = m_UserId;
        event->RecordedAt = WallSeconds();
        ++m_RecordedCount;
        if (std::find(m_NamesInOrder.begin(), m_NamesInOrder.end(), event->Name) == m_NamesInOrder.end())
            m_NamesInOrder.push_back(event->Name);
        m_Pending.push_back(m_Events[static_cast<std::size_t>(handle - m_FirstHandle)]);
        // Without a session the event waits in m_Pending until Init starts a worker.
        if (!m_Started)
            return;
        ++m_WakeGeneration;
    }
    // One notification is enough because the worker is the one thread that waits on m_Wake.
    m_Wake.notify_one();
}

void Library::FrameStatistics(double dt, std::int64_t memory, std::int32_t batteryLevel,
                              const char* batteryStatus)
{
    std::lock_guard lock(m_Lock);
    ++m_FrameCount;
    m_LastDt = dt;
    m_LastMemory = memory;
    m_LastBattery = batteryLevel;
    const char* status = batteryStatus != nullptr ? batteryStatus : "";
    // strncpy writes no NUL when the text fills the space, so the last byte is set by hand; a
    // longer status is cut.
    std::strncpy(m_LastBatteryStatus, status, sizeof m_LastBatteryStatus - 1);
    m_LastBatteryStatus[sizeof m_LastBatteryStatus - 1] = '\0';
}

// ---- problems ------------------------------------------------------------------------------------

void Library::Raise(bool isError, std::string text)
{
    // The caller must hold m_Lock; RaiseError and RaiseWarning take it first. m_Problems keeps the
    // history, while m_Error and m_Warning hold just the latest text. The text is moved last
    // because these lines still read it.
    m_Problems.push_back({isError, text});
    Log(std::string(isError ? "error: " : "warning: ") + text);
    if (isError)
    {
        m_Error = std::move(text);
        m_ErrorPending.store(true, std::memory_order_release);
    }
    else
    {
        m_Warning = std::move(text);
        m_WarningPending.store(true, std::memory_order_release);
    }
}

void Library::RaiseError(std::string text)
{
    std::lock_guard lock(m_Lock);
    Raise(true, std::move(text));
}

void Library::RaiseWarning(std::string text)
{
    std::lock_guard lock(m_Lock);
    Raise(false, std::move(text));
}

void Library::ReadProblem(bool isError, std::uint8_t* buffer, std::int64_t size)
{
    std::lock_guard lock(m_Lock);
    std::string& text = isError ? m_Error : m_Warning;
    (isError ? m_ErrorPending : m_WarningPending).store(false, std::memory_order_release);
    // The flag is already down here, so a call with a null buffer or no room dismisses the problem
    // unread.
    if (buffer == nullptr || size <= 0)
        return;
    const std::size_t capacity = static_cast<std::size_t>(size);
    // One byte is kept for the NUL. A text of 9 bytes in a buffer of 8 is cut to 7; "bad" in 512
    // bytes leaves 508 after the NUL for m_Fill.
    const std::size_t length = std::min(text.size(), capacity - 1);
    std::memcpy(buffer, text.data(), length);
    buffer[length] = 0;
    if (length + 1 < capacity)
        std::memset(buffer + length + 1, m_Fill, capacity - length - 1);
}

void Library::ReadError(std::uint8_t* buffer, std::int64_t size)
{
    ReadProblem(true, buffer, size);
}

void Library::ReadWarning(std::uint8_t* buffer, std::int64_t size)
{
    ReadProblem(false, buffer, size);
}

void Library::Log(const std::string& line)
{
    if (m_Log.size() >= kLogLinesKept)
        m_Log.erase(m_Log.begin());
    m_Log.push_back(line);
    // The environment is read once, at the first logged line; later changes have no effect.
    static const bool s_ToStandardError = std::getenv("VTGANALYTICS_LOG") != nullptr;
    if (s_ToStandardError && m_Settings.Verbose)
        std::fprintf(stderr, "vtganalytics: %s\n", line.c_str());
}

// ---- the worker ----------------------------------------------------------------------------------

double Library::Now() const
{
    return m_ManualClock ? m_ManualTime : SteadySeconds();
}

std::string Library::PostAddress() const
{
    return m_CollectorOverride.empty() ? m_Settings.HostName : m_CollectorOverride;
}

// The worker thread. A pass copies what it needs under m_Lock, writes and posts without it, then
// reports itself done and sleeps until woken or until the next deadline.
void Library::WorkerMain()
{
    std::unique_lock lock(m_Lock);
    while (true)
    {
        // Read before the work, so a wake-up arriving during it leaves the numbers different and
        // causes another pass instead of being lost.
        const std::uint64_t generation = m_WakeGeneration;
        const bool stop = m_Stop;
        const bool flush = std::exchange(m_FlushRequested, false);
        const double now = Now();
        const std::string address = PostAddress();
        // A stopping worker still writes what is pending but starts no more posts.
        const bool http = IsHttp(address) && !stop;
        // A flush skips the deadline but not the pause, and its request is used up either way.
        const bool postDue = http && !m_Paused && (flush || now >= m_NextPost);
        const bool beatDue = http && !m_Paused && now >= m_NextHeartbeat;
        const InitSettings settings = m_Settings;
        lock.unlock();
        {
            std::lock_guard write(m_WriteLock);
            std::vector<std::shared_ptr<const EventData>> pending;
            {
                std::lock_guard relock(m_Lock);
                pending.swap(m_Pending);
            }
            WritePending(std::move(pending));
        }
        if (postDue)
            PostQueue(settings, address);
        if (beatDue)
            PostHeartbeat(settings, address);
        lock.lock();
        // With a period of 10, a deadline of 10 and now at 35, one post is made and the deadline
        // moves to 40: missed periods are not made up. A flush ahead of time leaves the deadline
        // where it was.
        if (postDue)
            while (m_NextPost <= now)
                m_NextPost += m_Settings.PostPeriod;
        if (beatDue)
            while (m_NextHeartbeat <= now)
                m_NextHeartbeat += m_Settings.HeartBeatPeriod;
        m_DoneGeneration = generation;
        m_Idle.notify_all();
        if (stop)
            return;
        if (m_WakeGeneration != generation || !m_Pending.empty() || m_FlushRequested || m_Stop)
            continue;
        // With a manual clock, a pause or a host that is not http, passing time brings nothing
        // due, so the worker sleeps until woken.
        const bool timed = !m_ManualClock && IsHttp(PostAddress()) && !m_Paused;
        if (timed)
        {
            const double wait = std::max(0.0, std::min(m_NextPost, m_NextHeartbeat) - Now());
            m_Wake.wait_for(lock, std::chrono::duration<double>(wait),
                            [&] { return m_WakeGeneration != generation; });
        }
        else
        {
            m_Wake.wait(lock, [&] { return m_WakeGeneration != generation; });
        }
    }
}

// Stores the events in one Append call. The caller holds m_WriteLock but not m_Lock, which is
// taken here on failure.
void Library::WritePending(std::vector<std::shared_ptr<const EventData>> pending)
{
    if (pending.empty())
        return;
    std::vector<std::string> bodies;
    bodies.reserve(pending.size());
    for (const auto& event : pending)
    {
        nlohmann::json body = WireEvent(*event);
        body["userId"] = event->UserId;
        body["recordedAt"] = event->RecordedAt;
        bodies.push_back(body.dump());
    }
    std::string error;
    if (m_Store.Append(bodies, error))
        return;
    // Kept for the next write: nothing recorded is dropped because the store failed once.
    std::lock_guard lock(m_Lock);
    Raise(true, "storing " + std::to_string(bodies.size()) + " events failed: " + error +
                    "; they are kept and stored again later");
    // Put back at the front, ahead of events recorded during the write, so the recording order
    // holds.
    m_Pending.insert(m_Pending.begin(), pending.begin(), pending.end());
}

std::vector<std::string> Library::Headers(const InitSettings& settings) const
{
    std::vector<std::string> headers;
    if (settings.ApiKey && !settings.ApiKey->empty())
        headers.push_back("X-Corvid-Api-Key: " + *settings.ApiKey);
    return headers;
}

// Sends unsent rows batch by batch until a post fails, the queue runs out or m_Abort is set.
void Library::PostQueue(const InitSettings& settings, const std::string& address)
{
    nlohmann::json batch = {{"appId", settings.AppId ? nlohmann::json(*settings.AppId) : nlohmann::json()},
                            {"gameVersion", settings.GameVersion},
                            {"schemaVersion", settings.SchemaVersion},
                            {"devStream", settings.DevStream}};
    const std::string head = batch.dump();
    while (!m_Abort.load(std::memory_order_relaxed))
    {
        std::string error;
        const auto rows = m_Store.Unsent(settings.PostBatchSize, error);
        if (rows.empty())
            return;
        // The rows are JSON texts already, so the body is pasted together instead of parsed and
        // dumped again; rows a and b give {"batch":{...},"events":[a,b]}.
        std::string body = "{\"batch\":" + head + ",\"events\":[";
        std::vector<std::int64_t> ids;
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            body += (i == 0 ? "" : ",") + rows[i].second;
            ids.push_back(rows[i].first);
        }
        body += "]}";
        const HttpResult result = PostJson(Join(address, "/v1/events"), body, Headers(settings),
                                           settings.Compress, m_PostTimeout, m_Abort);
        std::int64_t acknowledged = 0;
        if (result.Ok)
        {
            if (!m_Store.MarkSent(ids, error))
            {
                std::lock_guard lock(m_Lock);
                Raise(true,
                      "marking " + std::to_string(ids.size()) + " posted events as sent failed: " + error);
            }
            acknowledged = static_cast<std::int64_t>(ids.size());
        }
        NotePost({"events", static_cast<std::int64_t>(ids.size()), result.Status, result.Ok, result.Error},
                 acknowledged, address);
        // A batch below full size was the last: with a size of 10, 23 rows go as 10, 10 and 3. For
        // 20 rows a third query finds none and ends the loop.
        if (!result.Ok || rows.size() < settings.PostBatchSize)
            return;
    }
}

// Needs nothing from the event queue and is not retried on failure; the next heartbeat follows at
// its own deadline.
void Library::PostHeartbeat(const InitSettings& settings, const std::string& address)
{
    std::string userId;
    {
        std::lock_guard lock(m_Lock);
        userId = m_UserId;
    }
    const nlohmann::json body = {
        {"appId", settings.AppId ? nlohmann::json(*settings.AppId) : nlohmann::json()},
        {"userId", userId},
        {"gameVersion", settings.GameVersion},
        {"sentAt", WallSeconds()}};
    const HttpResult result = PostJson(Join(address, "/v1/heartbeat"), body.dump(), Headers(settings),
                                       settings.Compress, m_PostTimeout, m_Abort);
    NotePost({"heartbeat", 0, result.Status, result.Ok, result.Error}, 0, address);
}

// Notes the outcome and reports the start and end of an outage. A post cut short by m_Abort raises
// no warning, as that is a shutdown and not a failing collector.
void Library::NotePost(Post post, std::int64_t acknowledged, const std::string& address)
{
    std::lock_guard lock(m_Lock);
    m_PostedCount += acknowledged;
    if (post.Ok)
    {
        if (m_PostFailing)
            Log("posting to " + address + " works again");
        m_PostFailing = false;
    }
    else if (!m_PostFailing && !m_Abort.load(std::memory_order_relaxed))
    {
        // One warning per outage, not one per period.
        m_PostFailing = true;
        Raise(false, "posting to " + address + " failed (" + post.Error +
                         "); the queued events are kept and " + "posted again every " +
                         std::to_string(static_cast<long long>(m_Settings.PostPeriod)) + " s");
    }
    m_Posts.push_back(std::move(post));
}

// ---- test control --------------------------------------------------------------------------------

void Library::SetDataFolder(const char* path)
{
    std::lock_guard lock(m_Lock);
    m_DataFolderSet = path != nullptr;
    m_DataFolder = TextOf(path);
}

void Library::SetBufferFill(std::int32_t fill)
{
    std::lock_guard lock(m_Lock);
    m_Fill = static_cast<std::uint8_t>(fill);
}

void Library::SetCollector(const char* address)
{
    {
        std::lock_guard lock(m_Lock);
        m_CollectorOverride = TextOf(address);
        // The new address starts with no outage noted, so its first failure is reported even if
        // the old one was failing.
        m_PostFailing = false;
        ++m_WakeGeneration;
    }
    m_Wake.notify_all();
}

void Library::SetPostTimeout(double seconds)
{
    std::lock_guard lock(m_Lock);
    m_PostTimeout = seconds > 0.0 ? seconds : 10.0;
}

void Library::SetManualClock(bool manual)
{
    {
        std::lock_guard lock(m_Lock);
        if (manual == m_ManualClock)
            return;
        // The schedule keeps its distance from now on the new clock.
        const double before = Now();
        // Going from steady 100 to manual 0 with a post due at 104 gives a shift of -100 and a
        // deadline of 4, still 4 seconds away.
        m_ManualClock = manual;
        const double shift = Now() - before;
        m_NextPost += shift;
        m_NextHeartbeat += shift;
        ++m_WakeGeneration;
    }
    m_Wake.notify_all();
}

// Moves the manual time and waits for the pass that handles it. Zero or less leaves the time alone
// but still asks for a pass; without a session it does not wait.
void Library::AdvanceClock(double seconds)
{
    std::unique_lock lock(m_Lock);
    if (seconds > 0.0)
        m_ManualTime += seconds;
    const std::uint64_t generation = ++m_WakeGeneration;
    m_Wake.notify_all();
    if (m_Started)
        m_Idle.wait(lock, [&] { return m_DoneGeneration >= generation || !m_Started; });
}

std::string Library::Records()
{
    std::lock_guard lock(m_Lock);
    nlohmann::json records;
    const InitSettings& s = m_Settings;
    records["init"] = {{"count", m_InitCount},
                       {"appId", s.AppId ? nlohmann::json(*s.AppId) : nlohmann::json()},
                       {"apiKeyGiven", s.ApiKey.has_value() && !s.ApiKey->empty()},
                       {"hostName", s.HostName},
                       {"gameVersion", s.GameVersion},
                       {"schemaVersion", s.SchemaVersion},
                       {"postPeriod", s.PostPeriod},
                       {"heartBeatPeriod", s.HeartBeatPeriod},
                       {"postBatchSize", s.PostBatchSize},
                       {"verbose", s.Verbose},
                       {"compress", s.Compress},
                       {"devStream", s.DevStream}};
    records["calls"] = {
        {"term", m_TermCount}, {"pause", m_PauseCount}, {"resume", m_ResumeCount}, {"flush", m_FlushCount}};
    records["userId"] = m_UserId;
    nlohmann::json userIds = nlohmann::json::array();
    for (const auto& [system, information] : m_UserIds)
        userIds.push_back({{"idSystem", system}, {"information", information}});
    records["userIds"] = std::move(userIds);
    nlohmann::json events = nlohmann::json::array();
    for (const auto& event : m_Events)
    {
        nlohmann::json entry = WireEvent(*event);
        entry["recorded"] = event->Recorded;
        entry["order"] = event->Order;
        events.push_back(std::move(entry));
    }
    records["events"] = std::move(events);
    records["frameStatistics"] = {{"count", m_FrameCount},
                                  {"last",
                                   {{"dt", m_LastDt},
                                    {"memory", m_LastMemory},
                                    {"batteryLevel", m_LastBattery},
                                    {"batteryStatus", std::string(m_LastBatteryStatus)}}}};
    const Store::Counts counts = m_Store.GetCounts();
    records["queue"] = {{"stored", counts.Stored}, {"sent", counts.Sent}, {"pending", m_Pending.size()}};
    nlohmann::json posts = nlohmann::json::array();
    for (const Post& post : m_Posts)
        posts.push_back({{"kind", post.Kind},
                         {"events", post.Events},
                         {"status", post.Status},
                         {"ok", post.Ok},
                         {"error", post.Error}});
    records["posts"] = std::move(posts);
    nlohmann::json problems = nlohmann::json::array();
    for (const Problem& problem : m_Problems)
        problems.push_back({{"level", problem.IsError ? "error" : "warning"}, {"text", problem.Text}});
    records["problems"] = std::move(problems);
    records["log"] = m_Log;
    // By default dump throws on text that is not valid UTF-8; replace puts a substitute character
    // there instead.
    return records.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::int64_t Library::RecordedCount()
{
    std::lock_guard lock(m_Lock);
    return m_RecordedCount;
}

std::int64_t Library::PostedCount()
{
    std::lock_guard lock(m_Lock);
    return m_PostedCount;
}

std::string Library::RecordedNames()
{
    std::lock_guard lock(m_Lock);
    std::string names;
    for (const std::string& name : m_NamesInOrder)
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

// Term comes first: the worker must be gone before the state it uses is cleared.
void Library::Shutdown()
{
    Term(false);
    std::lock_guard lock(m_Lock);
    const std::string folder = m_DataFolder;
    const bool folderSet = m_DataFolderSet;
    m_InitCount = 0;
    m_Settings = InitSettings{};
    m_CollectorOverride.clear();
    m_PostTimeout = 10.0;
    m_ManualClock = false;
    m_ManualTime = 0.0;
    m_Fill = 0;
    // Numbering goes on instead of restarting, so a handle from before cannot name a new event:
    // with m_NextHandle at 8, an old 5 lies below m_FirstHandle and is unknown.
    m_FirstHandle = m_NextHandle;
    m_Events.clear();
    m_Pending.clear();
    m_RecordedCount = 0;
    m_NamesInOrder.clear();
    m_UserId.clear();
    m_UserIds.clear();
    m_FrameCount = 0;
    m_LastDt = 0.0;
    m_LastMemory = 0;
    m_LastBattery = 0;
    m_LastBatteryStatus[0] = '\0';
    m_TermCount = m_PauseCount = m_ResumeCount = m_FlushCount = 0;
    m_ErrorPending.store(false);
    m_WarningPending.store(false);
    m_Error.clear();
    m_Warning.clear();
    m_Problems.clear();
    m_Log.clear();
    m_Paused = false;
    m_FlushRequested = false;
    m_Posts.clear();
    m_PostedCount = 0;
    m_PostFailing = false;
    m_DataFolder = folder;
    m_DataFolderSet = folderSet;
}
} // namespace CorvidLib
