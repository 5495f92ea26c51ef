// The analytics plugin over the analytics library: version packing, the error check after each call,
// events recorded once (and only on the main thread), a missing entry point, the device information
// and the battery sampling of the performance collector, and the sink's version text.

#include "support/NativeAnalytics.h"

#include "platform/Analytics.h"
#include "platform/vtganalytics/Corvid.h"
#include "platform/vtganalytics/EntryPoint.h"
#include "platform/vtganalytics/PerformanceCollector.h"

#include "vantor/Logging.h"
#include "vantor/QualitySettingsManager.h"
#include "vantor/QualitySettingsProfile.h"

#include "vtganalytics/TestControl.h"

#include "Engine/DataAsset.h"
#include "Engine/Runtime.h"
#include "Engine/SystemInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace
{
using MarqueeTest::NativeAnalytics;
using VTGAnalytics::Corvid;

// Keeps its own copies of the context name and the text, because the handler receives the text as
// a view that need not outlive the call.
struct LoggedLine
{
    std::string Context;
    std::string Text;
    ELogLevel Level = ELogLevel::Info;
};

// Starts the engine and listens to the log, but does not wake the plugin. Each test calls Wake
// itself, since some must first set the battery or the quality profile that the plugin reads while
// waking.
class AnalyticsPluginTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The library's records are shared by the whole process, so whatever an earlier test left
        // there is dropped before the runtime starts.
        NativeAnalytics::Reset();
        m_Runtime = std::make_unique<Engine::Runtime>();
        m_Runtime->Start();
        // The handler captures this fixture, so it has to be removed before the fixture is
        // destroyed; the returned id is kept for that.
        m_Handler = Vantor::Logging::AddLogMessageHandler(
            [this](const Vantor::MessageContext::LogMessageContext& context, std::string_view text,
                   ELogLevel level) {
                m_Lines.push_back({std::string(context.ContextName()), std::string(text), level});
            });
    }
    // The handler goes first, so lines logged while the runtime shuts down are not collected. The
    // reset comes last, so events sent during that shutdown do not reach the next test.
    void TearDown() override
    {
        Vantor::Logging::RemoveLogMessageHandler(m_Handler);
        m_Runtime.reset();
        NativeAnalytics::Reset();
    }

    // The plugin's lines at Warning or above.
    std::vector<std::pair<ELogLevel, std::string>> PluginProblems() const
    {
        // Keeps the order in which the lines arrived, which the test of the error and the warning
        // relies on. Lines from other contexts are left out, so their warnings do not upset the
        // counts.
        std::vector<std::pair<ELogLevel, std::string>> problems;
        for (const LoggedLine& line : m_Lines)
            if (line.Context == "VTGAnalytics" &&
                (line.Level == ELogLevel::Warning || line.Level == ELogLevel::Error))
                problems.emplace_back(line.Level, line.Text);
        return problems;
    }
    // Wakes the plugin with a fixed app id. Without a key the parameter keeps its default instead
    // of being overwritten.
    static void Wake(const std::string& apiKey = "")
    {
        Corvid::InitParams params;
        params.appId = "marquee-test";
        if (!apiKey.empty())
            params.apiKey = apiKey;
        Corvid::onWake(params);
    }

    // Held by pointer so that TearDown can end the runtime before the final reset of the library,
    // rather than when the fixture is destroyed.
    std::unique_ptr<Engine::Runtime> m_Runtime;
    Vantor::Logging::HandlerId m_Handler{};
    std::vector<LoggedLine> m_Lines;
};

// The packed value is major * 65536 + minor * 256 + patch, each part masked to its field. Version
// 1.1.0 gives 65536 + 256 = 65792. A part that is too large loses its high bits and does not spill
// into its neighbour: patch 300 leaves 300 - 256 = 44, and minor 256 leaves 0.
TEST(AnalyticsVersionTest, PacksMajorMinorAndPatchIntoTheirFields)
{
    struct Case
    {
        std::uint32_t Major, Minor, Patch, Packed;
    };
    const Case cases[] = {
        {2, 0, 3, 2 * 65536 + 3},      {1, 1, 0, 65792}, {0, 1, 0, 256},
        {2, 256, 0, 2 * 65536},        // the minor keeps its low 8 bits
        {1, 2, 300, 65536 + 512 + 44}, // so does the patch
        {0x10002, 0, 0, 2 * 65536},    // the major its low 16
    };
    for (const Case& c : cases)
        EXPECT_EQ(Corvid::makeVersion(c.Major, c.Minor, c.Patch), c.Packed)
            << c.Major << "." << c.Minor << "." << c.Patch;
}

