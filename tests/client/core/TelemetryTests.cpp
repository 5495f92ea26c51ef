#include "core/EventManager.h"
#include "core/ExceptionListener.h"
#include "core/GameDebug.h"
#include "core/GameEvents/BootEvents.h"

#include "support/ClientTestSession.h"

#include "qsdkplugin/TestControl.h"

#include "Engine/Debug.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace
{
struct Sent
{
    std::string m_Name;
    std::string m_Text;
};

// Telemetry against the running stand-in SDK: warnings are the "CommandStrataWarning" commands it
// stores, histograms the metrics it records.
class TelemetryTest : public MarqueeTest::ClientTest
{
protected:
    void SetUp() override
    {
        MarqueeTest::ClientTest::SetUp();
        GameDebug::StatsDEnabled(false);
        GameDebug::ErrorStrataWarningEnabled(false);
        GameDebug::ClearLogs(); // counters are per process; start each test without any
        GameDebug::StatsDEnabled(true);
        GameDebug::ErrorStrataWarningEnabled(true);
        m_CommandsBefore = Warnings().size();
        QSDKTest_ClearRecords();
    }

    // The warnings sent since the test began.
    std::vector<Sent> Warnings() const
    {
        std::vector<Sent> sent;
        const auto commands = nlohmann::json::parse(MarqueeTest::ClientTestSession::GetRecords("commands"));
        for (const auto& command : commands)
        {
            if (command.value("name", "") == "CommandStrataWarning")
            {
                sent.push_back(
                    {command["args"][0].get<std::string>(), command["args"][1].get<std::string>()});
            }
        }
        return {sent.begin() + static_cast<std::ptrdiff_t>(std::min(m_CommandsBefore, sent.size())),
                sent.end()};
    }
    // Values of the histogram samples of that key.
    static std::vector<double> Histogram(const std::string& key)
    {
        std::vector<double> values;
        for (const auto& metric :
             nlohmann::json::parse(MarqueeTest::ClientTestSession::GetRecords("metrics")))
        {
            if (metric.value("op", "") == "histogram" && metric.value("key", "") == key)
            {
                values.push_back(metric["value"].get<double>());
            }
        }
        return values;
    }

    std::size_t m_CommandsBefore = 0;
};

TEST(GameDebugKeyTest, KeysNameTheFileAndLine)
{
    EXPECT_EQ(GameDebug::ErrorKey("C:\\Project\\Game\\Station", 12), " Station:12!E");
    EXPECT_EQ(GameDebug::ErrorKey("/src/client/core/Map.cpp", 7), " Map.cpp:7!E");
    EXPECT_EQ(GameDebug::ErrorKey("Plain", 3), " Plain:3!E") << "no separator: the whole path";
}

TEST_F(TelemetryTest, AnErrorIsReportedOnceThenCountedUntilTheFlush)
{
    const auto line = __LINE__ + 1;
    const auto report = [] { GameDebug::LogError("bad"); };
    const std::string key = GameDebug::ErrorKey(__FILE__, line);
    Engine::LogCapture log;

    report();
    std::vector<Sent> sent = Warnings();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].m_Name, "Log_Error");
    EXPECT_EQ(sent[0].m_Text, "bad " + key + "\n\n" + key);
    EXPECT_TRUE(Histogram("Log_Error").empty()) << "no histogram before the flush";
    EXPECT_EQ(log.CountErrors(), 0u) << "counted errors are not printed";

    report();
    report();
    report();
    EXPECT_EQ(Warnings().size(), 1u) << "repeats within a period send nothing";
    EXPECT_TRUE(GameDebug::HasLogs());

    GameDebug::ClearLogs();
    EXPECT_EQ(Histogram("Log_Error"), std::vector<double>{3.0});
    EXPECT_EQ(Warnings().size(), 2u) << "the flush sends the warning again";
    EXPECT_FALSE(GameDebug::HasLogs());

    report();
    EXPECT_EQ(Warnings().size(), 3u) << "after a flush the key is new again";
}

