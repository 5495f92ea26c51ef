#pragma once

#include <compare>
#include <cstdint>

// A signed duration in 100-nanosecond ticks. The fields (days, hours 0-23, minutes 0-59, seconds
// 0-59, milliseconds 0-999) are truncated toward zero and carry the span's sign; the totals are the
// tick count divided by the unit.
class TimeSpan
{
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_Ticks(ticks) {}

    // Rounds to the nearest millisecond, halves away from zero. A value beyond the range of a span
    // is clamped to its end; NaN gives zero.
    static TimeSpan FromSeconds(double seconds);
    static constexpr TimeSpan FromWholeSeconds(int64_t seconds) { return TimeSpan(seconds * TicksPerSecond); }

    constexpr int64_t Ticks() const { return m_Ticks; }
    constexpr int64_t Days() const { return m_Ticks / TicksPerDay; }
    constexpr int64_t Hours() const { return (m_Ticks / TicksPerHour) % 24; }
    constexpr int64_t Minutes() const { return (m_Ticks / TicksPerMinute) % 60; }
    constexpr int64_t Seconds() const { return (m_Ticks / TicksPerSecond) % 60; }
    constexpr int64_t Milliseconds() const { return (m_Ticks / TicksPerMillisecond) % 1000; }

    constexpr double TotalSeconds() const { return static_cast<double>(m_Ticks) / TicksPerSecond; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_Ticks) / TicksPerMinute; }
    constexpr double TotalHours() const { return static_cast<double>(m_Ticks) / TicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(m_Ticks) / TicksPerDay; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t m_Ticks = 0;
};
