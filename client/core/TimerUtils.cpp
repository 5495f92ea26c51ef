/*
 * Turns time spans into short texts for players. The layouts are chosen by comparing the span's
 * total with limits such as a minute, an hour or a day, and then filled from its truncated fields.
 * TimeSpanToString and DurationToString share FormatTrimmed, which drops the sign and the leading
 * zeros; the other layouts print the fields with their sign.
 */
#include "core/TimerUtils.h"

#include "core/TextLookup.h"
#include "core/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace
{
// Negates in unsigned arithmetic, since the lowest int64_t has no positive counterpart and
// negating it directly would overflow.
uint64_t Magnitude(int64_t value)
{
    return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// The number in at least two digits ("%02llu"), appended.
void AppendTwoDigits(std::string& text, uint64_t value)
{
    if (value < 10)
        text += '0';
    // A uint64_t has at most 20 digits, so the conversion always fits and its error needs no
    // check.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof(digits), value);
    text.append(digits, written.ptr);
}

std::string TwoDigits(int64_t value)
{
    // The sign is written before the padding, so -5 reads "-05".
    std::string text = value < 0 ? "-" : "";
    AppendTwoDigits(text, Magnitude(value));
    return text;
}

std::string Number(int64_t value)
{
    return std::to_string(value);
}

// The span in TIMER_FORMAT, with the hundredths of DURATION_FORMAT when asked, from the absolute
// value of each field; then every leading "0" and ":" removed.
std::string FormatTrimmed(const TimeSpan& span, bool hundredths)
{
    std::string result;
    result.reserve(24);
    AppendTwoDigits(result, Magnitude(span.Days()));
    result += ':';
    AppendTwoDigits(result, Magnitude(span.Hours()));
    result += ':';
    AppendTwoDigits(result, Magnitude(span.Minutes()));
    result += ':';
    AppendTwoDigits(result, Magnitude(span.Seconds()));
    if (hundredths)
    {
        result += '.';
        // Cuts the milliseconds down to hundredths without rounding: 239 gives "23".
        AppendTwoDigits(result, Magnitude(span.Milliseconds()) / 10);
    }
    // 1 h 2 min 3 s goes from "00:01:02:03" to "1:02:03". The cut stops at a point, so half a
    // second with hundredths leaves ".50", while a zero span without them leaves nothing.
    const size_t first = result.find_first_not_of("0:");
    return first == std::string::npos ? std::string() : result.substr(first);
}

std::string SecondsAbbreviation()
{
    return TextLookup::Get(TimerUtils::SECONDS_ABBREVIATED);
}
} // namespace

std::string TimerUtils::TimeSpanToString(const TimeSpan& timeSpan)
{
    // Negative spans take this branch too and keep their sign. It also keeps spans of under a
    // second away from FormatTrimmed, which would give an empty text.
    if (timeSpan.TotalSeconds() < 60.0)
    {
        return Number(static_cast<int64_t>(std::trunc(timeSpan.TotalSeconds()))) + SecondsAbbreviation();
    }
    return FormatTrimmed(timeSpan, false);
}

std::string TimerUtils::TimeSpanToStringModified(const TimeSpan& timeSpan, bool forceUseHours)
{
    if (timeSpan.TotalSeconds() < 60.0)
    {
        return TimeSpanToString(timeSpan);
    }
    if (timeSpan.TotalHours() < 1.0)
    {
        return Number(timeSpan.Minutes()) + ":" + TwoDigits(timeSpan.Seconds());
    }
    if (timeSpan.TotalHours() < 24.0)
    {
        return Number(timeSpan.Hours()) + "hr " + Number(timeSpan.Minutes()) + "m";
    }
    if (forceUseHours)
    {
        // The total is used because Hours() starts again at 24: 1 day 2 h 5 min reads "26hr 5m"
        // here and "1d 2hr" below.
        return Number(static_cast<int64_t>(timeSpan.TotalHours())) + "hr " + Number(timeSpan.Minutes()) + "m";
    }
    return Number(timeSpan.Days()) + "d " + Number(timeSpan.Hours()) + "hr";
}

std::string TimerUtils::TimeSpanToStringModifiedAlternative(const TimeSpan& timeSpan)
{
    // There is no separate layout below a minute: 5 s reads "0:05".
    if (timeSpan.TotalHours() < 1.0)
    {
        return Number(timeSpan.Minutes()) + ":" + TwoDigits(timeSpan.Seconds());
    }
    if (timeSpan.TotalHours() < 24.0)
    {
        return Number(timeSpan.Hours()) + "hr " + Number(timeSpan.Minutes()) + ":" +
               TwoDigits(timeSpan.Seconds());
    }
    // The limit is inclusive: exactly 48 h reads "48hr 0:00", one second more "2d 0hr".
    if (timeSpan.TotalHours() <= 48.0)
    {
        return Number(static_cast<int64_t>(timeSpan.TotalHours())) + "hr " + Number(timeSpan.Minutes()) +
               ":" + TwoDigits(timeSpan.Seconds());
    }
    return Number(timeSpan.Days()) + "d " + Number(timeSpan.Hours()) + "hr";
}

std::string TimerUtils::TimeSpanToStringShort(const TimeSpan& timeSpan)
{
    if (timeSpan.TotalSeconds() < 60.0)
    {
        return Number(timeSpan.Seconds()) + "s";
    }
    if (timeSpan.TotalHours() < 1.0)
    {
        std::string text = Number(timeSpan.Minutes()) + "m";
        // A smaller unit of zero is left out: 120 s reads "2m", 125 s "2m 5s".
        if (timeSpan.Seconds() > 0)
        {
            text += " " + Number(timeSpan.Seconds()) + "s";
        }
        return text;
    }
    if (timeSpan.TotalDays() < 1.0)
    {
        std::string text = Number(timeSpan.Hours()) + "h";
        if (timeSpan.Minutes() > 0)
        {
            text += " " + Number(timeSpan.Minutes()) + "m";
        }
        return text;
    }
    std::string text = Number(timeSpan.Days()) + "d";
    // Minutes are not shown from a day on, so 1 day 30 min reads "1d".
    if (timeSpan.Hours() > 0)
    {
        text += " " + Number(timeSpan.Hours()) + "h";
    }
    return text;
}

std::string TimerUtils::DurationToString(double seconds)
{
    const TimeSpan span = TimeSpan::FromSeconds(seconds);
    std::string text = FormatTrimmed(span, true);
    // Decided on the span as written (rounded to the millisecond), so that 0.9999 s reads 1.00 and
    // 59.9999 s reads 1:00.00, not 01.00 or 1:00.00 with the seconds abbreviation.
    const double magnitude = std::fabs(span.TotalSeconds());
    // The magnitude matches FormatTrimmed, which ignores the sign as well.
    if (magnitude < 60.0)
    {
        text += SecondsAbbreviation();
    }
    // Below one second the trimming also took the zero before the point; this puts it back, so
    // ".50" becomes "0.50" ahead of the abbreviation.
    if (magnitude < 1.0)
    {
        text = "0" + text;
    }
    return text;
}
