// Graphics quality profiles: the bundled rule sets matched against a table of devices (equal,
// not-equal and regex tests, inheritance, the resolution and vertical-sync maths they lead to), and the
// manager's rules on profiles made by the test: parent chains and loops, the values in force, the
// resolution and vsync arithmetic, bad values, rule order and the light that follows the shadow size.

#include "vantor/CommonConfig.h"
#include "vantor/GraphicsInit.h"
#include "vantor/LightCustomShadowResolution.h"
#include "vantor/QualitySettingsManager.h"
#include "vantor/QualitySettingsMatchRule.h"
#include "vantor/QualitySettingsProfile.h"

#include "Engine/Application.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/GameObject.h"
#include "Engine/LogCapture.h"
#include "Engine/Runtime.h"
#include "Engine/Screen.h"
#include "Engine/SystemInfo.h"
#include "Engine/World/DeviceFile.h"
#include "Engine/World/Light.h"
#include "Engine/World/QualitySettings.h"
#include "Engine/World/WorldTypes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Vantor::QualitySettingsManager;
using Vantor::QualitySettingsProfile;
using SettingType = QualitySettingsProfile::SettingType;
using Tier = QualitySettingsProfile::QualitySettingsTier;
using Engine::World::QualitySettings;

// A fresh runtime over a package folder (the bundled one, or one the test writes) with a data folder
// of its own and the graphics types registered.
class QualityTest : public ::testing::Test
{
protected:
    // Called by the tests themselves and not by gtest, because each picks its package and some
    // need a second runtime. The types are registered before the runtime is made. The manager is
    // not created here but by the first Instance() call, which leaves room to load a device file
    // or set the screen in between.
    void MakeRuntime(const fs::path& package)
    {
        // One test can make several runtimes in the same process, so the process id alone would
        // not give each its own data folder. The counter does.
        static std::atomic<int> counter{0};
        m_Data = fs::temp_directory_path() /
                 ("marquee-quality-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(m_Data);
        Engine::World::RegisterTypes();
        Vantor::CommonConfig::RegisterType();
        Vantor::GraphicsInit::RegisterTypes();
        Engine::RuntimeOptions options;
        options.PackagePath = package.string();
        options.DataPath = (m_Data / "data").string();
        m_Runtime = std::make_unique<Engine::Runtime>(options);
        // The capture opens after the runtime is up, so what the runtime logs while it is being
        // built is not in it. The manager's start-up lines are, since they come with Instance().
        m_Log = std::make_unique<Engine::LogCapture>();
    }
    // Some tests call this by hand to end a runtime early, and gtest calls it again at the end.
    // The second run is harmless: resetting an empty pointer does nothing, and removing a folder
    // that is gone is no failure. The capture closes before the runtime it listens to, and the
    // folder goes last.
    void TearDown() override
    {
        m_Log.reset();
        m_Runtime.reset();
        std::error_code error;
        fs::remove_all(m_Data, error);
    }

    fs::path m_Data;
    std::unique_ptr<Engine::Runtime> m_Runtime;
    std::unique_ptr<Engine::LogCapture> m_Log;
};

// One device and everything its matched profile must lead to. The name labels the failures of a
// row, since all rows share the same checks.
struct DeviceCase
{
    const char* Name;
    // Relative to the source tree; empty: the engine's own default device.
    const char* DeviceFile;
    const char* Rule;
    const char* Profile;
    // The position of the profile in the matched rule's own list. It need not be 0: the unknown
    // Android device starts at index 1.
    int Index;
    int Width;
    int Height;
    // Refresh rate over target rate, so the 120 Hz flagship at 60 fps expects 120 / 60 = 2.
    int VSyncCount;
    int TargetFrameRate;
    Engine::World::ShadowQuality Shadows;
    int Cascades;
    float LodBias;
    int QualityLevel;
    // Text, unlike the other expectations, because it is compared with the setting's value as the
    // profile stores it.
    const char* ShadowResolution;
};

TEST_F(QualityTest, TheBundledRulesPickEachDevicesProfile)
{
    using Engine::World::ShadowQuality;
    // The width and height are the sizes after the profile has been applied. On the throttled
    // model a 1080x2340 screen asked for 720 becomes 720 x (2340 * 720 / 1080) = 720x1560. A
    // low-end phone that is already 720 wide stays at 720x1520.
    const std::vector<DeviceCase> cases = {
        {"a mid-range phone: Adreno 6xx of another model than the throttled one (not equal)",
         "content/devices/mid-range-android.json", "Android Adreno 6xx", "Android_Medium", 0, 1080, 2340, 1,
         60, ShadowQuality::All, 1, 0.75f, 1, "1024"},
        {"a low-end phone: a Mali-T GPU (regex); 720 is not below its width",
         "content/devices/low-end-android.json", "Android Mali Midgard", "Android_Low", 0, 720, 1520, 2, 30,
         ShadowQuality::Disable, 1, 0.5f, 0, "512"},
        {"the throttled model (equal): low, 720 wide keeping the aspect ratio",
         "tests/client/vantor/devices/adreno-lite-android.json", "Android Adreno 6xx throttled model",
         "Android_Low", 0, 720, 1560, 2, 30, ShadowQuality::Disable, 1, 0.5f, 0, "512"},
        {"a flagship: high over medium over the base, native size, 120 Hz at 60 fps",
         "tests/client/vantor/devices/adreno-flagship-android.json", "Android Adreno 7xx and later",
         "Android_High", 1, 1440, 3120, 2, 60, ShadowQuality::All, 2, 1.5f, 2, "2048"},
        {"a landscape tablet with little graphics memory: 720 high",
         "tests/client/vantor/devices/gles-tablet-android.json", "Android OpenGL ES low memory",
         "Android_Low", 0, 1200, 720, 2, 30, ShadowQuality::Disable, 1, 0.5f, 0, "512"},
        {"an unknown Android device: the default rule", "", "Android default", "Android_Medium", 1, 1080,
         2340, 1, 60, ShadowQuality::All, 1, 0.75f, 1, "1024"},
        {"an iPhone: the iOS set", "tests/client/vantor/devices/iphone.json", "iOS A13 and later", "IOS_High",
         1, 1170, 2532, 1, 60, ShadowQuality::All, 2, 1.0f, 2, "2048"},
        {"a desktop: the default set", "tests/client/vantor/devices/linux-desktop.json", "Default",
         "Desktop_High", 0, 1920, 1080, 1, 60, ShadowQuality::All, 4, 2.0f, 2, "2048"},
    };
    for (const DeviceCase& c : cases)
    {
        MakeRuntime(MARQUEE_PACKAGE_DIR);
        // The empty path must not reach the loader. Skipping it leaves the engine's default
        // device, a 1080x2340 Android phone, in place.
        if (*c.DeviceFile != '\0')
        {
            ASSERT_TRUE(Engine::World::LoadDeviceFile(std::string(MARQUEE_SOURCE_DIR) + "/" + c.DeviceFile))
                << c.Name;
        }
        // This first call creates the manager, which matches the rules and applies a profile at
        // once. The device has to be loaded by then, or the default device would be matched
        // instead.
        QualitySettingsManager* manager = QualitySettingsManager::Instance();
        ASSERT_NE(manager, nullptr) << c.Name;
        ASSERT_NE(manager->MatchedRule(), nullptr) << c.Name;
        EXPECT_EQ(manager->MatchedRule()->Name, c.Rule) << c.Name;
        ASSERT_NE(manager->LastAppliedProfile(), nullptr) << c.Name;
        EXPECT_EQ(manager->LastAppliedProfile()->GetName(), c.Profile) << c.Name;
        EXPECT_EQ(manager->LastAppliedProfileIndex(), c.Index) << c.Name;
        // The reverse lookup has to give the same index as the one recorded when the profile was
        // applied.
        EXPECT_EQ(manager->GetQualityProfileIndexByProfile(manager->LastAppliedProfile()), c.Index) << c.Name;
        EXPECT_EQ(Engine::Screen::GetWidth(), c.Width) << c.Name;
        EXPECT_EQ(Engine::Screen::GetHeight(), c.Height) << c.Name;
        EXPECT_EQ(QualitySettings::GetVSyncCount(), c.VSyncCount) << c.Name;
        EXPECT_EQ(Engine::Application::GetTargetFrameRate(), c.TargetFrameRate) << c.Name;
        EXPECT_EQ(QualitySettings::GetShadows(), c.Shadows) << c.Name;
        EXPECT_EQ(QualitySettings::GetShadowCascades(), c.Cascades) << c.Name;
        EXPECT_FLOAT_EQ(QualitySettings::GetLodBias(), c.LodBias) << c.Name;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.QualityLevel) << c.Name;
        EXPECT_EQ(manager->GetSettingValue(SettingType::ShadowResolution), c.ShadowResolution) << c.Name;
        EXPECT_TRUE(
            m_Log->Contains(Engine::LogType::Log,
                            std::string("[QualitySettings] Quality Settings: Found Rule Match: ") + c.Rule))
            << c.Name;
        EXPECT_EQ(m_Log->CountErrors(), 0u) << c.Name;
        // Ends this row's runtime so that the next row gets a manager of its own. When an ASSERT
        // leaves the loop early, this call is skipped and gtest's own call cleans up.
        TearDown();
    }
}

