/*
 * Keeps notification channels, the permission and the schedule in one in-memory state, with no
 * timer running. Whether a notification has been shown is worked out on demand, by comparing its
 * fire time with the device's local clock. That clock is UTC seconds, from a settable source or
 * the system, plus a zone offset. Moving the clock or the offset therefore changes what counts as
 * shown without touching the schedule.
 */
#include "Services/LocalNotifications.h"

#include <algorithm>
#include <chrono>

namespace Services
{
namespace
{
struct State
{
    // What a permission request will be answered with; Permission stays false until a request has
    // been made.
    bool Answer = true;
    bool Permission = false;
    std::vector<LocalNotifications::Channel> Channels;
    std::vector<LocalNotifications::Notification> Scheduled;
    // While empty, the system clock is used.
    LocalNotifications::Clock Clock;
    std::int64_t ZoneOffset = 0;
};

State& GetState()
{
    static State s_State;
    return s_State;
}
} // namespace

void LocalNotifications::CreateChannel(const std::string& id, const std::string& name)
{
    CreateChannel(id, name, "", 4, false, false);
}

void LocalNotifications::CreateChannel(const std::string& id, const std::string& name,
                                       const std::string& description, int importance, bool lights,
                                       bool vibration)
{
    std::vector<Channel>& channels = GetState().Channels;
    const Channel channel{id, name, description, importance, lights, vibration};
    // Ids stay unique: a known id is overwritten in place and keeps its position, a new one goes
    // to the end.
    auto found = std::find_if(channels.begin(), channels.end(), [&](const Channel& c) { return c.Id == id; });
    if (found != channels.end())
        *found = channel;
    else
        channels.push_back(channel);
}

void LocalNotifications::RequestPermission(const std::function<void(bool granted)>& callback)
{
    // Each request overwrites the permission, so a scripted refusal also takes back an earlier
    // grant.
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
    // Removing the old entry first keeps at most one notification per id; a rescheduled one moves
    // to the end.
    Cancel(notification.Id);
    GetState().Scheduled.push_back(notification);
}

void LocalNotifications::ScheduleIn(Notification notification, std::int64_t delaySeconds, bool repeating)
{
    // Fire times are in local seconds, as Shown compares them: UTC 1000, offset 3600 and delay 60
    // give 4660. A repeating one gets 60 as its interval, a single one 0.
    notification.FireTime = static_cast<double>(DeviceLocalSeconds() + delaySeconds);
    notification.RepeatInterval = repeating ? delaySeconds : 0;
    Schedule(notification);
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
    // The shown ones are the scheduled ones whose time has come: both go.
    GetState().Scheduled.clear();
}

std::int64_t LocalNotifications::DeviceUtcSeconds()
{
    if (GetState().Clock)
        return GetState().Clock();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t LocalNotifications::DeviceLocalSeconds()
{
    return DeviceUtcSeconds() + GetState().ZoneOffset;
}

std::vector<LocalNotifications::Channel> LocalNotifications::Channels()
{
    return GetState().Channels;
}

std::vector<LocalNotifications::Notification> LocalNotifications::Scheduled()
{
    return GetState().Scheduled;
}

// Due notifications are copied, not taken out, so they stay in Scheduled until cancelled. A fire
// time equal to now counts as shown.
std::vector<LocalNotifications::Notification> LocalNotifications::Shown()
{
    const double now = static_cast<double>(DeviceLocalSeconds());
    std::vector<Notification> shown;
    for (const Notification& n : GetState().Scheduled)
        if (n.FireTime <= now)
            shown.push_back(n);
    return shown;
}

void LocalNotifications::SetDeviceClock(Clock utcSeconds)
{
    GetState().Clock = std::move(utcSeconds);
}

void LocalNotifications::SetZoneOffset(std::int64_t seconds)
{
    GetState().ZoneOffset = seconds;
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