TEST_F(TelemetryTest, FlushSwitchesAndQuietCases)
{
    GameDebug::LogError("once"); // never repeats
    GameDebug::Assert(true, "holds");
    EXPECT_EQ(Warnings().size(), 1u) << "a holding assertion counts nothing";
    GameDebug::ClearLogs();
    EXPECT_EQ(Warnings().size(), 1u) << "a record that never repeated is dropped silently";

    GameDebug::ErrorStrataWarningEnabled(false);
    for (int i = 0; i < 3; ++i)
    {
        GameDebug::Assert(false, "broken");
    }
    EXPECT_TRUE(GameDebug::HasLogs());
    GameDebug::ClearLogs();
    EXPECT_EQ(Warnings().size(), 1u) << "no warnings while they are switched off";
    EXPECT_EQ(Histogram("Log_Assert"), std::vector<double>{2.0}) << "histograms still go";

    GameDebug::StatsDEnabled(false);
    Engine::LogCapture log;
    GameDebug::RestartTime();
    GameDebug::StatsTiming("Boot_Step");
    EXPECT_TRUE(log.GetLines().empty());
    EXPECT_TRUE(Histogram("Boot_Step").empty());

    GameDebug::StatsDEnabled(true);
    Session().PumpFrames(30);
    GameDebug::StatsTiming("Boot_Step");
    EXPECT_TRUE(log.Contains(Engine::LogType::Log, "[Game] Boot_Step:0.5"));
    ASSERT_EQ(Histogram("Boot_Step").size(), 1u);
    EXPECT_NEAR(Histogram("Boot_Step")[0], 0.5, 1e-3);
}

TEST_F(TelemetryTest, ListenerCountsEngineLogErrorsOnlyOnceABootHasConfiguredIt)
{
    auto* listener = Engine::GameObject::Create("Telemetry")->AddComponent<ExceptionListener>();
    Engine::Debug::LogError("before the boot");
    EXPECT_FALSE(GameDebug::HasLogs()) << "not counted before the first boot completion";

    EventManager::Raise(GameEvents::ColdBootCompleteEvent());
    ASSERT_TRUE(listener->GetCatchUnregisteredErrors()) << "the package tuning switches it on";
    EXPECT_EQ(listener->GetClearTime(), 10.0);

    Engine::Debug::LogWarning("only a warning");
    EXPECT_FALSE(GameDebug::HasLogs());
    Engine::Debug::LogError("station broke");
    Engine::Debug::LogError("lookup failed Map:7!E");
    const std::vector<Sent> sent = Warnings();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].m_Text.rfind("station broke", 0), 0u) << "counted under its stack trace";
    EXPECT_EQ(sent[1].m_Text, "lookup failed Map:7!E\n\nMap:7!E") << "the key after the last blank";

    Engine::Debug::LogError("lookup failed Map:7!E");
    Session().PumpFrames(9 * 60);
    EXPECT_TRUE(GameDebug::HasLogs());
    Session().PumpFrames(61);
    EXPECT_FALSE(GameDebug::HasLogs()) << "flushed after ten seconds";
    EXPECT_EQ(Histogram("Log_Error"), std::vector<double>{1.0});

    Engine::DestroyImmediate(listener->GetGameObject());
    Engine::Debug::LogError("after the listener");
    EXPECT_FALSE(GameDebug::HasLogs());
    EventManager::Raise(GameEvents::WarmBootCompleteEvent()); // its listeners are gone with it
}
} // namespace

namespace
{
// Without the SDK no tuning can be read: every key counts as absent.
class TelemetryWithoutTuningTest : public MarqueeTest::ClientTest
{
protected:
    MarqueeTest::ClientTestSession::Options GetSessionOptions() const override
    {
        MarqueeTest::ClientTestSession::Options options;
        options.StartSdk = false;
        options.CreateTeam = false;
        return options;
    }
};

TEST_F(TelemetryWithoutTuningTest, UnreadableTuningSwitchesEverythingOff)
{
    auto* listener = Engine::GameObject::Create("Telemetry")->AddComponent<ExceptionListener>();
    EXPECT_TRUE(GameDebug::StatsDEnabled()) << "on by default before the first boot completion";
    EXPECT_TRUE(GameDebug::ErrorStrataWarningEnabled());

    Engine::LogCapture log;
    EXPECT_NO_THROW(EventManager::Raise(GameEvents::WarmBootCompleteEvent()));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0u) << "the telemetry never fails the boot";
    EXPECT_FALSE(GameDebug::StatsDEnabled());
    EXPECT_FALSE(GameDebug::ErrorStrataWarningEnabled());
    EXPECT_FALSE(listener->GetCatchUnregisteredErrors());
    EXPECT_FALSE(listener->GetAssertNotificationActive());
    EXPECT_EQ(listener->GetClearTime(), ExceptionListener::DEFAULT_CLEAR_TIME);

    GameDebug::LogError("counted without a transport");
    EXPECT_TRUE(GameDebug::HasLogs());
    GameDebug::ClearLogs();
    EXPECT_FALSE(GameDebug::HasLogs());
}
} // namespace