TEST_F(QualityTest, StartUpLogsTheHardwareAndRecordsTheScreenBeforeAnyChange)
{
    MakeRuntime(MARQUEE_PACKAGE_DIR);
    ASSERT_TRUE(Engine::World::LoadDeviceFile(std::string(MARQUEE_SOURCE_DIR) +
                                              "/tests/client/vantor/devices/adreno-lite-android.json"));
    QualitySettingsManager* manager = QualitySettingsManager::Instance();
    // The profile has shrunk the screen to 720x1560 by now, so the recorded size must have been
    // taken before it was applied. The 60 is the refresh rate.
    EXPECT_EQ(manager->OriginalScreenResolution(), (Engine::Resolution{1080, 2340, 60}));
    EXPECT_TRUE(
        m_Log->Contains(Engine::LogType::Log,
                        "========== GRAPHICS HARDWARE ===========:\nplatform: Android\n"
                        "graphicsDeviceName: Adreno (TM) 618\ngraphicsDeviceVendor: Qualcomm\n"
                        "graphicsDeviceVersion: Vulkan 1.1.128 [Adreno]\ngraphicsDeviceType: Vulkan\n"));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Log,
                                "deviceName: Marquee Phone Lite\ndeviceModel: Marquee Phone 7 Lite"));
    // The line shows the device's value beside the pattern, which is how a log tells why a rule
    // did or did not match.
    EXPECT_TRUE(
        m_Log->Contains(Engine::LogType::Log,
                        "Quality Settings: Testing field 'DeviceModel' = 'Marquee Phone 7 Lite' with pattern "
                        "'Marquee Phone 7 Lite' with comparison 'Equal'"));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Log,
                                "Quality Settings: Changing portrait resolution from 1080x2340 to 720x1560"));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Log, "Quality Settings: Setting base quality tier Low:0"));

    // The developer menu applies another of the rule's profiles; -1 restores the recorded size.
    ASSERT_EQ(manager->GetNumQualityProfiles(), 2);
    // With two profiles the valid indices are 0 and 1, so 2 is the first one past the end and -1
    // the first one before the start.
    EXPECT_EQ(manager->GetQualityProfileByIndex(2), nullptr);
    EXPECT_EQ(manager->GetQualityProfileByIndex(-1), nullptr);
    manager->ApplyQualityProfileByIndex(5);
    EXPECT_EQ(manager->LastAppliedProfileIndex(), 0) << "an index outside the rule changes nothing";
    // The size goes back from 720x1560 to the recorded one, although the profile that asked for
    // 720 is still the last applied.
    manager->SetScreenResolution(-1);
    EXPECT_EQ(Engine::Screen::GetCurrentResolution(), (Engine::Resolution{1080, 2340, 60}));
}

