#pragma once

// Vantor::LocalNotifications::LocalNotificationManager: the common library's local notifications:
// the start-up at the end of the boot flow (tuning "local_notifications", the notification channel),
// the player's switches (the master switch "NotificationsEnabled" and one stored preference per
// notification id, named by the id), the answers to the game's own permission prompt and when that
// prompt may be shown again. Scheduling per notification arrives with the platform services.
//
//   if (LocalNotificationManager::ShouldDisplayPrompt("NotificationOfflineEarnings")) ...
//   LocalNotificationManager::SetIsNotificationEnabled(id, on);   // on also turns the master switch on
//   StartCoroutine(LocalNotificationManager::RequestAuthorization([](bool granted) { ... }));
//
// "NotificationsLastPrompt" keeps the time of the last prompt answer as a whole tick count (100 ns
// units since 0001-01-01) in text, so that no precision is lost. Main thread only.

#include "Engine/Coroutine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Vantor::LocalNotifications
{
class LocalNotificationManager
{
public:
    using Localiser = std::function<std::string(const std::string& id)>;
    // Seconds since 1970-01-01 UTC on the device.
    using DeviceClock = std::function<std::int64_t()>;

    // The channel every notification of the game posts on.
    static constexpr const char* CHANNEL_ID = "default";
    static constexpr const char* NOTIFICATIONS_ENABLED = "NotificationsEnabled";
    static constexpr const char* LAST_PROMPT = "NotificationsLastPrompt";
    static constexpr const char* PROMPT_SUFFIX = "Prompt";
    // Ticks (100 ns) from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t TICKS_AT_1970 = 621'355'968'000'000'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    LocalNotificationManager() = delete;

    // Keeps the localiser and the listener class's name, creates the channel, named by tuning
    // "local_notifications" -> "ChannelName" (localised; "Notifications" when missing), and sets the
    // switches a first start has not stored yet from "Settings" -> "enabledByDefaultAndroid" and each
    // active notification's "enabledByDefault".
    static void Initialize(Localiser localiser, std::string_view listenersClass);
    static bool IsInitialized() { return s_Initialized; }
    static const std::string& ListenersClass() { return s_ListenersClass; }

    // The master switch: stored "NotificationsEnabled" is 1 (absent reads as off).
    static bool NotificationsEnabled();
    static void NotificationsEnabled(bool enabled);
    // The master switch and the id's own preference (absent reads as on).
    static bool GetIsNotificationEnabled(const std::string& notificationID);
    // Stores the id's preference; turning one on turns the master switch on, turning one off never
    // turns it off.
    static void SetIsNotificationEnabled(const std::string& notificationID, bool enabled);

    // Whether the game may show its permission prompt for this notification id now: never for an id
    // tuning does not list (logged), nor while it is already on; a player who never answered once the team is
    // "Settings"."firstPromptWaitTime" seconds old; a prompt never declined at once; after every active
    // prompt was declined, once "rePromptWaitTime" seconds have passed since the last answer (which clears
    // the declined marks).
    static bool ShouldDisplayPrompt(std::string_view notificationID);
    // The player's answers to the prompt for that id.
    static void OnAcceptNotificationPrompt(const std::string& notificationID);
    static void OnDeclineNotificationPrompt(const std::string& notificationID);
    // Asks the platform for permission, then calls back (when given) with whether it was granted.
    static Engine::Coroutine RequestAuthorization(std::function<void(bool granted)> completion);
    // Cancels everything scheduled.
    static void ClearNotifications();

    // The device clock (the system's by default); null restores the system's.
    static void SetDeviceClock(DeviceClock clock);
    static std::int64_t NowTicks();

private:
    static void StoreLastPrompt();

    static inline bool s_Initialized = false;
    static inline Localiser s_Localiser;
    static inline std::string s_ListenersClass;
    static inline DeviceClock s_DeviceClock;
};
} // namespace Vantor::LocalNotifications
