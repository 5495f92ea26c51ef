#pragma once

#include <cstdint>

// A calendar date and time of day, kept to the 100-nanosecond tick, with a kind: UTC or the
// device's local time. Conversions between the kinds use the device's time zone (the TZ setting
// of the process).
class DateTime
{
public:
    enum class Kind
    {
        Utc,
        Local,
    };

    constexpr DateTime() = default;
    // Proleptic Gregorian calendar; the fields are taken as given (no range checks beyond the
    // calendar arithmetic), so the caller passes a real date.
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, Kind kind);

    // 1970-01-01 00:00:00, kind UTC.
    static constexpr DateTime Epoch() { return DateTime(0, Kind::Utc); }
    // Ticks counted from 1970-01-01 00:00:00 of the same kind (wall-clock ticks for local times).
    static constexpr DateTime FromTicksSinceEpoch(int64_t ticks, Kind kind) { return DateTime(ticks, kind); }

    constexpr int64_t TicksSinceEpoch() const { return m_Ticks; }
    constexpr Kind GetKind() const { return m_Kind; }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;

    // Adds the seconds rounded to the nearest millisecond; the kind stays.
    DateTime AddSeconds(double seconds) const;
    // A local date-time stays unchanged by ToLocalTime, a UTC one by ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    constexpr bool operator==(const DateTime&) const = default;

private:
    constexpr DateTime(int64_t ticks, Kind kind) : m_Ticks(ticks), m_Kind(kind) {}

    int64_t m_Ticks = 0;
    Kind m_Kind = Kind::Utc;
};