TEST_F(AnalyticsPluginTest, TheApplicationVersionTextPacksWithAWarningOnlyWhenUnreadable)
{
    struct Case
    {
        const char* Text;
        std::uint32_t Packed;
        bool Warned;
    };
    const Case cases[] = {
        {"2.0.3", Corvid::makeVersion(2, 0, 3), false},   {"1.4", Corvid::makeVersion(1, 4, 0), false},
        {"1.4.2.9", Corvid::makeVersion(1, 4, 2), false}, {"1.beta.2", Corvid::makeVersion(1, 0, 2), true},
        {"7", Corvid::makeVersion(7, 0, 0), true},        {"", 0, true},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case, so that the count below belongs to this text alone.
        m_Lines.clear();
        EXPECT_EQ(Analytics::PackApplicationVersion(c.Text), c.Packed) << c.Text;
        // One warning per text, however many of its parts are unreadable or missing.
        EXPECT_EQ(PluginProblems().size(), c.Warned ? 1u : 0u) << c.Text;
    }
}

TEST_F(AnalyticsPluginTest, AnErrorIsLoggedBeforeTheWarningEachReadToItsFirstNul)
{
    Wake();
    // Drops the lines of the wake itself, so that only those caused by the event are compared.
    m_Lines.clear();
    // Fills the message buffer with a visible character. Reading past the terminating nul would
    // then show as trailing x's and break the comparison below.
    VTGAnalyticsTest_SetBufferFill('x');
    VTGAnalyticsTest_ScriptError("queue full");
    VTGAnalyticsTest_ScriptWarning("slow post");
    // Each scripted message is expected once although creating and recording the event are
    // separate calls: a message that has been read is not reported again.
    Corvid::newEvent("StationUpgraded", "bar", 1).record();
    EXPECT_EQ(PluginProblems(), (std::vector<std::pair<ELogLevel, std::string>>{
                                    {ELogLevel::Error, "queue full"}, {ELogLevel::Warning, "slow post"}}));
    // The scripted error is only logged; the event is recorded all the same.
    EXPECT_EQ(NativeAnalytics::RecordedEvents("StationUpgraded").size(), 1u) << "the game goes on";
}

TEST_F(AnalyticsPluginTest, AnEventReachesTheLibraryOnceHoweverOftenItIsRecorded)
{
    Wake();
    VTGAnalytics::Event event = Corvid::newEvent("ManagerHired", "bar", 1);
    event.addParameter("level", 3);
    event.record();
    // Does nothing, because the event has already been recorded; the count of two events below
    // would be three otherwise.
    event.record();
    // Comes too late. The parameter is dropped without a warning, and the expected shape shows
    // only level=3.
    event.addParameter("late", "ignored");
    {
        // Built, moved and never recorded: its last owner records it.
        VTGAnalytics::Event built = Corvid::newEvent("ManagerPromoted", "bar", 1);
        built.addParameter("level", 4);
        // The move hands over the duty to record. At the end of the block owner is destroyed first
        // and records the event; built, now empty, must then do nothing, or the event would count
        // twice.
        VTGAnalytics::Event owner = std::move(built);
    }
    const auto events = NativeAnalytics::RecordedEvents();
    // Stops here on a wrong count, because the next lines index both events.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(NativeAnalytics::Shape(events[0]), "ManagerHired(bar) level=3");
    EXPECT_EQ(NativeAnalytics::Shape(events[1]), "ManagerPromoted(bar) level=4");
    EXPECT_TRUE(PluginProblems().empty());
}

// An Event records itself when its last owner is destroyed, but the library may only be called on
// the main thread. The destructor on the other thread therefore leaves the recording to the next
// frame.
TEST_F(AnalyticsPluginTest, AnEventGivenUpOnAnotherThreadIsRecordedOnTheMainThreadAtTheNextFrame)
{
    Wake();
    VTGAnalytics::Event event = Corvid::newEvent("Orphan", "none", 1);
    // The thread takes the event over and destroys it as its function ends. Joining at once means
    // the destructor has finished before the checks read the library's records.
    std::thread([&event] { VTGAnalytics::Event last = std::move(event); }).join();
    // The event exists in the library already, since newEvent ran on the main thread; only its
    // recording is outstanding.
    ASSERT_EQ(NativeAnalytics::AllEvents().size(), 1u);
    EXPECT_FALSE(NativeAnalytics::AllEvents()[0].Recorded) << "no call into the library from another thread";
    // A single frame is enough to record what was left over.
    m_Runtime->Tick(1.0f / 60.0f);
    EXPECT_EQ(NativeAnalytics::RecordedEvents("Orphan").size(), 1u);
}

