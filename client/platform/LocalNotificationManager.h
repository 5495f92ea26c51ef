#pragma once

// Vantor::LocalNotifications::LocalNotificationManager: the common library's local notifications. Which
// notifications exist, their texts, channels, icons, colours and timing come from tuning
// "local_notifications"; whether the player wants them is stored in preferences (the master switch
// "NotificationsEnabled" and one preference per notification id, named by the id). The set is scheduled
// when the game loses focus and all cancelled when it gains focus again, so reminders only fire while the
// player is away. A notification fires after its "time", or, when the game's listener set has a
// listener for its id, after the delay the listener works out. Every delay is held back to
// "minNotificationTime" and spaced "notificationCooldown" from the ones scheduled before it.
//
//   LocalNotificationManager::Initialize(localiser, LocalNotificationListeners::Listeners());
//   LocalNotificationManager::ScheduleNotification(entry, secondsUntilDue);      // from a listener
//   if (LocalNotificationManager::ShouldDisplayPrompt("NotificationOfflineEarnings")) ...
//   LocalNotificationManager::SetIsNotificationEnabled(id, on);   // on also turns the master switch on
//
// "NotificationsLastPrompt" keeps the time of the last prompt answer as a whole tick count (100 ns
// units since 0001-01-01, device local time) in text, so that no precision is lost. Main thread only.

#include "Engine/Color.h"
#include "Engine/Coroutine.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace QSDK
{
class JSONNode;
}

namespace Vantor::LocalNotifications
{
// A channel's importance.
enum class LocalNotificationPresentationType
{
    StatusBarOnly = 2,
    Sound = 3,
    Panel = 4,
};

class LocalNotificationManager
{
public:
    using Localiser = std::function<std::string(const std::string& id)>;
    // Takes the notification's tuning entry and schedules it when something is due.
    using Listener = std::function<void(const QSDK::JSONNode& notification)>;
    // The game's listeners, each under the notification id it schedules.
    using ListenerSet = std::vector<std::pair<std::string, Listener>>;
    // Seconds since 1970-01-01 UTC on the device.
    using DeviceClock = std::function<std::int64_t()>;

    static constexpr const char* NOTIFICATIONS_ENABLED = "NotificationsEnabled";
    static constexpr const char* LAST_PROMPT = "NotificationsLastPrompt";
    static constexpr const char* PROMPT_SUFFIX = "Prompt";
    // Ticks (100 ns) from 0001-01-01 to 1970-01-01.
    static constexpr std::int64_t TICKS_AT_1970 = 621'355'968'000'000'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

    LocalNotificationManager() = delete;

    // Reads the tuning and the team's "Created", keeps the localiser, sets the switches a first start
    // has not stored yet, registers the "Channels", enters the listeners (the first of an id stays),
    // clears the schedule and follows the application's focus from now on.
    static void Initialize(Localiser localiser, const ListenerSet& listeners);
    static bool IsInitialized() { return s_Initialized; }
    // Back to the state before Initialize (the process ends): focus is no longer followed, scheduling
    // answers -1, and the team's creation time is read again when next needed. The player's switches
    // stay.
    static void Shutdown();

    // The master switch: stored "NotificationsEnabled" is 1 (absent reads as off).
    static bool NotificationsEnabled();
    static void NotificationsEnabled(bool enabled);
    // The master switch and the id's own preference (absent reads as on).
    static bool GetIsNotificationEnabled(const std::string& notificationID);
    // Stores the id's preference; turning one on turns the master switch on, turning one off never
    // turns it off.
    static void SetIsNotificationEnabled(const std::string& notificationID, bool enabled);
    // The master switch and every active notification on.
    static void EnableAllNotifications();

    // Schedules every active, enabled notification (clearing an earlier schedule first); nothing before
    // Initialize or with the master switch off.
    static void ScheduleNotifications();
    // Cancels everything scheduled and shown.
    static void ClearNotifications();
    // Each returns the platform id, or -1 before Initialize. After the entry's "time":
    static int ScheduleNotification(const QSDK::JSONNode& notification);
    // After `delay` seconds plus the entry's "timeOffset":
    static int ScheduleNotification(const QSDK::JSONNode& notification, std::int64_t delay);
    static int ScheduleNotification(const std::string& channelId, std::chrono::seconds delay,
                                    bool isRepeating, const std::string& titleId,
                                    const std::string& messageId, Engine::Color32 colour,
                                    const std::string& smallIcon, const std::string& largeIcon,
                                    std::int32_t badgeNumber);
    // The delays scheduled since the last clear, in order.
    static const std::vector<std::chrono::seconds>& ScheduledDelays() { return s_TimeSpans; }

    // The delay held back to the minimum time, then, unless ignoreCooldown, moved to one cooldown after
    // each earlier delay closer to it than the cooldown (one pass in scheduling order).
    static std::chrono::seconds AdjustTimeSpan(std::chrono::seconds delay, bool ignoreCooldown);
    // "R G B A" (bytes 0-255, single spaces); empty or blank gives mid grey. A malformed text is logged
    // and gives mid grey too.
    static Engine::Color32 DeserializeColor32(std::string_view text);
    // A "presentationType" name, without regard to case; nothing for an unknown name.
    static std::optional<LocalNotificationPresentationType> ParsePresentationType(std::string_view name);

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

    // Overrides the device's UTC clock (the platform's by default; its zone offset still applies); null
    // restores the platform's.
    static void SetDeviceClock(DeviceClock clock);
    // The device's local time in ticks.
    static std::int64_t NowTicks();

private:
    static std::int64_t UtcSeconds();
    static std::int64_t LocalSeconds();
    static void StoreLastPrompt();
    static void OnFocusChanged(bool hasFocus);

    static inline bool s_Initialized = false;
    static inline bool s_NotificationsSet = false;
    static inline std::int32_t s_NextId = 0;
    static inline std::int64_t s_Cooldown = 0;
    static inline std::int64_t s_MinTime = 0;
    static inline std::optional<std::int64_t> s_TeamCreationTime;
    static inline std::vector<std::chrono::seconds> s_TimeSpans;
    static inline std::vector<std::pair<std::string, Listener>> s_Callbacks;
    static inline Localiser s_Localiser;
    static inline DeviceClock s_DeviceClock;
    static inline std::optional<std::uint64_t> s_FocusSubscription;
};
} // namespace Vantor::LocalNotifications
