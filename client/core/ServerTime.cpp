/*
 * Bridges the game to the script's clock and to the named timers of its time manager, turning the
 * script's answers into C++ types. GetCurrentTime is the cached read: two statics hold the last
 * answer and the whole real second it was fetched in. Timer queries fetch the time manager first
 * and then call a method on it by name, so no timer state is kept here.
 */
#include "core/ServerTime.h"

#include "core/GameDocuments.h"
#include "core/ServerTimer.h"
#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/Debug.h"
#include "Engine/Time.h"

#include <cmath>

// Real time since start is never below 0, so -1 in the fetch second makes the first request ask
// the script.
int64_t ServerTime::s_cachedServerTime = -1;
int64_t ServerTime::m_LastServerFetchSeconds = -1;

void ServerTime::Initialize() {}

void detail::ServerTimeCache::Reset()
{
    // Both go back together: with the old fetch second kept, a runtime that restarts at 0 would
    // serve the stale time until it passed that second.
    ServerTime::s_cachedServerTime = -1;
    ServerTime::m_LastServerFetchSeconds = -1;
}

int64_t ServerTime::GetCurrentTime()
{
    const auto realSeconds = static_cast<int64_t>(std::floor(Engine::Time::GetRealtimeSinceStartup()));
    // Whole seconds are compared, not a span of one second: after a fetch at 12.9 a request at
    // 12.95 reads the cache, and one at 13.0 fetches again.
    if (m_LastServerFetchSeconds < realSeconds)
    {
        s_cachedServerTime = QSDK::Plugin::CallQSDKFunction(GET_CURRENT_TIME).GetLong();
        m_LastServerFetchSeconds = realSeconds;
    }
    return s_cachedServerTime;
}

DateTime ServerTime::Now()
{
    return ConvertUTCSecondsToLocalDateTime(static_cast<double>(GetCurrentTime()));
}

DateTime ServerTime::ConvertUTCSecondsToDateTime(double seconds)
{
    return DateTime::Epoch().AddSeconds(seconds);
}

DateTime ServerTime::ConvertUTCSecondsToLocalDateTime(double seconds)
{
    return ConvertUTCSecondsToDateTime(seconds).ToLocalTime();
}

// Half a second before the epoch gives 0, not -1.
int64_t ServerTime::ConvertDateTimeToUTCSeconds(const DateTime& dateTime)
{
    // Integer division truncates toward zero.
    return (dateTime.TicksSinceEpoch() - DateTime::Epoch().TicksSinceEpoch()) / TimeSpan::TicksPerSecond;
}

int64_t ServerTime::ConvertLocalDateTimeToUTCSeconds(const DateTime& dateTime)
{
    return ConvertDateTimeToUTCSeconds(dateTime.ToUniversalTime());
}

QSDK::QSDKObject ServerTime::TimeManager()
{
    return QSDK::Plugin::CallQSDKFunction(GET_TIME_MANAGER).GetQSDKObject();
}

bool ServerTime::TimerElapsed(const std::string& timerName, bool defaultElapsed)
{
    return QSDK::Plugin::CallQSDKMethod(TimeManager(), TIMER_ELAPSED, timerName,
                                        int64_t{defaultElapsed ? 1 : 0})
        .GetBool();
}

TimeSpan ServerTime::TimeRemaining(const std::string& timerName)
{
    return TimeSpan::FromWholeSeconds(
        QSDK::Plugin::CallQSDKMethod(TimeManager(), TIME_REMAINING, timerName).GetLong());
}

TimeSpan ServerTime::TimeTotal(const std::string& timerName)
{
    return TimeSpan::FromWholeSeconds(
        QSDK::Plugin::CallQSDKMethod(TimeManager(), TIME_TOTAL, timerName).GetLong());
}

bool ServerTime::HasTimer(const std::string& timerName)
{
    return QSDK::Plugin::CallQSDKMethod(TimeManager(), HAS_TIMER, timerName).GetBool();
}

QSDK::JSONNode ServerTime::GetTimer(const std::string& timerName)
{
    return QSDK::Plugin::CallQSDKMethod(TimeManager(), GET_TIMER, timerName).GetJSONNode();
}

ServerTimer ServerTime::CreateTimerFromTuning(const std::string& timerName)
{
    const QSDK::JSONNode timer = GetTimer(timerName);
    // The null test must come first, since the later ones ask the node itself. END_TIME_INDEX is
    // 1, so a node with fewer than two children is refused.
    if (timer == nullptr || !timer.IsArray() || timer.GetChildCount() <= END_TIME_INDEX)
    {
        Engine::Debug::LogError("Server timer not found: " + timerName);
        // Read once, so that start and end are equal even if the clock moves on; GetProgress then
        // answers 1 at once.
        const int64_t now = GetCurrentTime();
        return ServerTimer(now, now);
    }
    return ServerTimer(timer.Get(int64_t{START_TIME_INDEX}).GetLong(),
                       timer.Get(int64_t{END_TIME_INDEX}).GetLong());
}

TimeSpan ServerTime::GetTimeTravel()
{
    QSDK::JSONNode team;
    // HasKey is asked only after the team document was obtained.
    if (!GameDocuments::TryGetTeamDoc(team) || !team.HasKey(DEBUG_TIME_OFFSET))
    {
        return TimeSpan();
    }
    return TimeSpan::FromWholeSeconds(team.Get(DEBUG_TIME_OFFSET).GetLong());
}