TEST_F(AnalyticsPluginTest, AMissingEntryPointIsSaidOnceByNameAndItsCallsAreSkipped)
{
    // The template argument is the signature of the library function, and the text is the name
    // looked up. This name does not exist in the library.
    VTGAnalytics::EntryPoint<std::uint64_t(const char*)> missing{"corvid_noSuchEntryPoint"};
    // A skipped call returns the zero of its result type, so callers get 0 instead of a crash.
    EXPECT_EQ(missing("a"), 0u);
    EXPECT_EQ(missing("b"), 0u);
    const auto problems = PluginProblems();
    // Two calls, one error: the failed lookup is remembered and not reported again.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].first, ELogLevel::Error);
    EXPECT_NE(problems[0].second.find("corvid_noSuchEntryPoint"), std::string::npos) << problems[0].second;
}

TEST_F(AnalyticsPluginTest, TheApiKeyGoesToTheLibraryAndIntoNoLog)
{
    const std::string key = "k-7c1f-secret";
    Wake(key);
    const nlohmann::json records = NativeAnalytics::Records();
    // The records say only whether a key was given, so its arrival can be checked without storing
    // it.
    EXPECT_TRUE(records["init"]["apiKeyGiven"]);
    EXPECT_EQ(records.dump().find(key), std::string::npos);
    // Looks through the lines of every context and level, including those of the wake, and not
    // just the plugin's problems.
    for (const LoggedLine& line : m_Lines)
        EXPECT_EQ(line.Text.find(key), std::string::npos) << line.Text;
}

// No test code has asked for the QualitySettingsManager here, so the collector finds none at the
// wake. It exists, but sends no DeviceInfo and takes no first battery sample.
TEST_F(AnalyticsPluginTest, WithoutAQualityManagerNoDeviceInformationIsSentAndTheBatteryWaits)
{
    // Differs from the collector's starting value, so a sample taken too early would show as 40
    // instead of 100.
    Engine::SystemInfo::SetBatteryLevel(0.4f);
    Wake();
    EXPECT_TRUE(NativeAnalytics::RecordedEvents("DeviceInfo").empty());
    VTGAnalytics::PerformanceCollector* collector = VTGAnalytics::PerformanceCollector::Instance();
    ASSERT_NE(collector, nullptr);
    EXPECT_EQ(collector->LastBatteryLevel(), 100);
    EXPECT_EQ(collector->LastBatteryStatus(), "");
}

TEST_F(AnalyticsPluginTest, TheDeviceInformationCarriesEveryParameterInOrderAndAnUnreadableSettingAsZero)
{
    // Has to come before Wake, because the device information is sent during the wake and only if
    // the manager exists.
    Vantor::QualitySettingsManager* quality = Vantor::QualitySettingsManager::Instance();
    ASSERT_NE(quality, nullptr);
    using Setting = Vantor::QualitySettingsManager::SettingType;
    auto* profile = Engine::DataAsset::Create<Vantor::QualitySettingsProfile>();
    profile->SetName("Android_High");
    // A resolution text that is no whole number.
    profile->QualitySettings = {{Setting::ScreenResolution, "720x1280"},
                                {Setting::ShadowNumCascades, "2"},
                                {Setting::ShadowResolution, "1024"}};
    quality->ApplyQualityProfile(profile);
    // Clears what applying the profile may have logged, so the one warning counted at the end
    // comes from the wake.
    m_Lines.clear();
    Wake();
    const auto events = NativeAnalytics::RecordedEvents("DeviceInfo");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Instance, "None");
    // Joins each name with its type, so one comparison covers the order, the set of parameters and
    // whether each is sent as a number or as text.
    std::vector<std::string> names;
    for (const NativeAnalytics::Param& parameter : events[0].Parameters)
        names.push_back(parameter.Name + (parameter.IsInt ? ":int" : ":text"));
    EXPECT_EQ(names, (std::vector<std::string>{"screen_original_resolution_width:int",
                                               "screen_original_resolution_height:int",
                                               "screen_refresh_rate_original:int",
                                               "dpi:int",
                                               "graphics_shader_level:int",
                                               "processor_count:int",
                                               "processor_type:text",
                                               "device_model:text",
                                               "device_memory:int",
                                               "device_os:text",
                                               "system_language:text",
                                               "graphics_device_name:text",
                                               "graphics_device_vendor:text",
                                               "graphics_device_memory_mb:int",
                                               "quality_current_profile:text",
                                               "quality_target_fps:int",
                                               "quality_vsync_count:int",
                                               "quality_refresh_rate:int",
                                               "quality_target_resolution:int",
                                               "quality_post_bloom_enabled:text",
                                               "quality_post_colorgrading_enabled:text",
                                               "quality_shadows_enabled:text",
                                               "quality_shadows_numcascades:int",
                                               "quality_shadows_resolution:int",
                                               "quality_lodbias:int"}));
    EXPECT_EQ(events[0].Parameter("quality_current_profile"), "Android_High");
    // "720x1280" starts with digits but is not a whole number, so it becomes 0 rather than 720.
    EXPECT_EQ(events[0].Parameter("quality_target_resolution"), "0");
    EXPECT_EQ(events[0].Parameter("quality_shadows_numcascades"), "2");
    EXPECT_EQ(events[0].Parameter("quality_shadows_resolution"), "1024");
    const auto problems = PluginProblems();
    // Exactly one warning, naming the parameter: the other settings of the profile are readable
    // and add none.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].first, ELogLevel::Warning);
    EXPECT_NE(problems[0].second.find("quality_target_resolution"), std::string::npos) << problems[0].second;
}

