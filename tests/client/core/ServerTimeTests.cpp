#include "EconomyTestWorld.h"

#include "core/ServerTime.h"
#include "core/ServerTimer.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"

#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "qsdkplugin/TestControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The bundled English table's abbreviation of seconds ("SECONDS_ABBREVIATED").
const std::string ABBR = "s";
constexpr int64_t T0 = EconomyTestWorld::TeamTest::START_TIME;

class ServerTimeTest : public EconomyTestWorld::TeamTest
{
protected:
    // Counts the script's answers to "get_current_time".
    void CountTimeReads()
    {
        RunScript(R"(
reads = [0]
@qsdk.function("get_current_time")
def _counted_time():
    reads[0] += 1
    return qsdk.now()
@qsdk.function("test_time_reads")
def _time_reads():
    return reads[0]
)");
    }
    int64_t TimeReads() { return QSDK::Plugin::CallQSDKFunction("test_time_reads").GetLong(); }
};

TEST_F(ServerTimeTest, AsksTheScriptOncePerWholeSecondOfRealTime)
{
    CountTimeReads();
    // Early in a whole second, so that the frames below stay within it.
    NextRealSecond();
    // The very first request asks.
    EXPECT_EQ(ServerTime::GetCurrentTime(), T0);
    EXPECT_EQ(TimeReads(), 1);

    // Within the same real second the cached value is given even though the clock moved.
    QSDKTest_ShiftServerTime(5);
    Runtime().AdvanceFrames(10);
    EXPECT_EQ(ServerTime::GetCurrentTime(), T0);
    EXPECT_EQ(ServerTime::GetCurrentTime(), T0);
    EXPECT_EQ(TimeReads(), 1);

    // The first request after the next whole second begins asks again.
    NextRealSecond();
    EXPECT_EQ(ServerTime::GetCurrentTime(), T0 + 5);
    EXPECT_EQ(ServerTime::GetCurrentTime(), T0 + 5);
    EXPECT_EQ(TimeReads(), 2);
}

TEST_F(ServerTimeTest, TimersFollowTheServerClock)
{
    const ServerTimer timer(T0 + 10, T0 + 30);
    struct Step
    {
        int64_t moveBy;
        bool elapsed;
        int64_t remaining;
        float progress;
    };
    const std::vector<Step> steps = {
        {0, false, 30, 0.0f},  // before the start
        {20, false, 10, 0.5f}, // halfway
        {10, false, 0, 1.0f},  // the end is now: not yet elapsed
        {1, true, 0, 1.05f},   // one second later
        {9, true, 0, 1.5f},    // not limited above
        {10, true, 0, 2.0f},   // twice its length after the start
    };
    for (const Step& step : steps)
    {
        MoveServerTime(step.moveBy);
        const int64_t now = ServerTime::GetCurrentTime();
        EXPECT_EQ(timer.Elapsed(), step.elapsed) << "at " << now - T0;
        EXPECT_EQ(timer.GetTimeRemaining().TotalSeconds(), static_cast<double>(step.remaining))
            << "at " << now - T0;
        EXPECT_FLOAT_EQ(timer.GetProgress(), step.progress) << "at " << now - T0;
    }
    // An elapsed timer keeps giving zero seconds.
    EXPECT_EQ(timer.ToString(), "0" + ABBR);
}

TEST_F(ServerTimeTest, ZeroLengthTimersAreCompleteButNotElapsedAtOnce)
{
    const ServerTimer fromNow(int64_t{0});
    EXPECT_FALSE(fromNow.Elapsed());
    EXPECT_EQ(fromNow.GetProgress(), 1.0f);
    MoveServerTime(1);
    EXPECT_TRUE(fromNow.Elapsed());
    EXPECT_EQ(ServerTimer(T0 + 50, T0 + 50).GetProgress(), 1.0f);
}

