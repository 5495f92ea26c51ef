#include "Services/HostedAnalytics.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

namespace Services
{
namespace
{
struct State
{
    // A worker still running at process exit is joined, never left to terminate the process.
    ~State()
    {
        if (Worker.joinable())
            Worker.join();
        if (File != nullptr)
            std::fclose(File);
    }

    std::mutex Lock;
    HostedAnalytics::DependencyStatus Answer = HostedAnalytics::DependencyStatus::Available;
    HostedAnalytics::Delivery Delivery = HostedAnalytics::Delivery::WorkerThread;
    HostedAnalytics::DependencyCallback Pending;
    std::thread Worker;
    int Checks = 0;
    bool Collection = false;
    std::vector<HostedAnalytics::LoggedEvent> Events;
    std::string UserId;
    std::int64_t SessionTimeoutMs = 0;
    std::vector<std::pair<std::string, std::string>> UserProperties;
    // The record file, open while a data folder is named.
    std::FILE* File = nullptr;
    std::string FilePath;
    bool FileFailed = false;
};

State& GetState()
{
    static State s_State;
    return s_State;
}

void AppendEscaped(std::string& out, const std::string& text)
{
    out.push_back('"');
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                out += escape;
            }
            else
            {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

void AppendValue(std::string& out, const HostedAnalytics::Parameter& parameter)
{
    if (const auto* text = std::get_if<std::string>(&parameter.Value))
    {
        out += "\"type\": \"string\", \"value\": ";
        AppendEscaped(out, *text);
    }
    else if (const auto* integer = std::get_if<std::int64_t>(&parameter.Value))
    {
        char number[32];
        std::snprintf(number, sizeof number, "%" PRId64, *integer);
        out += "\"type\": \"int\", \"value\": ";
        out += number;
    }
    else
    {
        const double value = std::get<double>(parameter.Value);
        char number[40];
        // JSON has no infinities or NaN: those are written as null.
        if (value != value || value - value != 0.0)
            std::snprintf(number, sizeof number, "null");
        else
            std::snprintf(number, sizeof number, "%.17g", value);
        out += "\"type\": \"double\", \"value\": ";
        out += number;
    }
}

// Appends one line to the record file; the caller holds the lock.
void WriteLine(State& state, const std::string& line)
{
    if (state.File == nullptr)
        return;
    if (std::fputs(line.c_str(), state.File) < 0 || std::fputc('\n', state.File) == EOF ||
        std::fflush(state.File) != 0)
    {
        if (!state.FileFailed)
            std::fprintf(stderr, "hosted analytics: cannot write %s; events are kept in memory only\n",
                         state.FilePath.c_str());
        state.FileFailed = true;
    }
}

void CloseFile(State& state)
{
    if (state.File != nullptr)
        std::fclose(state.File);
    state.File = nullptr;
    state.FilePath.clear();
    state.FileFailed = false;
}

void JoinWorker()
{
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(GetState().Lock);
        worker = std::move(GetState().Worker);
    }
    if (worker.joinable())
        worker.join();
}
} // namespace

const char* HostedAnalytics::DependencyStatusName(DependencyStatus status)
{
    switch (status)
    {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

void HostedAnalytics::CheckAndFixDependenciesAsync(DependencyCallback callback)
{
    JoinWorker();
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.Lock);
    ++state.Checks;
    if (state.Delivery == Delivery::Manual)
    {
        state.Pending = std::move(callback);
        return;
    }
    const DependencyStatus answer = state.Answer;
    state.Worker = std::thread(
        [callback = std::move(callback), answer]
        {
            if (callback)
                callback(answer);
        });
}

HostedAnalytics::App* HostedAnalytics::DefaultInstance()
{
    static App s_App{"[DEFAULT]"};
    return &s_App;
}

void HostedAnalytics::SetAnalyticsCollectionEnabled(bool enabled)
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    GetState().Collection = enabled;
}

void HostedAnalytics::LogEvent(const std::string& name)
{
    LogEvent(name, std::vector<Parameter>{});
}

void HostedAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                               const std::string& parameterValue)
{
    LogEvent(name, std::vector<Parameter>{{parameterName, parameterValue}});
}

void HostedAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.Lock);
    state.Events.push_back(LoggedEvent{name, parameters});
    if (state.File == nullptr)
        return;
    std::string line = "{\"op\": \"event\", \"name\": ";
    AppendEscaped(line, name);
    line += ", \"parameters\": [";
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        line += i == 0 ? "{\"name\": " : ", {\"name\": ";
        AppendEscaped(line, parameters[i].Name);
        line += ", ";
        AppendValue(line, parameters[i]);
        line += "}";
    }
    line += "]}";
    WriteLine(state, line);
}

void HostedAnalytics::SetUserId(const std::string& userId)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.Lock);
    state.UserId = userId;
    std::string line = "{\"op\": \"user_id\", \"value\": ";
    AppendEscaped(line, userId);
    WriteLine(state, line + "}");
}

void HostedAnalytics::SetSessionTimeoutDuration(std::int64_t milliseconds)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.Lock);
    state.SessionTimeoutMs = milliseconds;
    WriteLine(state, "{\"op\": \"session_timeout_ms\", \"value\": " + std::to_string(milliseconds) + "}");
}

void HostedAnalytics::SetUserProperty(const std::string& name, const std::string& value)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.Lock);
    bool found = false;
    for (auto& [key, current] : state.UserProperties)
        if (key == name)
        {
            current = value;
            found = true;
        }
    if (!found)
        state.UserProperties.emplace_back(name, value);
    std::string line = "{\"op\": \"user_property\", \"name\": ";
    AppendEscaped(line, name);
    line += ", \"value\": ";
    AppendEscaped(line, value);
    WriteLine(state, line + "}");
}

void HostedAnalytics::SetDataFolder(const std::string& folder)
{
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.Lock);
    CloseFile(state);
    if (folder.empty())
        return;
    const std::filesystem::path directory = std::filesystem::path(folder) / "analytics";
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    state.FilePath = (directory / "hosted_events.jsonl").string();
    state.File = std::fopen(state.FilePath.c_str(), "a");
    if (state.File == nullptr)
    {
        std::fprintf(stderr, "hosted analytics: cannot open %s; events are kept in memory only\n",
                     state.FilePath.c_str());
        state.FileFailed = true;
    }
}

void HostedAnalytics::ScriptDependencyCheck(DependencyStatus answer, Delivery delivery)
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    GetState().Answer = answer;
    GetState().Delivery = delivery;
}

bool HostedAnalytics::CompletePendingCheck()
{
    DependencyCallback callback;
    DependencyStatus answer;
    {
        std::lock_guard<std::mutex> lock(GetState().Lock);
        callback = std::move(GetState().Pending);
        GetState().Pending = nullptr;
        answer = GetState().Answer;
    }
    if (!callback)
        return false;
    callback(answer);
    return true;
}

void HostedAnalytics::WaitForWorker()
{
    JoinWorker();
}

int HostedAnalytics::CheckCount()
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    return GetState().Checks;
}

bool HostedAnalytics::CollectionEnabled()
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    return GetState().Collection;
}

std::vector<std::string> HostedAnalytics::LoggedEvents()
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    std::vector<std::string> names;
    names.reserve(GetState().Events.size());
    for (const LoggedEvent& event : GetState().Events)
        names.push_back(event.Name);
    return names;
}

std::vector<HostedAnalytics::LoggedEvent> HostedAnalytics::Events()
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    return GetState().Events;
}

std::int64_t HostedAnalytics::EventCount()
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    return static_cast<std::int64_t>(GetState().Events.size());
}

std::string HostedAnalytics::UserId()
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    return GetState().UserId;
}

std::int64_t HostedAnalytics::SessionTimeoutMs()
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    return GetState().SessionTimeoutMs;
}

std::vector<std::pair<std::string, std::string>> HostedAnalytics::UserProperties()
{
    std::lock_guard<std::mutex> lock(GetState().Lock);
    return GetState().UserProperties;
}

void HostedAnalytics::Reset()
{
    JoinWorker();
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.Lock);
    state.Answer = DependencyStatus::Available;
    state.Delivery = Delivery::WorkerThread;
    state.Pending = nullptr;
    state.Checks = 0;
    state.Collection = false;
    state.Events.clear();
    state.UserId.clear();
    state.SessionTimeoutMs = 0;
    state.UserProperties.clear();
    CloseFile(state);
}
} // namespace Services
