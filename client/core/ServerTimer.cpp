/*
 * Answers questions about a countdown by comparing two fixed bounds with the current server time.
 * Both text methods go through CachedText, which keeps one text for one pair of remaining time and
 * format, so asking for two formats in turn formats anew each time.
 */
#include "core/ServerTimer.h"

#include "core/ServerTime.h"
#include "core/TimerUtils.h"

ServerTimer::ServerTimer(int64_t startTime, int64_t endTime) : m_StartTime(startTime), m_EndTime(endTime) {}

ServerTimer::ServerTimer(int64_t seconds)
{
    // One reading serves both bounds, so the length is exactly `seconds`.
    const int64_t now = ServerTime::GetCurrentTime();
    m_StartTime = now;
    m_EndTime = now + seconds;
}

bool ServerTimer::Elapsed() const
{
    // With an end of 100, the remaining time is already zero at 100 but this turns true at 101.
    return m_EndTime < ServerTime::GetCurrentTime();
}

TimeSpan ServerTimer::GetTimeRemaining() const
{
    const int64_t remaining = m_EndTime - ServerTime::GetCurrentTime();
    return remaining < 0 ? TimeSpan() : TimeSpan::FromWholeSeconds(remaining);
}

float ServerTimer::GetProgress() const
{
    // Keeps a timer of zero length from dividing by zero.
    if (m_StartTime == m_EndTime)
    {
        return 1.0f;
    }
    // Only the lower side is clamped: for a timer from 100 to 200, 90 gives 0, 150 gives 0.5 and
    // 250 gives 1.5.
    int64_t elapsed = ServerTime::GetCurrentTime() - m_StartTime;
    if (elapsed < 0)
    {
        elapsed = 0;
    }
    return static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(m_EndTime - m_StartTime));
}

std::string ServerTimer::ToString() const
{
    return CachedText(TextFormat::Plain);
}

std::string ServerTimer::ToStringModified(bool forceUseHours) const
{
    return CachedText(forceUseHours ? TextFormat::ModifiedHours : TextFormat::Modified);
}

std::string ServerTimer::CachedText(TextFormat format) const
{
    const TimeSpan remaining = GetTimeRemaining();
    // The whole remaining time is compared, not only its seconds field: a caller that asks less
    // often than once a second would otherwise get the text of a minute (or an hour) ago.
    if (remaining == m_LastQueriedTimeRemaining && format == m_LastQueriedFormat &&
        !m_LastQueriedString.empty())
    {
        return m_LastQueriedString;
    }
    m_LastQueriedTimeRemaining = remaining;
    m_LastQueriedFormat = format;
    switch (format)
    {
    case TextFormat::Plain:
        m_LastQueriedString = TimerUtils::TimeSpanToString(remaining);
        break;
    case TextFormat::Modified:
        m_LastQueriedString = TimerUtils::TimeSpanToStringModified(remaining, false);
        break;
    case TextFormat::ModifiedHours:
        m_LastQueriedString = TimerUtils::TimeSpanToStringModified(remaining, true);
        break;
    // The callers never pass None; as the initial cached format it makes the first query miss.
    case TextFormat::None:
        m_LastQueriedString.clear();
        break;
    }
    return m_LastQueriedString;
}
