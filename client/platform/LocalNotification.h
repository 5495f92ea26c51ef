#pragma once

// Vantor::LocalNotifications::LocalNotification: the local notifications library's platform layer, the
// only part that talks to the platform's local notification service: channels, one notification with
// an explicit id (its fire time is the device's local clock now plus the delay; a repeating one repeats
// at the delay), cancelling every scheduled and shown notification of the app, and the permission.
//
//   LocalNotification::CreateChannel("default", "Notifications", "Reminders", 4, true, true);
//   LocalNotification::ScheduleNotification(0, "default", std::chrono::seconds(3600), false, title, text,
//                                           Engine::Color32{255, 0, 0, 255}, "icon_small", "icon_large", 1);
//
// Main thread only.

#include "Engine/Color.h"
#include "Engine/Coroutine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Vantor::LocalNotifications
{
class LocalNotification
{
public:
    LocalNotification() = delete;

    static void CreateChannel(const std::string& id, const std::string& name, const std::string& description,
                              int importance, bool lights, bool vibration);
    // Returns the id.
    static std::int32_t ScheduleNotification(std::int32_t id, const std::string& channelId,
                                             std::chrono::seconds delay, bool isRepeating,
                                             const std::string& title, const std::string& message,
                                             Engine::Color32 colour, const std::string& smallIcon,
                                             const std::string& largeIcon, std::int32_t badgeNumber);
    static void ClearNotifications();
    // Asks the platform, which answers at once, then calls back (when given) with its answer.
    static Engine::Coroutine RequestAuthorization(std::function<void(bool granted)> completion);
    // The device's clock, in seconds since 1970-01-01: UTC, and local time.
    static std::int64_t DeviceUtcSeconds();
    static std::int64_t DeviceLocalSeconds();
};
} // namespace Vantor::LocalNotifications
