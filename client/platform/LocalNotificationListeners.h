#pragma once

// LocalNotificationListeners: the game's notification listeners, one per notification id. When the game
// loses focus the notifications library calls the listener of every active, enabled notification with
// its tuning entry; the listener reads the game state, works out in how many whole seconds the reminder
// is due and schedules it through LocalNotificationManager::ScheduleNotification(entry, delay), which
// adds the entry's "timeOffset" and applies the minimum time and the cooldown. A listener that finds
// nothing due schedules nothing (the offline-earnings one always schedules).
//
//   LocalNotificationManager::Initialize(localiser, LocalNotificationListeners::Listeners());
//
// The delays are also answered on their own (-1 or less: nothing due), for the tests and the tools.

#include "platform/LocalNotificationManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace QSDK
{
class JSONNode;
}

class LocalNotificationListeners
{
public:
    LocalNotificationListeners() = delete;

    // Every listener under its notification id, in the game's order.
    static const Vantor::LocalNotifications::LocalNotificationManager::ListenerSet& Listeners();

    // The smallest positive value of the candidates; -1 when none is positive.
    static std::int64_t SmallestPositive(const std::vector<std::int64_t>& candidates);

    // The delays, in whole seconds.
    static std::int64_t OfflineEarningsDelay();
    static std::int64_t DailyRewardDelay();
    static std::int64_t EarningBoostDelay();
    static std::int64_t ConstructionCompletedDelay();
    static std::int64_t FranchiseRewardDelay();
    static std::int64_t SalesOfferDelay();
    // The event delays over the mid-week events (big-ticket) or the others (showtime); -1 while live
    // events are off. The reminder takes the entry's "timeOffset".
    static std::int64_t EventStartedDelay(bool midWeek);
    static std::int64_t EventReminderDelay(bool midWeek, std::int64_t timeOffset);
    static std::int64_t EventRewardDelay(bool midWeek);
    static std::int64_t EventEndedDelay(bool midWeek);

    static void OfflineEarningsNotificationListener(const QSDK::JSONNode& notification);
    static void DailyRewardNotificationListener(const QSDK::JSONNode& notification);
    static void EarningBoostNotificationListener(const QSDK::JSONNode& notification);
    static void ConstructionCompletedNotificationListener(const QSDK::JSONNode& notification);
    static void FranchiseRewardNotificationListener(const QSDK::JSONNode& notification);
    static void SalesOfferNotificationListener(const QSDK::JSONNode& notification);
    static void ShowtimeEventStartedNotificationListener(const QSDK::JSONNode& notification);
    static void ShowtimeEventReminderNotificationListener(const QSDK::JSONNode& notification);
    static void ShowtimeEventRewardNotificationListener(const QSDK::JSONNode& notification);
    static void ShowtimeEventEndedNotificationListener(const QSDK::JSONNode& notification);
    static void BigTicketEventStartedNotificationListener(const QSDK::JSONNode& notification);
    static void BigTicketEventReminderNotificationListener(const QSDK::JSONNode& notification);
    static void BigTicketEventRewardNotificationListener(const QSDK::JSONNode& notification);
    static void BigTicketEventEndedNotificationListener(const QSDK::JSONNode& notification);
};
