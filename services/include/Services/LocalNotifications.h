#pragma once

// Services::LocalNotifications: stand-in of the platform's local notifications: channels (importance
// 2, 3 or 4, lights, vibration), the permission to post, scheduling by id (a new schedule of an id
// replaces the old one; the fire time is the device's local clock plus the delay, a repeating one
// repeats at that delay) and cancelling, where cancelling all removes the scheduled and the shown
// notifications alike. Nothing is shown on a screen: the schedule is kept for tests. The permission's
// answer is scripted (granted by default) and comes at once. Main thread only.
//
//   Services::LocalNotifications::CreateChannel("default", "Notifications", "All of them", 4, true, true);
//   Services::LocalNotifications::ScheduleIn({3, "default", "Title", "Body"}, 3600, false);
//
// Test control: the device's clock (UTC seconds, the system's unless set) and its zone offset, the
// schedule with its fire times, and the notifications whose fire time has passed (Shown).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Services
{
class LocalNotifications
{
public:
    struct Colour32
    {
        std::uint8_t R = 127;
        std::uint8_t G = 127;
        std::uint8_t B = 127;
        std::uint8_t A = 255;
        friend bool operator==(const Colour32&, const Colour32&) = default;
    };
    struct Notification
    {
        std::int32_t Id = 0;
        std::string Channel;
        std::string Title;
        std::string Body;
        // Seconds since 1970 on the device's local clock.
        double FireTime = 0.0;
        // Seconds between two repeats; 0 when it fires once.
        std::int64_t RepeatInterval = 0;
        Colour32 Colour;
        std::string SmallIcon;
        std::string LargeIcon;
        std::int32_t BadgeNumber = 0;
    };
    struct Channel
    {
        std::string Id;
        std::string Name;
        std::string Description;
        // 2 status bar only, 3 with sound, 4 as a panel.
        int Importance = 4;
        bool Lights = false;
        bool Vibration = false;
    };
    // Seconds since 1970-01-01 UTC.
    using Clock = std::function<std::int64_t()>;

    LocalNotifications() = delete;

    // Registers the channel, or replaces the one of that id.
    static void CreateChannel(const std::string& id, const std::string& name);
    static void CreateChannel(const std::string& id, const std::string& name, const std::string& description,
                              int importance, bool lights, bool vibration);
    static void RequestPermission(const std::function<void(bool granted)>& callback);
    static bool HasPermission();
    // Schedules at the notification's own FireTime.
    static void Schedule(const Notification& notification);
    // Schedules `delaySeconds` from the device's local clock now; a repeating one repeats at that delay.
    static void ScheduleIn(Notification notification, std::int64_t delaySeconds, bool repeating);
    static void Cancel(std::int32_t id);
    // Cancels every scheduled and every shown notification of the app.
    static void CancelAll();

    // The device's clock: UTC seconds, and local seconds (UTC plus the zone offset).
    static std::int64_t DeviceUtcSeconds();
    static std::int64_t DeviceLocalSeconds();

    // Test control.
    static std::vector<Channel> Channels();
    // Every scheduled notification, in the order scheduled.
    static std::vector<Notification> Scheduled();
    // The scheduled notifications whose fire time is at or before the device's local clock now.
    static std::vector<Notification> Shown();
    // Null restores the system's clock.
    static void SetDeviceClock(Clock utcSeconds);
    static void SetZoneOffset(std::int64_t seconds);
    static void ScriptPermission(bool granted);
    static void Reset();
};
} // namespace Services