// Profiles and rule sets made by the test, on a package whose rules match nothing, so that nothing is
// applied at creation.
class ManagerTest : public QualityTest
{
protected:
    // The files are written before the runtime and the manager are made, since the manager reads
    // the rules when it is created. Both sets hold a rule whose test fails on the default device.
    // Leaving the tests out would not do, because a rule without tests matches every device.
    void SetUp() override
    {
        m_Package =
            fs::temp_directory_path() / ("marquee-quality-package-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Package);
        // No field names a rule set here, so the sets written next are found by their paths.
        Write("Vantor.CommonConfig", R"({"type": "Vantor.CommonConfig", "fields": {}})");
        Write("QualitySettings/RuleSets/DefaultQualityRules",
              R"({"type": "Vantor.QualitySettingsMatchRuleSet", "fields": {"RulesInOrder": [
                  {"Name": "Nothing", "MatchRules": [{"CompareField": "DeviceModel", "CompareType": "Equal",
                                                     "Pattern": "no such phone"}]}]}})");
        Write("QualitySettings/RuleSets/AndroidQualityRules",
              R"({"type": "Vantor.QualitySettingsMatchRuleSet", "fields": {"RulesInOrder": [
                  {"Name": "Nothing", "MatchRules": [{"CompareField": "DeviceModel", "CompareType": "Regex",
                                                     "Pattern": "^Nokia"}]}]}})");
        MakeRuntime(m_Package);
        m_Manager = QualitySettingsManager::Instance();
        // The listener is added once the manager exists, so whatever happened at creation is not
        // recorded. That is nothing here, as no rule matches.
        m_Manager->OnGraphicsSettingChanged.Add([this](SettingType setting, const std::string& value)
                                                { m_Applied.emplace_back(setting, value); });
    }
    // The base class ends the runtime first, and then the package it was reading is removed. The
    // two steps are separate so that a test can call the base version alone and start a new
    // runtime over the same files.
    void TearDown() override
    {
        QualityTest::TearDown();
        std::error_code error;
        fs::remove_all(m_Package, error);
    }

    // Opening the file for writing empties it, so a second call with the same path replaces the
    // resource. A test that does this needs a new runtime afterwards for the manager to read the
    // new rules.
    void Write(const std::string& path, const std::string& json) const
    {
        const fs::path file = m_Package / "resources" / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    // Makes a profile in memory with no resource behind it. The parent may be null. The settings
    // keep their order and may name a type twice, which the override test uses.
    static QualitySettingsProfile* Profile(const std::string& name, QualitySettingsProfile* parent, Tier tier,
                                           std::vector<QualitySettingsProfile::QualitySetting> settings)
    {
        auto* profile = Engine::DataAsset::Create<QualitySettingsProfile>();
        profile->SetName(name);
        profile->ParentProfile = parent;
        profile->BaseQualityTier = tier;
        profile->QualitySettings = std::move(settings);
        return profile;
    }

    fs::path m_Package;
    // Set once in SetUp. A test that replaces the runtime asks Instance() again and keeps the
    // result in a local variable instead of using this one.
    QualitySettingsManager* m_Manager = nullptr;
    // Each setting the manager announces, in order, with its text as written in the profile. It
    // keeps growing, so a test clears it before checking a second profile.
    std::vector<std::pair<SettingType, std::string>> m_Applied;
};