TEST_F(ServerTimeTest, TimerTextIsNeverStaleForCallersThatDoNotPollEverySecond)
{
    const ServerTimer timer(int64_t{65});
    EXPECT_EQ(timer.ToString(), "1:05");
    // A minute later with no question in between: the seconds field is the same (5), the text is not.
    MoveServerTime(60);
    EXPECT_EQ(timer.ToString(), "5" + ABBR);

    // Asked every second, it follows the countdown.
    const ServerTimer perSecond(int64_t{62});
    std::vector<std::string> texts;
    for (int i = 0; i < 4; ++i)
    {
        texts.push_back(perSecond.ToString());
        MoveServerTime(1);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1:02", "1:01", "1:00", "59" + ABBR}));
}

TEST_F(ServerTimeTest, TimerTextsOfBothFormatsShareTheSecondButNotTheFormat)
{
    const ServerTimer shortTimer(int64_t{45});
    EXPECT_EQ(shortTimer.ToString(), "45" + ABBR);
    EXPECT_EQ(shortTimer.ToStringModified(false), "45" + ABBR);

    // Above an hour the two formats differ; each question gets its own format within one second.
    const ServerTimer longTimer(int64_t{90061});
    EXPECT_EQ(longTimer.ToString(), "1:01:01:01");
    EXPECT_EQ(longTimer.ToStringModified(false), "1d 1hr");
    EXPECT_EQ(longTimer.ToStringModified(true), "25hr 1m");
    EXPECT_EQ(longTimer.ToString(), "1:01:01:01");
}

class TimeManagerTest : public ServerTimeTest
{
protected:
    void SetUp() override
    {
        ServerTimeTest::SetUp();
        // A timer of the player, as a feature's command starts it.
        RunCommand(R"(team["Timers"]["daily"] = [qsdk.now() - 100, qsdk.now() + 3500])");
    }
};

TEST_F(TimeManagerTest, NamedTimersAreReadFromTheTeamDocument)
{
    EXPECT_NE(ServerTime::TimeManager(), QSDK::QSDKObject());
    EXPECT_TRUE(ServerTime::HasTimer("daily"));
    EXPECT_FALSE(ServerTime::HasTimer("weekly"));
    EXPECT_FALSE(ServerTime::TimerElapsed("daily", true));
    // An unknown timer answers the default given.
    EXPECT_TRUE(ServerTime::TimerElapsed("weekly", true));
    EXPECT_FALSE(ServerTime::TimerElapsed("weekly", false));
    EXPECT_EQ(ServerTime::TimeRemaining("daily").TotalSeconds(), 3500.0);
    EXPECT_EQ(ServerTime::TimeTotal("daily").TotalSeconds(), 3600.0);

    const QSDK::JSONNode node = ServerTime::GetTimer("daily");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node.Get(int64_t{0}).GetLong(), T0 - 100);
    EXPECT_EQ(ServerTime::GetTimer("weekly"), nullptr);

    MoveServerTime(3501);
    EXPECT_TRUE(ServerTime::TimerElapsed("daily", false));
    EXPECT_EQ(ServerTime::TimeRemaining("daily").TotalSeconds(), 0.0);
}

TEST_F(TimeManagerTest, TimersFromTuningCountDownFromTheScriptsTimes)
{
    ServerTime::GetCurrentTime();
    const ServerTimer daily = ServerTime::CreateTimerFromTuning("daily");
    EXPECT_EQ(daily.GetTimeRemaining().TotalSeconds(), 3500.0);
    EXPECT_EQ(daily.ToStringModified(false), "58:20");

    // A name the script does not keep gives a zero-length timer at now and an error line.
    Engine::LogCapture log;
    const ServerTimer unknown = ServerTime::CreateTimerFromTuning("weekly");
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "Server timer not found: weekly"));
    EXPECT_FALSE(unknown.Elapsed());
    EXPECT_EQ(unknown.GetProgress(), 1.0f);
}

TEST_F(TimeManagerTest, TimeTravelIsTheTeamDocumentsOffset)
{
    EXPECT_EQ(ServerTime::GetTimeTravel().Ticks(), 0);
    RunCommand(R"(team["DebugTimeOffset"] = 7200)");
    EXPECT_EQ(ServerTime::GetTimeTravel().TotalHours(), 2.0);
    // The server time comes as the script gives it, which is moved by the developer offset.
    NextRealSecond();
    EXPECT_EQ(ServerTime::GetCurrentTime(), T0 + 7200);
}

TEST_F(ServerTimeTest, NowIsTheServerTimeInLocalTime)
{
    const DateTime now = ServerTime::Now();
    EXPECT_EQ(now.GetKind(), DateTime::Kind::Local);
    EXPECT_EQ(ServerTime::ConvertLocalDateTimeToUTCSeconds(now), T0);
}
} // namespace
