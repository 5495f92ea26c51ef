/*
 * Turns the current game state into delays in whole seconds and passes them on as reminders. The
 * listener table ties a notification id to a listener; a listener calls its delay function and,
 * except for offline earnings, drops a result of zero or less before it reaches
 * LocalNotificationManager. The delay functions only read state and schedule nothing, so they can
 * be called alone. Where several timers compete, the nearest positive one wins, except for boosts,
 * where the longest does.
 */
#include "platform/LocalNotificationListeners.h"

#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "economy/BoostManager.h"
#include "events/EventsManager.h"
#include "offers/FranchiseManager.h"
#include "offers/SalesOffersManager.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Plugin.h"
#include "simulation/SimManager.h"
#include "stations/Station.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <cmath>

using Vantor::LocalNotifications::LocalNotificationManager;

namespace
{
// Treats 0 and -1 alike: neither schedules. The entry's "timeOffset" is not part of this test,
// since the manager adds it afterwards.
void ScheduleWhenDue(const QSDK::JSONNode& notification, std::int64_t delay)
{
    if (delay > 0)
        LocalNotificationManager::ScheduleNotification(notification, delay);
}

// Cuts the fraction toward zero, so 59.9 gives 59, and 0.4 gives 0, which ScheduleWhenDue then
// drops. Infinity and NaN become 0 because converting them to an integer is undefined behaviour.
std::int64_t WholeSeconds(double seconds)
{
    return std::isfinite(seconds) ? static_cast<std::int64_t>(seconds) : 0;
}

// Reads the offset the same way the manager does when it adds it (a missing or non-numeric value
// is 0, a fraction is cut), so the reminder's test and the final delay agree.
std::int64_t Offset(const QSDK::JSONNode& notification)
{
    const QSDK::JSONNode offset = notification.Get("timeOffset");
    return offset.IsNumber() ? static_cast<std::int64_t>(offset.GetDouble()) : 0;
}

std::vector<std::string> ActiveKeys(bool midWeek)
{
    return midWeek ? EventsManager::GetAllActiveMidWeekEventKeys(true)
                   : EventsManager::GetAllActiveNonMidWeekEventKeys(true);
}

// The reminder, reward and ended delays look at these events; only the started delay uses
// ActiveKeys.
std::vector<std::string> JoinedKeys(bool midWeek)
{
    return midWeek ? EventsManager::GetAllParticipatingMidWeekEventKeys()
                   : EventsManager::GetAllParticipatingNonMidWeekEventKeys();
}
} // namespace

const LocalNotificationManager::ListenerSet& LocalNotificationListeners::Listeners()
{
    // Built once, on the first call, and alive until the program ends, so the returned reference
    // stays valid. The manager compares ids as exact strings: an active id that matches no name
    // here falls back to its entry's fixed "time".
    static const LocalNotificationManager::ListenerSet s_Listeners = {
        {"NotificationOfflineEarnings", &OfflineEarningsNotificationListener},
        {"NotificationDailyReward", &DailyRewardNotificationListener},
        {"NotificationEarningBoost", &EarningBoostNotificationListener},
        {"NotificationConstructionCompleted", &ConstructionCompletedNotificationListener},
        {"NotificationFranchiseReward", &FranchiseRewardNotificationListener},
        {"NotificationSpecialOffer", &SalesOfferNotificationListener},
        {"NotificationShowtimeEventStarted", &ShowtimeEventStartedNotificationListener},
        {"NotificationShowtimeEventReminder", &ShowtimeEventReminderNotificationListener},
        {"NotificationShowtimeEventRewardAvailable", &ShowtimeEventRewardNotificationListener},
        {"NotificationShowtimeEventEnded", &ShowtimeEventEndedNotificationListener},
        {"NotificationBigTicketEventStarted", &BigTicketEventStartedNotificationListener},
        {"NotificationBigTicketEventReminder", &BigTicketEventReminderNotificationListener},
        {"NotificationBigTicketEventRewardAvailable", &BigTicketEventRewardNotificationListener},
        {"NotificationBigTicketEventEnded", &BigTicketEventEndedNotificationListener},
    };
    return s_Listeners;
}

std::int64_t LocalNotificationListeners::SmallestPositive(const std::vector<std::int64_t>& candidates)
{
    // -1 doubles as "nothing chosen yet", which works because only values above 0 are ever stored.
    // For {0, -5, 300, 120} the loop takes 300, then 120, and returns 120.
    std::int64_t chosen = -1;
    for (const std::int64_t value : candidates)
        if (value > 0 && (chosen < 0 || value < chosen))
            chosen = value;
    return chosen;
}

