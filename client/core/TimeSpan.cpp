/*
 * Converts fractional seconds into ticks by way of whole milliseconds, clamping at the ends.
 */
#include "core/TimeSpan.h"

#include <cmath>
#include <limits>

TimeSpan TimeSpan::FromSeconds(double seconds)
{
    if (std::isnan(seconds))
    {
        return TimeSpan();
    }
    // std::round rounds halves away from zero.
    const double milliseconds = std::round(seconds * 1000.0);
    // The range is tested while the value is still a double, because casting one that does not fit
    // is undefined and the multiplication could overflow.
    constexpr double limit = static_cast<double>(std::numeric_limits<int64_t>::max() / TicksPerMillisecond);
    if (milliseconds >= limit)
    {
        return TimeSpan(std::numeric_limits<int64_t>::max());
    }
    if (milliseconds <= -limit)
    {
        return TimeSpan(std::numeric_limits<int64_t>::min());
    }
    return TimeSpan(static_cast<int64_t>(milliseconds) * TicksPerMillisecond);
}