TEST_F(ManagerTest, WithoutAMatchingRuleNothingIsApplied)
{
    EXPECT_EQ(m_Manager->MatchedRule(), nullptr);
    // Without a matched rule there is no list of profiles, and the getters answer 0, null, -1 and
    // an empty text instead of failing.
    EXPECT_EQ(m_Manager->GetNumQualityProfiles(), 0);
    EXPECT_EQ(m_Manager->GetQualityProfileByIndex(0), nullptr);
    EXPECT_EQ(m_Manager->LastAppliedProfileIndex(), -1);
    EXPECT_EQ(m_Manager->GetSettingValue(SettingType::TargetFramerate), "");
    // Index 0 would be valid in a rule with profiles. Here there is nothing to apply, so the last
    // index stays -1.
    m_Manager->ApplyQualityProfileByIndex(0);
    EXPECT_EQ(m_Manager->LastAppliedProfileIndex(), -1);
    EXPECT_EQ(Engine::Screen::GetCurrentResolution(), (Engine::Resolution{1080, 2340, 60}));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1) << "the engine keeps its own settings";
}

TEST_F(ManagerTest, AncestorsApplyFirstAndTheProfileOverridesThem)
{
    using S = SettingType;
    // The chain is A, then its parent B, then B's parent C. LodBias is set at each level, and
    // twice in A, so the value that wins shows the order in which they are applied.
    QualitySettingsProfile* c =
        Profile("C", nullptr, Tier::Low, {{S::LodBias, "0.5"}, {S::ShadowNumCascades, "4"}});
    QualitySettingsProfile* b =
        Profile("B", c, Tier::Low, {{S::LodBias, "0.75"}, {S::ShadowsEnabled, "false"}});
    QualitySettingsProfile* a =
        Profile("A", b, Tier::High, {{S::ShadowsEnabled, "TRUE"}, {S::LodBias, "1.25"}, {S::LodBias, "1.5"}});
    QualitySettingsProfile* changed = nullptr;
    m_Manager->OnGraphicsProfileChanged.Add([&changed](QualitySettingsProfile* profile)
                                            { changed = profile; });
    m_Manager->ApplyQualityProfile(a);

    // Each type once, in the order it was first stored (C's types first).
    EXPECT_EQ(m_Applied, (std::vector<std::pair<S, std::string>>{
                             {S::LodBias, "1.5"}, {S::ShadowNumCascades, "4"}, {S::ShadowsEnabled, "TRUE"}}));
    // LodBias goes through 0.5 from C, 0.75 from B, then 1.25 and 1.5 from A. The later of A's two
    // entries wins, and the type keeps the first place that C gave it.
    EXPECT_FLOAT_EQ(QualitySettings::GetLodBias(), 1.5f);
    EXPECT_EQ(QualitySettings::GetShadowCascades(), 4);
    // B's "false" is overridden by A's "TRUE", so capital letters are accepted. The announced text
    // keeps the spelling of the profile.
    EXPECT_EQ(QualitySettings::GetShadows(), Engine::World::ShadowQuality::All);
    // B and C are both Low, which would be level 0. A is High, level 2, and no parent's tier takes
    // part.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 2) << "the tier is the applied profile's own";
    EXPECT_TRUE(QualitySettings::GetExpensiveChangesApplied());
    EXPECT_EQ(changed, a);
    EXPECT_EQ(m_Manager->LastAppliedProfile(), a);

    // A second profile without a type that the first set applies the first one's value again.
    m_Applied.clear();
    // D sets only the cascades, which go from 4 to 2. The other two values stay in force from A
    // and are announced again in the same order as before, so values gather over successive
    // profiles.
    m_Manager->ApplyQualityProfile(Profile("D", nullptr, Tier::Medium, {{S::ShadowNumCascades, "2"}}));
    EXPECT_EQ(m_Applied, (std::vector<std::pair<S, std::string>>{
                             {S::LodBias, "1.5"}, {S::ShadowNumCascades, "2"}, {S::ShadowsEnabled, "TRUE"}}));
    // Applying null is ignored, and D remains the last applied profile.
    m_Manager->ApplyQualityProfile(nullptr);
    EXPECT_EQ(m_Manager->LastAppliedProfile()->GetName(), "D");
}