std::int64_t LocalNotificationListeners::OfflineEarningsDelay()
{
    // The answer may arrive as an integer or a floating-point number, so both types are accepted.
    // The fallback of 0 still leads to a notification, because this delay's listener does not go
    // through ScheduleWhenDue.
    const QSDK::Param answer = QSDK::Plugin::CallQSDKFunction("GetMaxOfflineTimer");
    if (answer.GetParamType() == QSDK::ParamType::Long)
        return answer.GetLong();
    if (answer.GetParamType() == QSDK::ParamType::Double)
        return WholeSeconds(answer.GetDouble());
    Engine::Debug::LogWarning(
        "LocalNotificationListeners: \"GetMaxOfflineTimer\" answered no number; 0 is used");
    return 0;
}

std::int64_t LocalNotificationListeners::DailyRewardDelay()
{
    // Without a timer name in tuning there is nothing to look up. That gives -1, while a team
    // without a timer gives 0; the listener treats both the same, but a direct caller can tell
    // them apart.
    const QSDK::JSONNode name = QSDK::JSONNode::GetJSONTuningRoot("daily_rewards").Get("TimerName");
    if (!name.IsString())
        return -1;
    // A team that never claimed has no timer: its reward is there to claim, nothing to remind of.
    if (!ServerTime::HasTimer(name.GetString()))
        return 0;
    // Reached only once HasTimer has confirmed the timer, so a team without one never gets as far
    // as CreateTimerFromTuning.
    return WholeSeconds(
        ServerTime::CreateTimerFromTuning(name.GetString()).GetTimeRemaining().TotalSeconds());
}

std::int64_t LocalNotificationListeners::EarningBoostDelay()
{
    // Takes the longest boost, so the reminder is due when the last one runs out. With 600 seconds
    // of video boost and production boosts of 1200 and 300, the result is 1200.
    std::int64_t largest = WholeSeconds(BoostManager::GetRemainingVidMultBoostTime());
    for (int i = 0; i < BoostManager::GetActiveProdBoostCountWithTime(); ++i)
        largest = std::max(largest, WholeSeconds(BoostManager::GetProdBoostRemaining(i)));
    return largest;
}

std::int64_t LocalNotificationListeners::ConstructionCompletedDelay()
{
    SimManager* sim = SimManager::Instance();
    if (sim == nullptr)
        return -1;
    // Collects one value per station being built and picks the nearest completion. A timer with
    // less than a second left counts as 0 and is dropped by SmallestPositive.
    std::vector<std::int64_t> remaining;
    for (const Engine::WeakRef<Station>& ref : sim->GetAllStations())
    {
        // The list holds weak references, so a station may be gone by now. It is logged and passed
        // over, and the remaining stations still count.
        const Station* station = ref.Get();
        if (station == nullptr)
        {
            Engine::Debug::LogError("Sim Manager has returned a null station somehow!");
            continue;
        }
        // The null test has to come before the timer is read below; a station under construction
        // without a timer adds no candidate.
        if (!station->IsUnderConstruction() || station->GetConstructionTimer() == nullptr)
            continue;
        remaining.push_back(WholeSeconds(station->GetConstructionTimer()->GetTimeRemaining().TotalSeconds()));
    }
    return SmallestPositive(remaining);
}

std::int64_t LocalNotificationListeners::FranchiseRewardDelay()
{
    return FranchiseManager::Instance().GetNearestCooldown();
}

std::int64_t LocalNotificationListeners::SalesOfferDelay()
{
    return SalesOffersManager::GetNextOfferStartTimeInSeconds();
}

std::int64_t LocalNotificationListeners::EventStartedDelay(bool midWeek)
{
    if (!EventsManager::IsEventsEnabled())
        return -1;
    // Events whose time until start is zero or negative stay in the list and fall out in
    // SmallestPositive, so only a start still ahead can be chosen.
    std::vector<std::int64_t> untilStart;
    for (const std::string& key : ActiveKeys(midWeek))
        untilStart.push_back(EventsManager::TimeUntilStart(key));
    return SmallestPositive(untilStart);
}

