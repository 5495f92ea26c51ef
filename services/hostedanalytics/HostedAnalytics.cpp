#include "Services/HostedAnalytics.h"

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
    }

    std::mutex Lock;
    HostedAnalytics::DependencyStatus Answer = HostedAnalytics::DependencyStatus::Available;
    HostedAnalytics::Delivery Delivery = HostedAnalytics::Delivery::WorkerThread;
    HostedAnalytics::DependencyCallback Pending;
    std::thread Worker;
    int Checks = 0;
    bool Collection = false;
    std::vector<std::string> Events;
};

State& GetState()
{
    static State s_State;
    return s_State;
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
    std::lock_guard<std::mutex> lock(GetState().Lock);
    GetState().Events.push_back(name);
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
    return GetState().Events;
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
}
} // namespace Services