TEST_F(ManagerTest, AParentChainThatLoopsIsCutWhereItWouldRepeat)
{
    using S = SettingType;
    QualitySettingsProfile* self = Profile("A", nullptr, Tier::Medium, {{S::LodBias, "0.8"}});
    // The profile can only become its own parent once it exists, so the link is set after
    // creation.
    self->ParentProfile = self;
    m_Manager->ApplyQualityProfile(self);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning,
                                "[QualitySettings] Quality Settings: circular reference: A references A"));
    // One entry shows that the profile was applied a single time despite the loop.
    EXPECT_EQ(m_Applied, (std::vector<std::pair<S, std::string>>{{S::LodBias, "0.8"}}));

    QualitySettingsProfile* x = Profile("X", nullptr, Tier::Medium, {{S::ShadowNumCascades, "2"}});
    QualitySettingsProfile* y = Profile("Y", x, Tier::Medium, {{S::ShadowNumCascades, "4"}});
    // Y was made with X as its parent, and this closes the loop. Applying X goes on to Y and stops
    // there, because Y's parent is X again. Y's 4 is applied first and X's 2 replaces it.
    x->ParentProfile = y;
    m_Manager->ApplyQualityProfile(x);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning, "circular reference: X references Y"));
    EXPECT_EQ(QualitySettings::GetShadowCascades(), 2) << "Y first, then X over it";
}

TEST_F(ManagerTest, TheResolutionOnlyEverLowersTheRecordedSizeKeepingItsAspect)
{
    struct Case
    {
        const char* Name;
        Engine::ScreenOrientation Orientation;
        int Request;
        int Width;
        int Height;
    };
    // The rows run in order on the same screen, and each starts from what the last one left. The
    // second therefore expects 720x1560 from the first and not the native size. In the last row
    // the request is the height, so the width is 1080 * 720 / 2340 = 332.3, cut to 332.
    const Case cases[] = {
        {"720 on a portrait 1080x2340", Engine::ScreenOrientation::Portrait, 720, 720, 1560},
        {"1200 is above the width: nothing", Engine::ScreenOrientation::Portrait, 1200, 720, 1560},
        {"-1 restores the native size", Engine::ScreenOrientation::Portrait, -1, 1080, 2340},
        {"upside down counts as landscape: 720 high", Engine::ScreenOrientation::PortraitUpsideDown, 720, 332,
         720},
    };
    // A safe area that differs from the whole screen serves as a witness: if it survives the call,
    // asking for the native size while it is already in use left the screen alone.
    const Engine::Rect notch{0.0f, 0.0f, 1080.0f, 2250.0f};
    Engine::Screen::SetSafeArea(notch);
    m_Manager->SetScreenResolution(-1);
    EXPECT_EQ(Engine::Screen::GetSafeArea(), notch) << "the native size again changes nothing";
    for (const Case& c : cases)
    {
        // The orientation is set before the request because it decides which side the requested
        // number stands for.
        Engine::Screen::SetOrientation(c.Orientation);
        m_Manager->SetScreenResolution(c.Request);
        EXPECT_EQ(Engine::Screen::GetWidth(), c.Width) << c.Name;
        EXPECT_EQ(Engine::Screen::GetHeight(), c.Height) << c.Name;
    }
}

