#pragma once

// Vantor::LocalNotifications::LocalNotificationManager: the common library's local notifications.
// Here: the start-up at the end of the boot flow, which reads tuning "local_notifications" and
// prepares the notification channel; scheduling per notification arrives with the platform
// services subsystem.

#include <functional>
#include <string>
#include <string_view>

namespace Vantor::LocalNotifications
{
class LocalNotificationManager
{
public:
    using Localiser = std::function<std::string(const std::string& id)>;

    // The channel every notification of the game posts on.
    static constexpr const char* CHANNEL_ID = "default";

    LocalNotificationManager() = delete;

    // Keeps the localiser and the listener class's name and creates the channel, named by
    // tuning "local_notifications" -> "ChannelName" (localised; "Notifications" when missing).
    static void Initialize(Localiser localiser, std::string_view listenersClass);
    static bool IsInitialized() { return s_Initialized; }
    static const std::string& ListenersClass() { return s_ListenersClass; }
    // Whether the game may show its notification permission prompt for this notification id now. The
    // prompt schedule (first wait, re-prompt wait, declined marks) arrives with the platform services;
    // until then the game never prompts.
    static bool ShouldDisplayPrompt(std::string_view notificationID);

private:
    static inline bool s_Initialized = false;
    static inline Localiser s_Localiser;
    static inline std::string s_ListenersClass;
};
} // namespace Vantor::LocalNotifications