// The whole text must be a number that fits an int. A leading space, a fraction or trailing
// letters give 0 with a warning, and so does 99999999999, which is above the int limit of
// 2147483647.
TEST_F(AnalyticsPluginTest, AQualitySettingCountsOnlyAsAWholeNumber)
{
    const std::pair<std::string, int> cases[] = {{"720", 720}, {"-2", -2}, {"", 0},           {"720x1280", 0},
                                                 {" 7", 0},    {"1.5", 0}, {"99999999999", 0}};
    for (const auto& [text, value] : cases)
    {
        m_Lines.clear();
        EXPECT_EQ(VTGAnalytics::PerformanceCollector::QualitySettingToInt("quality_shadows_resolution", text),
                  value)
            << text;
        // Here 0 can stand for "unreadable" only because no case holds the text "0". Adding one
        // would need its own flag for the warning.
        EXPECT_EQ(PluginProblems().size(), value == 0 ? 1u : 0u) << text;
    }
}

TEST_F(AnalyticsPluginTest, TheBatteryLevelIsSampledAfterTenSecondsAndTheStatusAfterTwenty)
{
    // Called for its effect alone: the manager must exist before the wake, or the first battery
    // sample is not taken.
    Vantor::QualitySettingsManager::Instance();
    Engine::SystemInfo::SetBatteryLevel(0.8f);
    Engine::SystemInfo::SetBatteryStatus(Engine::BatteryStatus::Discharging);
    Wake();
    VTGAnalytics::PerformanceCollector* collector = VTGAnalytics::PerformanceCollector::Instance();
    ASSERT_NE(collector, nullptr);
    // The first sample is taken at the wake and given in percent: 0.8 becomes 80.
    EXPECT_EQ(collector->LastBatteryLevel(), 80);
    EXPECT_EQ(collector->LastBatteryStatus(), "Discharging");

    Engine::SystemInfo::SetBatteryLevel(0.55f);
    Engine::SystemInfo::SetBatteryStatus(Engine::BatteryStatus::Charging);
    // 19 frames of 0.5 s make 9.5 s, one frame short of the level's interval.
    m_Runtime->AdvanceFrames(19, 0.5f);
    EXPECT_EQ(collector->LastBatteryLevel(), 80) << "9.5 s: not sampled yet";
    m_Runtime->AdvanceFrames(1, 0.5f);
    EXPECT_EQ(collector->LastBatteryLevel(), 55) << "10 s: the level";
    // The status has its own, longer interval, so it still shows the old value when the level has
    // changed.
    EXPECT_EQ(collector->LastBatteryStatus(), "Discharging");
    // Brings the time to 19.5 s, again one frame short.
    m_Runtime->AdvanceFrames(19, 0.5f);
    EXPECT_EQ(collector->LastBatteryStatus(), "Discharging");
    m_Runtime->AdvanceFrames(1, 0.5f);
    EXPECT_EQ(collector->LastBatteryStatus(), "Charging") << "20 s: the status";

    const nlohmann::json statistics = NativeAnalytics::Records()["frameStatistics"];
    // 19 + 1 + 19 + 1 frames, with no extra report for the wake.
    EXPECT_EQ(statistics["count"], 40) << "one report per frame";
    EXPECT_EQ(statistics["last"]["batteryLevel"], 55);
    // The status changed in the very last frame and is already in that frame's report, so sampling
    // has to come before reporting within a frame.
    EXPECT_EQ(statistics["last"]["batteryStatus"], "Charging");
    EXPECT_DOUBLE_EQ(statistics["last"]["dt"].get<double>(), 0.5);
}
} // namespace