TEST_F(ManagerTest, LandscapeResolutionIsTheHeight)
{
    // The base version is called by name, since this class's own TearDown would also remove the
    // package that the next line needs.
    QualityTest::TearDown(); // a new runtime over the same package
    MakeRuntime(m_Package);
    // The size and orientation are set before Instance(), as the manager records the screen when
    // it is created. Every later request is measured against this 2340x1080.
    Engine::Screen::SetResolution(2340, 1080);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    QualitySettingsManager* manager = QualitySettingsManager::Instance();
    manager->SetScreenResolution(720);
    // The request sets the height, and the width follows the aspect ratio: 2340 * 720 / 1080 =
    // 1560.
    EXPECT_EQ(Engine::Screen::GetCurrentResolution(), (Engine::Resolution{1560, 720, 60}));
    EXPECT_TRUE(m_Log->Contains(
        Engine::LogType::Log, "Quality Settings: Changing landscape resolution from 2340x1080 to 1560x720"));
}

TEST_F(ManagerTest, VsyncCountsAreTheNearestWholeRatioOfRefreshToTargetRate)
{
    struct Case
    {
        const char* Name;
        int Refresh;
        int Target;
        bool Enabled;
        int Count;
        // True in the rows where refresh over target is not a whole number: 60 / 45, 90 / 60 and
        // 150 / 60.
        bool Warns;
    };
    // 60 / 45 is 1.33 and goes to 1. The two halfway rows belong together: 90 / 60 = 1.5 and 150 /
    // 60 = 2.5 both give 2. Rounding halves upwards would give 3 for the second, so one row alone
    // would not pin the rule.
    const Case cases[] = {
        {"60 Hz at 60 fps", 60, 60, true, 1, false},
        {"60 Hz at 30 fps", 60, 30, true, 2, false},
        {"60 Hz at 45 fps: a third off, warned", 60, 45, true, 1, true},
        {"90 Hz at 60 fps: halfway goes to the even count", 90, 60, true, 2, true},
        {"150 Hz at 60 fps: halfway goes to the even count", 150, 60, true, 2, true},
        {"a target of 0: no sync", 60, 0, true, 0, false},
        {"a target below 0: no sync", 60, -1, true, 0, false},
        {"off", 60, 60, false, 0, false},
    };
    for (const Case& c : cases)
    {
        // Each row looks for the presence or absence of a warning, so one left from an earlier row
        // would spoil the check.
        m_Log->Clear();
        // The refresh rate and the target are put in place first, because the count is worked out
        // from them during SetVsyncEnabled.
        Engine::Screen::SetRefreshRate(c.Refresh);
        Engine::Application::SetTargetFrameRate(c.Target);
        m_Manager->SetVsyncEnabled(c.Enabled);
        EXPECT_EQ(QualitySettings::GetVSyncCount(), c.Count) << c.Name;
        EXPECT_EQ(m_Log->Contains(Engine::LogType::Warning, "is not a close factor of refresh rate"), c.Warns)
            << c.Name;
        EXPECT_TRUE(m_Log->Contains(Engine::LogType::Log,
                                    "Quality Settings: Set vSyncCount to " + std::to_string(c.Count) +
                                        " (refresh rate is " + std::to_string(c.Refresh) +
                                        "Hz and target fps is " + std::to_string(c.Target) + ")"))
            << c.Name;
    }
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Log, "Set vSyncCount to 0"));

    // A new target frame rate keeps the sync state: off stays off, on is worked out again.
    Engine::Screen::SetRefreshRate(60);
    // A count of 0 is how the manager sees that sync is off, so a new target rate leaves it at 0.
    QualitySettings::SetVSyncCount(0);
    m_Manager->SetTargetFramerate(30);
    EXPECT_EQ(QualitySettings::GetVSyncCount(), 0);
    // Any whole count above 0 would mean on. The 1 is only a starting state and is replaced by 60
    // / 30 = 2.
    QualitySettings::SetVSyncCount(1);
    m_Manager->SetTargetFramerate(30);
    EXPECT_EQ(QualitySettings::GetVSyncCount(), 2);
    EXPECT_EQ(Engine::Application::GetTargetFrameRate(), 30);
}

