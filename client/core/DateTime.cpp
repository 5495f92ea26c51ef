/*
 * Turns a single count of ticks since 1970 into calendar fields and back, and shifts it between
 * UTC and local time. Reading a field first splits the count into a day number and a time of day,
 * using floor division so that dates before 1970 work too. The zone conversions take the offset
 * from the C library and keep the fraction of a second.
 */
#include "core/DateTime.h"

#include "core/TimeSpan.h"

#include <ctime>

namespace
{
// Rounds toward negative infinity, where C++ division rounds toward zero: one second before 1970
// lies in day FloorDiv(-1, 86400) = -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
    {
        --q;
    }
    return q;
}

// Days from 1970-01-01 of a proleptic Gregorian date (Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d)
{
    // Years run from March here, which puts the leap day last. For 1970-01-01, y becomes 1969, era
    // 4, yoe 369, doy 306 and doe 135080, and 4 * 146097 + 135080 - 719468 gives day 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = FloorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil
{
    int64_t year;
    int month;
    int day;
};

// The inverse of DaysFromCivil: day 0 gives doe 135080, yoe 369, doy 306 and mp 10, which is
// January, so the year goes up by one to 1970.
Civil CivilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = FloorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

int64_t TimeOfDayTicks(int64_t ticks)
{
    return ticks - FloorDiv(ticks, TimeSpan::TicksPerDay) * TimeSpan::TicksPerDay;
}
} // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, Kind kind)
    : m_Ticks(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
              minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
              millisecond * TimeSpan::TicksPerMillisecond),
      m_Kind(kind)
{
}

int DateTime::Year() const
{
    return static_cast<int>(CivilFromDays(FloorDiv(m_Ticks, TimeSpan::TicksPerDay)).year);
}

int DateTime::Month() const
{
    return CivilFromDays(FloorDiv(m_Ticks, TimeSpan::TicksPerDay)).month;
}

int DateTime::Day() const
{
    return CivilFromDays(FloorDiv(m_Ticks, TimeSpan::TicksPerDay)).day;
}

int DateTime::Hour() const
{
    return static_cast<int>(TimeOfDayTicks(m_Ticks) / TimeSpan::TicksPerHour);
}

int DateTime::Minute() const
{
    return static_cast<int>(TimeOfDayTicks(m_Ticks) / TimeSpan::TicksPerMinute % 60);
}

int DateTime::Second() const
{
    return static_cast<int>(TimeOfDayTicks(m_Ticks) / TimeSpan::TicksPerSecond % 60);
}

int DateTime::Millisecond() const
{
    return static_cast<int>(TimeOfDayTicks(m_Ticks) / TimeSpan::TicksPerMillisecond % 1000);
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return DateTime(m_Ticks + TimeSpan::FromSeconds(seconds).Ticks(), m_Kind);
}

DateTime DateTime::ToLocalTime() const
{
    if (m_Kind == Kind::Local)
    {
        return *this;
    }
    tzset();
    const int64_t seconds = FloorDiv(m_Ticks, TimeSpan::TicksPerSecond);
    const time_t utc = static_cast<time_t>(seconds);
    tm local{};
    if (localtime_r(&utc, &local) == nullptr)
    {
        return DateTime(m_Ticks, Kind::Local);
    }
    // tm_gmtoff is in seconds east of UTC: at 7200, 12:00 becomes 14:00. Adding it to the full
    // tick count keeps the fraction of a second.
    return DateTime(m_Ticks + static_cast<int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond, Kind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (m_Kind == Kind::Utc)
    {
        return *this;
    }
    tzset();
    const int64_t seconds = FloorDiv(m_Ticks, TimeSpan::TicksPerSecond);
    // mktime works in whole seconds, so the fraction is set aside here and added back at the end.
    const int64_t subSecond = m_Ticks - seconds * TimeSpan::TicksPerSecond;
    const Civil date = CivilFromDays(FloorDiv(seconds, 86400));
    const int64_t secondOfDay = seconds - FloorDiv(seconds, 86400) * 86400;
    tm wall{};
    wall.tm_year = static_cast<int>(date.year - 1900);
    wall.tm_mon = date.month - 1;
    wall.tm_mday = date.day;
    wall.tm_hour = static_cast<int>(secondOfDay / 3600);
    wall.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    wall.tm_sec = static_cast<int>(secondOfDay % 60);
    // A negative value makes mktime work out for itself whether daylight saving time applies at
    // that date and time.
    wall.tm_isdst = -1;
    const time_t utc = mktime(&wall);
    if (utc == static_cast<time_t>(-1))
    {
        return DateTime(m_Ticks, Kind::Utc);
    }
    return DateTime(static_cast<int64_t>(utc) * TimeSpan::TicksPerSecond + subSecond, Kind::Utc);
}
