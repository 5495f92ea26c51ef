/*
 * Checks how configuration assets are found by type name, kept once loaded, and asked for again
 * after a missing or malformed file. Each test gets a package folder of its own and writes JSON
 * resources into it while the runtime is already up, so the order of writing and asking is what a
 * test controls. Further tests cover the rule sets that the common configuration picks up by path,
 * and the tracking calls, which do nothing here but warn.
 */
#include "vantor/AppTrackingTransparency.h"
#include "vantor/CommonConfig.h"
#include "vantor/CommonInit.h"
#include "vantor/ConfigSystem.h"

#include "Engine/ComponentRegistry.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace FoundationTests
{
// Counts its loads in a static, so the number outlives the objects and the runtime. A test that
// reads it sets it to 0 first.
class LoadCountedConfig final : public Vantor::VantorConfigBase
{
public:
    static inline int s_Loads = 0;
    int m_Value = 0;

protected:
    void OnAfterLoad() override { ++s_Loads; }
};

// Has no fields because the rule set test looks only at whether a slot is filled and from which
// path.
class RuleSet final : public Engine::DataAsset
{
};
} // namespace FoundationTests

namespace
{
namespace fs = std::filesystem;

// A package folder of its own with a resources folder the test writes into.
class ConfigSystemTest : public ::testing::Test
{
protected:
    // The process id and the test name keep test processes that run side by side out of each
    // other's folders. A folder left by an earlier run is removed first, since the first test
    // relies on its resource not being there yet.
    ConfigSystemTest()
        : m_Package(fs::temp_directory_path() /
                    ("marquee-config-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        fs::remove_all(m_Package);
        fs::create_directories(m_Package / "resources");
        Engine::ComponentRegistry::RegisterAsset<FoundationTests::LoadCountedConfig>(
            "FoundationTests.LoadCountedConfig")
            .Field("m_Value", &FoundationTests::LoadCountedConfig::m_Value);
        Engine::ComponentRegistry::RegisterAsset<FoundationTests::RuleSet>("FoundationTests.RuleSet");
        Vantor::CommonConfig::RegisterType();
        Engine::RuntimeOptions options;
        options.PackagePath = m_Package.string();
        options.DataPath = (m_Package / "data").string();
        m_Runtime = std::make_unique<Engine::Runtime>(options);
    }
    ~ConfigSystemTest() override
    {
        // The runtime has its data folder inside the package folder, so it ends before the folder
        // is removed.
        m_Runtime.reset();
        fs::remove_all(m_Package);
    }

    void WriteResource(const std::string& path, const std::string& json)
    {
        // The path may hold folders of its own, as the rule set paths do, so the parent is created
        // too. The stream is a temporary that closes at the end of its statement, so the JSON is
        // in the file before the next request.
        const fs::path file = m_Package / "resources" / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    fs::path m_Package;
    std::unique_ptr<Engine::Runtime> m_Runtime;
};

TEST_F(ConfigSystemTest, AConfigurationIsLoadedOnceByItsTypeName)
{
    FoundationTests::LoadCountedConfig::s_Loads = 0;
    EXPECT_EQ(Vantor::ConfigSystem::GetConfig<FoundationTests::LoadCountedConfig>(), nullptr)
        << "not shipped yet";

    WriteResource("FoundationTests.LoadCountedConfig",
                  R"({"type": "FoundationTests.LoadCountedConfig", "fields": {"m_Value": 7}})");
    auto* config = Vantor::ConfigSystem::GetConfig<FoundationTests::LoadCountedConfig>();
    ASSERT_NE(config, nullptr) << "a missing asset is looked for again";
    EXPECT_EQ(config->m_Value, 7);
    // The same pointer and a load count of 1 together show that the second request was answered
    // without loading again.
    EXPECT_EQ(Vantor::ConfigSystem::GetConfig<FoundationTests::LoadCountedConfig>(), config);
    EXPECT_EQ(FoundationTests::LoadCountedConfig::s_Loads, 1);
}

TEST_F(ConfigSystemTest, ADamagedConfigurationAskedForEveryFrameIsLoggedOnceWithACount)
{
    WriteResource("FoundationTests.LoadCountedConfig",
                  R"({"type": "FoundationTests.LoadCountedConfig", "fields": )");
    Engine::LogCapture log;
    // 120 requests pass the counts 1, 10 and 100, which gives the three lines expected below.
    for (int frame = 0; frame < 120; ++frame)
    {
        EXPECT_EQ(Vantor::ConfigSystem::GetConfig<FoundationTests::LoadCountedConfig>(), nullptr);
        m_Runtime->AdvanceFrames(1);
    }
    ASSERT_EQ(log.CountErrors(), 3u) << "the error, then its count at 10 and 100";
    for (const Engine::LogLine& line : log.GetLines())
        EXPECT_THAT(line.Text, ::testing::StartsWith(
                                   "resources/FoundationTests.LoadCountedConfig.json: malformed JSON"));
    EXPECT_THAT(log.GetLines()[1].Text, ::testing::EndsWith("(the same error 10 times so far)"));
    EXPECT_THAT(log.GetLines()[2].Text, ::testing::EndsWith("(the same error 100 times so far)"));

    WriteResource("FoundationTests.LoadCountedConfig",
                  R"({"type": "FoundationTests.LoadCountedConfig", "fields": {"m_Value": 3}})");
    auto* config = Vantor::ConfigSystem::GetConfig<FoundationTests::LoadCountedConfig>();
    ASSERT_NE(config, nullptr) << "a mended file is read on the next request";
    EXPECT_EQ(config->m_Value, 3);
}

TEST_F(ConfigSystemTest, CommonConfigFillsItsMissingRuleSets)
{
    // The three files have the same content and the configuration written below does not mention
    // them. Filled slots therefore come from the paths alone.
    for (const char* path : {Vantor::CommonConfig::ANDROID_RULES_PATH, Vantor::CommonConfig::IOS_RULES_PATH,
                             Vantor::CommonConfig::DEFAULT_RULES_PATH})
    {
        WriteResource(path, R"({"type": "FoundationTests.RuleSet", "fields": {}})");
    }
    WriteResource("Vantor.CommonConfig",
                  R"({"type": "Vantor.CommonConfig", "fields": {"SlackChannelName": "ops"}})");

    Vantor::CommonInit::InitBeforeSceneLoad();
    auto* config = Vantor::ConfigSystem::GetConfig<Vantor::CommonConfig>();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->SlackChannelName, "ops");
    // The JSON leaves this field out, so true is the value it has by default.
    EXPECT_TRUE(config->AutoUpdateSimplygonMeshes);
    ASSERT_NE(config->AndroidRules.Get(), nullptr);
    // With identical files, the resource path is what shows that each set landed in its own slot
    // and none were swapped.
    EXPECT_EQ(config->AndroidRules->GetResourcePath(), Vantor::CommonConfig::ANDROID_RULES_PATH);
    ASSERT_NE(config->IOSRules.Get(), nullptr);
    EXPECT_EQ(config->IOSRules->GetResourcePath(), Vantor::CommonConfig::IOS_RULES_PATH);
    ASSERT_NE(config->DefaultRules.Get(), nullptr);
    EXPECT_EQ(config->DefaultRules->GetResourcePath(), Vantor::CommonConfig::DEFAULT_RULES_PATH);
}

TEST_F(ConfigSystemTest, TrackingAuthorizationIsInertOnThisPlatform)
{
    Engine::LogCapture log;
    bool called = false;
    // The callback is static and refers to a local variable, so it is cleared at the end of the
    // test, before that variable goes out of scope.
    Vantor::AppTrackingTransparency::OnAuthorizationRequestDone = [&](auto) { called = true; };
    Vantor::AppTrackingTransparency::RequestTrackingAuthorization();
    Vantor::AppTrackingTransparency::RegisterAppForAdNetworkAttribution();
    EXPECT_FALSE(called);
    EXPECT_EQ(Vantor::AppTrackingTransparency::TrackingAuthorizationStatus(),
              Vantor::AppTrackingTransparency::AuthorizationStatus::NOT_DETERMINED);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "[Game] Platform '0' not supported"));
    Vantor::AppTrackingTransparency::OnAuthorizationRequestDone = nullptr;
}
} // namespace