TEST_F(ManagerTest, BadValuesAndUnknownSettingsChangeNothingButAreStillAnnounced)
{
    // Each call is bad in a different way: a text where a number is needed, a word that is not
    // accepted as a boolean, a number with something after it, and a setting outside the
    // enumeration. The number with a suffix must be refused whole, not read as 1.5.
    m_Manager->ApplyQualitySetting(SettingType::ScreenResolution, "wide");
    m_Manager->ApplyQualitySetting(SettingType::VsyncEnabled, "yes");
    m_Manager->ApplyQualitySetting(SettingType::LodBias, "1.5x");
    m_Manager->ApplyQualitySetting(static_cast<SettingType>(42), "1");
    EXPECT_EQ(Engine::Screen::GetCurrentResolution(), (Engine::Resolution{1080, 2340, 60}));
    // These are the values the engine starts with. Level 1 is its own level while no profile has
    // been applied.
    EXPECT_EQ(QualitySettings::GetVSyncCount(), 1);
    EXPECT_FLOAT_EQ(QualitySettings::GetLodBias(), QualitySettings::GetLevel(1).lodBias);
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning,
                                "value 'wide' of setting 'ScreenResolution' does not parse"));
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Log, "Unknown setting: 42"));
    // All four calls reached the listener, so a listener cannot take an announcement as proof that
    // the value was applied.
    EXPECT_EQ(m_Applied.size(), 4u);
    EXPECT_EQ(m_Log->CountErrors(), 0u);
}

TEST_F(ManagerTest, RegexTestsMatchAnywhereAndABrokenPatternFailsItsTestWithAnErrorLine)
{
    using Rule = Vantor::QualitySettingsMatchRule;
    // The device values are set directly, without a device file or a new runtime, because a rule
    // reads them each time it is asked.
    Engine::SystemInfo::SetGraphicsDeviceName("Mali-G76 MC4");
    Engine::SystemInfo::SetGraphicsShaderLevel(45);
    // Builds a rule with a single test. The braces fill the entry in the order pattern,
    // comparison, field, which is not the order of the parameters.
    const auto rule = [](Rule::CompareField field, Rule::RuleCompareType type, std::string pattern)
    {
        Rule r;
        r.MatchRules.push_back({std::move(pattern), type, field});
        return r;
    };
    using F = Rule::CompareField;
    using C = Rule::RuleCompareType;
    // The pattern finds "G76" in the middle of "Mali-G76 MC4", so a rule that must match from the
    // start needs its own "^".
    EXPECT_TRUE(rule(F::GraphicsDeviceName, C::Regex, "G7[0-9]").IsMatchForCurrentPlatform()) << "unanchored";
    EXPECT_FALSE(rule(F::GraphicsDeviceName, C::Regex, "mali").IsMatchForCurrentPlatform())
        << "case-sensitive";
    EXPECT_TRUE(rule(F::ShaderLevel, C::Equal, "45").IsMatchForCurrentPlatform());
    // Equal and NotEqual compare the whole text. "Mali-G76" is only the first part of the name, so
    // the two count as different.
    EXPECT_TRUE(rule(F::GraphicsDeviceName, C::NotEqual, "Mali-G76").IsMatchForCurrentPlatform());
    EXPECT_TRUE(Rule().IsMatchForCurrentPlatform()) << "a rule without tests matches every device";
    EXPECT_FALSE(rule(static_cast<F>(12), C::Equal, "x").IsMatchForCurrentPlatform())
        << "an unknown field is empty";
    // An unknown comparison lets the test pass, while an unknown field is compared as an empty
    // text and so fails against "x". The two cases go opposite ways.
    EXPECT_TRUE(rule(F::DeviceModel, static_cast<C>(7), "x").IsMatchForCurrentPlatform())
        << "an unknown comparison";

    // The group is never closed, so the pattern cannot be compiled. The test counts as failed and
    // the error is logged, but no exception reaches the caller.
    EXPECT_FALSE(rule(F::GraphicsDeviceName, C::Regex, "Mali-(G7").IsMatchForCurrentPlatform());
    EXPECT_TRUE(
        m_Log->Contains(Engine::LogType::Error, "pattern 'Mali-(G7' is not a usable regular expression"));

    // All tests must pass; the first failing one ends the walk.
    Rule both = rule(F::GraphicsDeviceName, C::Regex, "^Mali");
    // The first test passes on "Mali", but the shader level is 45 and not 46, so one failure is
    // enough to refuse the rule.
    both.MatchRules.push_back({"46", C::Equal, F::ShaderLevel});
    EXPECT_FALSE(both.IsMatchForCurrentPlatform());
}

