/*
 * Subtracts and compares on a span's total seconds as doubles.
 */
#include "core/TimeSpanExtension.h"

#include "core/TimeSpan.h"

TimeSpan TimeSpanExtension::SubtractSeconds(const TimeSpan& timeSpan, double seconds)
{
    // FromSeconds rounds the result to the millisecond: 10 s minus 0.0004 s is still 10 s.
    return TimeSpan::FromSeconds(timeSpan.TotalSeconds() - seconds);
}

int TimeSpanExtension::CompareSeconds(const TimeSpan& timeSpan, double seconds)
{
    const double total = timeSpan.TotalSeconds();
    if (total < seconds)
    {
        return -1;
    }
    if (total > seconds)
    {
        return 1;
    }
    return 0;
}
