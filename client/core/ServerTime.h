#pragma once

#include "core/DateTime.h"
#include "core/TimeSpan.h"
#include "qsdk/QSDKObject.h"

#include <cstdint>
#include <string>

namespace QSDK
{
class JSONNode;
}

class ServerTimer;

namespace detail
{
// For test fixtures that start a new engine runtime (real time since start begins again at 0)
// within one process: forgets the cached server time, as a new process would.
struct ServerTimeCache
{
    static void Reset();
};
} // namespace detail

// Server time: whole seconds since 1970-01-01 00:00:00 UTC as the script keeps it, and the named
// timers of the script's time manager. Every countdown of the game runs on it, never on the device
// clock.
//
//   int64_t now = ServerTime::GetCurrentTime();       // asks the script at most once a real second
//   ServerTimer daily = ServerTime::CreateTimerFromTuning("daily_reward");
class ServerTime
{
public:
    static constexpr const char* GET_TIME_MANAGER = "get_time_manager";
    static constexpr const char* GET_CURRENT_TIME = "get_current_time";
    static constexpr const char* TIMER_ELAPSED = "timer_elapsed";
    static constexpr const char* TIME_REMAINING = "time_remaining";
    static constexpr const char* TIME_TOTAL = "time_total";
    static constexpr const char* HAS_TIMER = "has_timer";
    static constexpr const char* GET_TIMER = "get_timer";
    static constexpr int START_TIME_INDEX = 0;
    static constexpr int END_TIME_INDEX = 1;
    // The key of the Team document that holds the developer tools' time travel, in seconds.
    static constexpr const char* DEBUG_TIME_OFFSET = "DebugTimeOffset";

    static void Initialize();

    // The script's clock, read on the first request of each new whole second of real time since
    // start; between two reads every request gives the cached value (it may lag by up to a second).
    static int64_t GetCurrentTime();
    // The current server time as a local date-time.
    static DateTime Now();

    static DateTime ConvertUTCSecondsToDateTime(double seconds);
    static DateTime ConvertUTCSecondsToLocalDateTime(double seconds);
    // Whole seconds (truncated toward zero) from the epoch to the date-time, taken as it is.
    static int64_t ConvertDateTimeToUTCSeconds(const DateTime& dateTime);
    // The same after converting a local date-time to UTC.
    static int64_t ConvertLocalDateTimeToUTCSeconds(const DateTime& dateTime);

    // The script's time manager, asked anew on every use (handle 0 when the script gives none).
    static QSDK::QSDKObject TimeManager();
    static bool TimerElapsed(const std::string& timerName, bool defaultElapsed);
    static TimeSpan TimeRemaining(const std::string& timerName);
    static TimeSpan TimeTotal(const std::string& timerName);
    static bool HasTimer(const std::string& timerName);
    // The timer's [start, end] node, or null when the script answers with no node.
    static QSDK::JSONNode GetTimer(const std::string& timerName);
    // A timer between the start and end the script keeps for the name. A name the script does not
    // know gives a timer of zero length at now (elapsed one second later), and an error line.
    static ServerTimer CreateTimerFromTuning(const std::string& timerName);
    // The developer tools' time offset of the Team document (zero when absent).
    static TimeSpan GetTimeTravel();

private:
    friend struct detail::ServerTimeCache;

    static int64_t s_cachedServerTime;
    static int64_t m_LastServerFetchSeconds;
};
