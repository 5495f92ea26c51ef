#pragma once

// Services::HostedAnalytics: stand-in of the hosted analytics SDK: an asynchronous check (and fix)
// of its platform dependencies, the default application object, the collection switch and named
// events. Nothing leaves the process; events are recorded for tests.
//
//   Services::HostedAnalytics::CheckAndFixDependenciesAsync([](Services::HostedAnalytics::DependencyStatus s)
//   {
//       // may run on a worker thread
//   });
//   Services::HostedAnalytics::LogEvent("level_up");
//
// The check's answer is scripted (Available by default). As on the phone it completes on a worker
// thread; tests that want it on their own thread script Delivery::Manual and call
// CompletePendingCheck, or wait for the worker with WaitForWorker. Everything else is safe from any
// thread.

#include <functional>
#include <string>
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

    // Test scripting and records.
    static void ScriptDependencyCheck(DependencyStatus answer, Delivery delivery);
    // Runs a check waiting for manual delivery on the calling thread; false when none waits.
    static bool CompletePendingCheck();
    // Joins the worker of the last check, so that its callback has returned.
    static void WaitForWorker();
    static int CheckCount();
    static bool CollectionEnabled();
    static std::vector<std::string> LoggedEvents();
    // Waits for the worker, then forgets the script, the records and any pending check.
    static void Reset();
};
} // namespace Services
