/*
 * Passes channel, scheduling, cancelling, permission and clock calls straight to the platform's
 * notification service, keeping no state of its own. A channel should be created before a
 * notification names it, since Android does not show one whose channel is missing.
 */
#include "platform/LocalNotification.h"

#include "Services/LocalNotifications.h"

namespace Vantor::LocalNotifications
{
void LocalNotification::CreateChannel(const std::string& id, const std::string& name,
                                      const std::string& description, int importance, bool lights,
                                      bool vibration)
{
    Services::LocalNotifications::CreateChannel(id, name, description, importance, lights, vibration);
}

std::int32_t LocalNotification::ScheduleNotification(std::int32_t id, const std::string& channelId,
                                                     std::chrono::seconds delay, bool isRepeating,
                                                     const std::string& title, const std::string& message,
                                                     Engine::Color32 colour, const std::string& smallIcon,
                                                     const std::string& largeIcon, std::int32_t badgeNumber)
{
    Services::LocalNotifications::Notification notification;
    notification.Id = id;
    notification.Channel = channelId;
    notification.Title = title;
    notification.Body = message;
    notification.Colour = {colour.r, colour.g, colour.b, colour.a};
    notification.SmallIcon = smallIcon;
    notification.LargeIcon = largeIcon;
    notification.BadgeNumber = badgeNumber;
    // The delay goes over as a plain count of seconds, so std::chrono::seconds(3600) becomes 3600.
    Services::LocalNotifications::ScheduleIn(std::move(notification), delay.count(), isRepeating);
    // This is the caller's own id, not a sign that the service accepted the notification.
    return id;
}

void LocalNotification::ClearNotifications()
{
    Services::LocalNotifications::CancelAll();
}

Engine::Coroutine LocalNotification::RequestAuthorization(std::function<void(bool granted)> completion)
{
    // Starting from false means completion hears a refusal unless the service has reported a
    // grant.
    bool granted = false;
    Services::LocalNotifications::RequestPermission([&](bool permission) { granted = permission; });
    // An empty std::function would throw when called, so a caller without interest in the answer
    // may pass none.
    if (completion)
        completion(granted);
    co_return;
}

std::int64_t LocalNotification::DeviceUtcSeconds()
{
    return Services::LocalNotifications::DeviceUtcSeconds();
}

// Counts local wall-clock time, so its distance from DeviceUtcSeconds is the device's offset from
// UTC; the two values must not be mixed in one calculation.
std::int64_t LocalNotification::DeviceLocalSeconds()
{
    return Services::LocalNotifications::DeviceLocalSeconds();
}
} // namespace Vantor::LocalNotifications
