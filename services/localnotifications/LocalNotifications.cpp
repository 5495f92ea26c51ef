#include "Services/LocalNotifications.h"

#include <algorithm>

namespace Services
{
namespace
{
struct State
{
    bool Answer = true;
    bool Permission = false;
    std::vector<LocalNotifications::Channel> Channels;
    std::vector<LocalNotifications::Notification> Scheduled;
};

State& GetState()
{
    static State s_State;
    return s_State;
}
} // namespace

void LocalNotifications::CreateChannel(const std::string& id, const std::string& name)
{
    std::vector<Channel>& channels = GetState().Channels;
    auto found = std::find_if(channels.begin(), channels.end(), [&](const Channel& c) { return c.Id == id; });
    if (found != channels.end())
        found->Name = name;
    else
        channels.push_back({id, name});
}

void LocalNotifications::RequestPermission(const std::function<void(bool granted)>& callback)
{
    GetState().Permission = GetState().Answer;
    if (callback)
        callback(GetState().Permission);
}

bool LocalNotifications::HasPermission()
{
    return GetState().Permission;
}

void LocalNotifications::Schedule(const Notification& notification)
{
    Cancel(notification.Id);
    GetState().Scheduled.push_back(notification);
}

void LocalNotifications::Cancel(std::int32_t id)
{
    std::vector<Notification>& scheduled = GetState().Scheduled;
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(),
                                   [id](const Notification& n) { return n.Id == id; }),
                    scheduled.end());
}

void LocalNotifications::CancelAll()
{
    GetState().Scheduled.clear();
}

std::vector<LocalNotifications::Channel> LocalNotifications::Channels()
{
    return GetState().Channels;
}

std::vector<LocalNotifications::Notification> LocalNotifications::Scheduled()
{
    return GetState().Scheduled;
}

void LocalNotifications::ScriptPermission(bool granted)
{
    GetState().Answer = granted;
}

void LocalNotifications::Reset()
{
    GetState() = State{};
}
} // namespace Services