// Returns the time until the event's end without the offset, because the manager adds that when
// scheduling. With an offset of -3600 and events ending in 1800 and 7200 seconds, the first gives
// -1800 and is passed over; the second gives 3600, so 7200 is returned and the notification is set
// for 3600. SmallestPositive would have picked 1800, whose reminder moment has already passed.
std::int64_t LocalNotificationListeners::EventReminderDelay(bool midWeek, std::int64_t timeOffset)
{
    if (!EventsManager::IsEventsEnabled())
        return -1;
    std::int64_t chosen = -1;
    for (const std::string& key : JoinedKeys(midWeek))
    {
        const std::int64_t untilEnd = EventsManager::TimeUntilEnd(key);
        // Only an event whose reminder still lies ahead counts.
        if (timeOffset + untilEnd > 0 && (chosen < 0 || untilEnd < chosen))
            chosen = untilEnd;
    }
    return chosen;
}

std::int64_t LocalNotificationListeners::EventRewardDelay(bool midWeek)
{
    if (!EventsManager::IsEventsEnabled())
        return -1;
    // The milestone question is a method call on this object, so without it no event can be asked.
    const QSDK::QSDKObject manager = EventsManager::GetEventsManagerQSDKObject();
    if (!manager)
        return -1;
    std::vector<std::int64_t> untilMilestone;
    for (const std::string& key : JoinedKeys(midWeek))
    {
        // An ended event is skipped before the call, so a milestone time reported for it cannot
        // win.
        if (EventsManager::TimeUntilEnd(key) <= 0)
            continue;
        const QSDK::Param answer =
            QSDK::Plugin::CallQSDKMethod(manager, "get_time_until_next_milestone", key);
        // An answer that is neither integer nor floating-point adds no candidate and is not
        // logged; the other events still count.
        if (answer.GetParamType() == QSDK::ParamType::Long)
            untilMilestone.push_back(answer.GetLong());
        else if (answer.GetParamType() == QSDK::ParamType::Double)
            untilMilestone.push_back(WholeSeconds(answer.GetDouble()));
    }
    return SmallestPositive(untilMilestone);
}

std::int64_t LocalNotificationListeners::EventEndedDelay(bool midWeek)
{
    if (!EventsManager::IsEventsEnabled())
        return -1;
    // Events that have already ended give zero or less and are filtered out, leaving the next end
    // among the joined events.
    std::vector<std::int64_t> untilEnd;
    for (const std::string& key : JoinedKeys(midWeek))
        untilEnd.push_back(EventsManager::TimeUntilEnd(key));
    return SmallestPositive(untilEnd);
}

void LocalNotificationListeners::OfflineEarningsNotificationListener(const QSDK::JSONNode& notification)
{
    // Always scheduled: the library's minimum time decides when a short cap fires.
    LocalNotificationManager::ScheduleNotification(notification, OfflineEarningsDelay());
}

void LocalNotificationListeners::DailyRewardNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, DailyRewardDelay());
}

void LocalNotificationListeners::EarningBoostNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, EarningBoostDelay());
}

void LocalNotificationListeners::ConstructionCompletedNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, ConstructionCompletedDelay());
}

void LocalNotificationListeners::FranchiseRewardNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, FranchiseRewardDelay());
}

void LocalNotificationListeners::SalesOfferNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, SalesOfferDelay());
}

void LocalNotificationListeners::ShowtimeEventStartedNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, EventStartedDelay(false));
}

void LocalNotificationListeners::ShowtimeEventReminderNotificationListener(const QSDK::JSONNode& notification)
{
    // The offset is passed only to decide which events still qualify. It is not included in the
    // returned delay, so the manager's own addition does not count it twice.
    ScheduleWhenDue(notification, EventReminderDelay(false, Offset(notification)));
}

void LocalNotificationListeners::ShowtimeEventRewardNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, EventRewardDelay(false));
}

void LocalNotificationListeners::ShowtimeEventEndedNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, EventEndedDelay(false));
}

void LocalNotificationListeners::BigTicketEventStartedNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, EventStartedDelay(true));
}

void LocalNotificationListeners::BigTicketEventReminderNotificationListener(
    const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, EventReminderDelay(true, Offset(notification)));
}

void LocalNotificationListeners::BigTicketEventRewardNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, EventRewardDelay(true));
}

void LocalNotificationListeners::BigTicketEventEndedNotificationListener(const QSDK::JSONNode& notification)
{
    ScheduleWhenDue(notification, EventEndedDelay(true));
}
