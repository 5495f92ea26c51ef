#include "core/DateTime.h"
#include "core/ServerTime.h"
#include "core/TimeSpan.h"
#include "core/TimeSpanExtension.h"
#include "core/TimerUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace
{
// The seconds abbreviation reads as its id while no string table is loaded.
const std::string ABBR = "SECONDS_ABBREVIATED";

struct SpanCase
{
    const char* name;
    double seconds;
    std::string expected;
};

TEST(TimerUtils, TimeSpanToStringTable)
{
    const std::vector<SpanCase> cases = {
        {"zero", 0, "0" + ABBR},
        {"fraction truncated", 45.9, "45" + ABBR},
        {"just below a minute", 59.99, "59" + ABBR},
        {"exactly a minute", 60, "1:00"},
        {"minute and five", 65, "1:05"},
        {"ten minutes", 600, "10:00"},
        {"hour minute second", 3661, "1:01:01"},
        {"day hour minute second", 90061, "1:01:01:01"},
        {"hundred days", 100 * 86400.0, "100:00:00:00"},
    };
    for (const SpanCase& c : cases)
    {
        EXPECT_EQ(TimerUtils::TimeSpanToString(TimeSpan::FromSeconds(c.seconds)), c.expected) << c.name;
    }
}

TEST(TimerUtils, TimeSpanToStringModifiedTable)
{
    struct Case
    {
        const char* name;
        double seconds;
        bool forceUseHours;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"below a minute", 45.9, false, "45" + ABBR},
        {"below an hour", 65, false, "1:05"},
        {"just below an hour", 3599, false, "59:59"},
        {"exactly an hour", 3600, false, "1hr 0m"},
        {"below a day", 3661, false, "1hr 1m"},
        {"exactly a day", 86400, false, "1d 0hr"},
        {"exactly a day in hours", 86400, true, "24hr 0m"},
        {"past a day", 90061, false, "1d 1hr"},
        {"past a day in hours", 90061, true, "25hr 1m"},
        {"force has no effect below a day", 3661, true, "1hr 1m"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(TimerUtils::TimeSpanToStringModified(TimeSpan::FromSeconds(c.seconds), c.forceUseHours),
                  c.expected)
            << c.name;
    }
}

TEST(TimerUtils, TimeSpanToStringModifiedAlternativeTable)
{
    const std::vector<SpanCase> cases = {
        {"below an hour", 45, "0:45"},       {"below a day", 3661, "1hr 1:01"},
        {"past a day", 90061, "25hr 1:01"},  {"exactly two days", 48 * 3600.0, "48hr 0:00"},
        {"past two days", 176461, "2d 1hr"},
    };
    for (const SpanCase& c : cases)
    {
        EXPECT_EQ(TimerUtils::TimeSpanToStringModifiedAlternative(TimeSpan::FromSeconds(c.seconds)),
                  c.expected)
            << c.name;
    }
}

TEST(TimerUtils, TimeSpanToStringShortTable)
{
    const std::vector<SpanCase> cases = {
        {"seconds", 45, "45s"},
        {"just below a minute", 59.9, "59s"},
        {"whole minutes", 300, "5m"},
        {"minutes and seconds", 307, "5m 7s"},
        {"exactly an hour", 3600, "1h"},
        {"whole hours", 10800, "3h"},
        {"hours and minutes", 11100, "3h 5m"},
        {"hours, seconds left out", 10801, "3h"},
        {"exactly a day", 86400, "1d"},
        {"whole days", 172800, "2d"},
        {"days and hours", 183600, "2d 3h"},
    };
    for (const SpanCase& c : cases)
    {
        EXPECT_EQ(TimerUtils::TimeSpanToStringShort(TimeSpan::FromSeconds(c.seconds)), c.expected) << c.name;
    }
}

TEST(TimerUtils, DurationToStringTable)
{
    const std::vector<SpanCase> cases = {
        {"seconds and hundredths", 5.25, "5.25" + ABBR},
        {"below a second", 0.5, "0.50" + ABBR},
        {"zero", 0, "0.00" + ABBR},
        {"hundredths truncated", 1.239, "1.23" + ABBR},
        {"minute and a half second", 65.5, "1:05.50"},
        {"an hour", 3600, "1:00:00.00"},
        {"negative has no sign", -5.5, "5.50" + ABBR},
        {"negative below a second", -0.25, "0.25" + ABBR},
        {"hundred days", 100 * 86400.0, "100:00:00:00.00"},
        // Values that round up to a whole second or minute are written as that second or minute.
        {"rounds up to a second", 0.9996, "1.00" + ABBR},
        {"rounds up to a minute", 59.9996, "1:00.00"},
        {"negative rounds up to a second", -0.9996, "1.00" + ABBR},
    };
    for (const SpanCase& c : cases)
    {
        EXPECT_EQ(TimerUtils::DurationToString(c.seconds), c.expected) << c.name;
    }
}

TEST(TimeSpan, FieldsTruncateTowardZeroAndCarryTheSign)
{
    const TimeSpan span = TimeSpan::FromSeconds(-90061.5);
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -1);
    EXPECT_EQ(span.Minutes(), -1);
    EXPECT_EQ(span.Seconds(), -1);
    EXPECT_EQ(span.Milliseconds(), -500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), -90061.5);
    // Negative spans are written from their absolute value.
    EXPECT_EQ(TimerUtils::DurationToString(-90061.5), "1:01:01:01.50");
}

