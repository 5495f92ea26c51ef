#pragma once

// Services::LocalNotifications: stand-in of the platform's local notifications: channels, the
// permission to post, scheduling by id (a new schedule of an id replaces the old one) and cancelling.
// Nothing is shown; the schedule is kept for tests. The permission's answer is scripted (granted by
// default). Main thread only.
//
//   Services::LocalNotifications::CreateChannel("default", "Notifications");
//   Services::LocalNotifications::Schedule({1, "default", "Title", "Body", fireAtUtcSeconds});

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Services
{
class LocalNotifications
{
public:
    struct Notification
    {
        std::int32_t Id = 0;
        std::string Channel;
        std::string Title;
        std::string Body;
        // Seconds since 1970 (UTC).
        double FireTime = 0.0;
    };
    struct Channel
    {
        std::string Id;
        std::string Name;
    };

    LocalNotifications() = delete;

    static void CreateChannel(const std::string& id, const std::string& name);
    static void RequestPermission(const std::function<void(bool granted)>& callback);
    static bool HasPermission();
    static void Schedule(const Notification& notification);
    static void Cancel(std::int32_t id);
    static void CancelAll();

    static std::vector<Channel> Channels();
    static std::vector<Notification> Scheduled();
    static void ScriptPermission(bool granted);
    static void Reset();
};
} // namespace Services
