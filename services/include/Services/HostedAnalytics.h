#pragma once

// Services::HostedAnalytics: stand-in of the hosted analytics SDK: an asynchronous check (and fix)
// of its platform dependencies, the default application object, the collection switch, the user id,
// the session timeout, user properties and events with ordered parameters, each a text, a 64-bit
// integer or a double. Nothing leaves the process: everything is recorded in order for tests and,
// once a data folder is named, also appended to "<data folder>/analytics/hosted_events.jsonl", one
// JSON object a line ({"op": "event", "name", "parameters": [{"name", "type": "string"|"int"|"double",
// "value"}]}, {"op": "user_id", "value"}, {"op": "session_timeout_ms", "value"},
// {"op": "user_property", "name", "value"}).
//
//   Services::HostedAnalytics::CheckAndFixDependenciesAsync([](Services::HostedAnalytics::DependencyStatus s)
//   {
//       // may run on a worker thread
//   });
//   Services::HostedAnalytics::LogEvent("level_up");
//   Services::HostedAnalytics::LogEvent("station_upgraded", {{"station", std::string("bar")},
//                                                            {"level", std::int64_t{4}},
//                                                            {"multiplier", 1.5}});
//
// The check's answer is scripted (Available by default). As on the phone it completes on a worker
// thread; tests that want it on their own thread script Delivery::Manual and call
// CompletePendingCheck, or wait for the worker with WaitForWorker. Everything else is safe from any
// thread.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Services
{
class HostedAnalytics
{
public:
    enum class DependencyStatus
    {
        Available,
        UnavailableDisabled,
        UnavailableInvalid,
        UnavailableMissing,
        UnavailablePermission,
        UnavailableUpdating,
        UnavailableUpdaterequired,
        UnavailableOther,
    };
    enum class Delivery
    {
        WorkerThread,
        Manual,
    };
    using DependencyCallback = std::function<void(DependencyStatus)>;

    // The SDK's application object.
    struct App
    {
        std::string Name;
    };

    // One parameter of an event.
    struct Parameter
    {
        std::string Name;
        std::variant<std::string, std::int64_t, double> Value;

        friend bool operator==(const Parameter&, const Parameter&) = default;
    };
    // One logged event as recorded.
    struct LoggedEvent
    {
        std::string Name;
        std::vector<Parameter> Parameters;

        friend bool operator==(const LoggedEvent&, const LoggedEvent&) = default;
    };

    // The SDK's standard tutorial events.
    static constexpr const char* EventTutorialBegin = "tutorial_begin";
    static constexpr const char* EventTutorialComplete = "tutorial_complete";

    HostedAnalytics() = delete;

    static const char* DependencyStatusName(DependencyStatus status);

    static void CheckAndFixDependenciesAsync(DependencyCallback callback);
    // The default application; valid for the life of the process.
    static App* DefaultInstance();
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameterName,
                         const std::string& parameterValue);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void SetUserId(const std::string& userId);
    static void SetSessionTimeoutDuration(std::int64_t milliseconds);
    static void SetUserProperty(const std::string& name, const std::string& value);

    // Where the record file goes ("<folder>/analytics/hosted_events.jsonl", made when missing); empty
    // stops writing it. A file that cannot be written is said once on standard error; the records in
    // memory go on.
    static void SetDataFolder(const std::string& folder);

    // Test scripting and records.
    static void ScriptDependencyCheck(DependencyStatus answer, Delivery delivery);
    // Runs a check waiting for manual delivery on the calling thread; false when none waits.
    static bool CompletePendingCheck();
    // Joins the worker of the last check, so that its callback has returned.
    static void WaitForWorker();
    static int CheckCount();
    static bool CollectionEnabled();
    // The names of the logged events, in order.
    static std::vector<std::string> LoggedEvents();
    // The logged events with their parameters, in order.
    static std::vector<LoggedEvent> Events();
    static std::int64_t EventCount();
    static std::string UserId();
    // 0 until set.
    static std::int64_t SessionTimeoutMs();
    // In the order set; a property set again keeps its place and takes the new value.
    static std::vector<std::pair<std::string, std::string>> UserProperties();
    // Waits for the worker, then forgets the script, the records, the data folder and any pending
    // check.
    static void Reset();
};
} // namespace Services