TEST_F(ManagerTest, OnlyTheFirstOfTwoMatchingRulesIsChosen)
{
    // The profile is written as a resource because the rule below refers to it by its path.
    Write("QualitySettings/Profiles/P", R"({"type": "Vantor.QualitySettingsProfile", "fields": {
              "BaseQualityTier": "Low", "QualitySettings": [{"Setting": "LodBias", "Value": "0.3"}]}})");
    // Replaces the set that SetUp wrote. The second rule has no tests and would match any device,
    // so only its place behind the first keeps it from being chosen.
    Write("QualitySettings/RuleSets/AndroidQualityRules",
          R"({"type": "Vantor.QualitySettingsMatchRuleSet", "fields": {"RulesInOrder": [
              {"Name": "First", "QualityProfiles": [{"resource": "QualitySettings/Profiles/P"}],
               "MatchRules": [{"CompareField": "DeviceModel", "CompareType": "Regex", "Pattern": "Phone"}]},
              {"Name": "Second", "MatchRules": []}]}})");
    QualityTest::TearDown(); // a new runtime over the same package
    MakeRuntime(m_Package);
    QualitySettingsManager* manager = QualitySettingsManager::Instance();
    ASSERT_NE(manager->MatchedRule(), nullptr);
    EXPECT_EQ(manager->MatchedRule()->Name, "First");
    // The value comes from the first rule's profile, which was applied when the manager was
    // created, without a call from the test.
    EXPECT_FLOAT_EQ(QualitySettings::GetLodBias(), 0.3f);
    EXPECT_FALSE(m_Log->Contains(Engine::LogType::Log, "Found Rule Match: Second"));
}

TEST_F(ManagerTest, WithoutAnyRuleSetNothingMatches)
{
    // Removes the default set as well as the Android one, so there is nothing to fall back on. The
    // common configuration lies outside this folder and stays.
    fs::remove_all(m_Package / "resources" / "QualitySettings");
    QualityTest::TearDown(); // a new runtime over the same package
    MakeRuntime(m_Package);
    QualitySettingsManager* manager = QualitySettingsManager::Instance();
    EXPECT_EQ(manager->MatchedRule(), nullptr);
    // The warning tells this case apart from a set whose rules do not match, as both leave
    // MatchedRule() null.
    EXPECT_TRUE(m_Log->Contains(Engine::LogType::Warning, "no rule set for this platform"));
}

TEST_F(ManagerTest, ALightFollowsTheProfilesShadowSizeWhenItIsOneOfTheAcceptedSizes)
{
    Engine::GameObject* sun = Engine::GameObject::Create("Sun");
    // The light is added before the component that works on it, so the component finds it on the
    // same object.
    auto* light = sun->AddComponent<Engine::World::Light>();
    sun->AddComponent<Vantor::LightCustomShadowResolution>();
    EXPECT_EQ(light->GetShadowCustomResolution(), 1024) << "no value in force: the default";

    using S = SettingType;
    // The component is never called here. The light changes because the component listens for what
    // the manager announces.
    m_Manager->ApplyQualityProfile(Profile("Sharp", nullptr, Tier::High, {{S::ShadowResolution, "2048"}}));
    EXPECT_EQ(light->GetShadowCustomResolution(), 2048);
    m_Manager->ApplyQualityProfile(Profile("Odd", nullptr, Tier::High, {{S::ShadowResolution, "300"}}));
    // 300 is not an accepted size, and the light goes to the default of 1024 instead of keeping
    // the 2048 it had.
    EXPECT_EQ(light->GetShadowCustomResolution(), 1024);
    m_Manager->ApplyQualityProfile(Profile("Small", nullptr, Tier::High, {{S::ShadowResolution, "128"}}));
    EXPECT_EQ(light->GetShadowCustomResolution(), 128);

    // A component without a light does nothing; a destroyed one stops listening.
    Engine::GameObject::Create("Empty")->AddComponent<Vantor::LightCustomShadowResolution>();
    // The object is destroyed at once and not at the end of a frame, so the next profile is
    // announced when the light is already gone. The error count shows that nothing tried to use
    // it.
    Engine::DestroyImmediate(sun);
    m_Manager->ApplyQualityProfile(Profile("Again", nullptr, Tier::High, {{S::ShadowResolution, "512"}}));
    EXPECT_EQ(m_Log->CountErrors(), 0u);
}
} // namespace
