#pragma once

#include <string>

class TimeSpan;

// The texts in which remaining times and durations are shown. The formats write the digits of
// the absolute value: a negative span carries no sign.
class TimerUtils
{
public:
    // Days (at least two digits), hours, minutes and seconds (two digits each), colon-separated.
    static constexpr const char* TIMER_FORMAT = "dd\\:hh\\:mm\\:ss";
    // TIMER_FORMAT, a point and the hundredths of a second (truncated).
    static constexpr const char* DURATION_FORMAT = "dd\\:hh\\:mm\\:ss\\.ff";
    static constexpr const char* SECONDS_ABBREVIATED = "SECONDS_ABBREVIATED";

    // Below a minute: whole seconds and the localized seconds abbreviation; else 1:05, 1:01:01...
    static std::string TimeSpanToString(const TimeSpan& timeSpan);
    // Below a minute as TimeSpanToString; then 1:05, 1hr 1m, and past a day 1d 1hr (or 25hr 1m
    // with forceUseHours).
    static std::string TimeSpanToStringModified(const TimeSpan& timeSpan, bool forceUseHours);
    // 0:45, 1hr 1:01, up to 48 hours 25hr 1:01, then 2d 1hr.
    static std::string TimeSpanToStringModifiedAlternative(const TimeSpan& timeSpan);
    // 45s, 5m 7s, 3h 5m, 2d 3h (fixed unit letters, zero parts after the first left out).
    static std::string TimeSpanToStringShort(const TimeSpan& timeSpan);
    // DURATION_FORMAT without leading zeros and colons; below a minute with the abbreviation.
    static std::string DurationToString(double seconds);
};