TEST(TimeSpan, FromSecondsRoundsToTheMillisecondHalvesAwayFromZero)
{
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 10'010'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0025).Ticks(), -30'000);
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(1e300).Ticks(), std::numeric_limits<int64_t>::max());
}

TEST(TimeSpanExtension, SubtractAndCompareSeconds)
{
    EXPECT_DOUBLE_EQ(TimeSpanExtension::SubtractSeconds(TimeSpan::FromSeconds(90), 30.5).TotalSeconds(),
                     59.5);
    EXPECT_EQ(TimeSpanExtension::CompareSeconds(TimeSpan::FromSeconds(10), 11), -1);
    EXPECT_EQ(TimeSpanExtension::CompareSeconds(TimeSpan::FromSeconds(10), 9.999), 1);
    EXPECT_EQ(TimeSpanExtension::CompareSeconds(TimeSpan::FromSeconds(10), 10), 0);
    EXPECT_EQ(TimeSpanExtension::CompareSeconds(TimeSpan::FromSeconds(10), std::nan("")), 0);
}

class DateTimeZone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("TZ");
        m_HadZone = previous != nullptr;
        if (m_HadZone)
        {
            m_PreviousZone = previous;
        }
        // Two hours east of UTC, no daylight saving.
        setenv("TZ", "XYZ-2", 1);
        tzset();
    }
    void TearDown() override
    {
        if (m_HadZone)
        {
            setenv("TZ", m_PreviousZone.c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_HadZone = false;
    std::string m_PreviousZone;
};

TEST_F(DateTimeZone, CalendarFieldsAndLocalConversion)
{
    const DateTime utc = DateTime::Epoch().AddSeconds(1700000000.25);
    EXPECT_EQ(utc.Year(), 2023);
    EXPECT_EQ(utc.Month(), 11);
    EXPECT_EQ(utc.Day(), 14);
    EXPECT_EQ(utc.Hour(), 22);
    EXPECT_EQ(utc.Minute(), 13);
    EXPECT_EQ(utc.Second(), 20);
    EXPECT_EQ(utc.Millisecond(), 250);

    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(local.Day(), 15);
    EXPECT_EQ(local.Hour(), 0);
    EXPECT_EQ(local.Millisecond(), 250);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToLocalTime(), local);
    EXPECT_EQ(utc.ToUniversalTime(), utc);

    // Seconds since the epoch: a local date-time is taken as it is, or converted first.
    EXPECT_EQ(ServerTime::ConvertDateTimeToUTCSeconds(DateTime::Epoch()), 0);
    EXPECT_EQ(ServerTime::ConvertUTCSecondsToDateTime(1700000000.25), utc);
    EXPECT_EQ(ServerTime::ConvertUTCSecondsToLocalDateTime(1700000000.25), local);
    EXPECT_EQ(ServerTime::ConvertDateTimeToUTCSeconds(utc), 1700000000);
    EXPECT_EQ(ServerTime::ConvertDateTimeToUTCSeconds(local), 1700000000 + 7200);
    EXPECT_EQ(ServerTime::ConvertLocalDateTimeToUTCSeconds(local), 1700000000);
    EXPECT_EQ(ServerTime::ConvertLocalDateTimeToUTCSeconds(utc), 1700000000);
    // Truncated toward zero.
    EXPECT_EQ(ServerTime::ConvertDateTimeToUTCSeconds(DateTime::Epoch().AddSeconds(-1.5)), -1);

    const DateTime before = DateTime(1969, 12, 31, 23, 59, 59, 0, DateTime::Kind::Utc);
    EXPECT_EQ(before.TicksSinceEpoch(), -TimeSpan::TicksPerSecond);
    EXPECT_EQ(before.Year(), 1969);
    EXPECT_EQ(before.Second(), 59);
}
} // namespace
