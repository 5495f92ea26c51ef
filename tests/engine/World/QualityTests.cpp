// Quality levels and settings, device and screen information, and device files (whole files applied,
// bad ones refused whole).

#include "../EngineTestSupport.h"

#include "Engine/Application.h"
#include "Engine/Screen.h"
#include "Engine/SystemInfo.h"
#include "Engine/World/DeviceFile.h"
#include "Engine/World/QualitySettings.h"
#include "Engine/World/RenderTexture.h"

#include <gmock/gmock.h>

using namespace EngineTests;
using namespace Engine::World;
using ::testing::ElementsAre;

namespace
{
// Drives the static quality, screen and system-information calls and reads the result back from
// the same calls, with a LogCapture counting what was logged meanwhile. The tests share one
// starting state: levels Low, Medium and High with index 1 chosen, a 1080 by 2340 screen at 60,
// and a device model of "Marquee Phone 7". Device descriptions arrive either as a file loaded by
// path or as text given to ApplyDeviceDescription, and both routes end in those same static
// values. A test that needs the defaults back part-way calls MakeRuntime.
class QualityTest : public EngineTest
{
};

TEST_F(QualityTest, ChoosingALevelPutsItsSettingsInForce)
{
    EXPECT_THAT(QualitySettings::GetNames(), ElementsAre("Low", "Medium", "High"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // The order of the rows matters: the loop starts from level 1, goes to 0 and 2, and ends on
    // level 1 again, which the checks after the loop rely on.
    const struct
    {
        int Level;
        bool Expensive;
        int VSync;
        ShadowQuality Shadows;
        int Cascades;
        float LodBias;
    } cases[] = {
        {0, true, 0, ShadowQuality::Disable, 1, 0.4f},
        {2, false, 1, ShadowQuality::All, 2, 1.0f},
        {1, true, 1, ShadowQuality::HardOnly, 1, 0.7f},
    };
    for (const auto& c : cases)
    {
        QualitySettings::SetQualityLevel(c.Level, c.Expensive);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.Level);
        // The flag reports what the last call was given. Level 2 passes false and still has to
        // show its own vertical sync, shadows, cascades and bias, so the flag does not hold those
        // settings back.
        EXPECT_EQ(QualitySettings::GetExpensiveChangesApplied(), c.Expensive) << c.Level;
        EXPECT_EQ(QualitySettings::GetVSyncCount(), c.VSync) << c.Level;
        EXPECT_EQ(QualitySettings::GetShadows(), c.Shadows) << c.Level;
        EXPECT_EQ(QualitySettings::GetShadowCascades(), c.Cascades) << c.Level;
        EXPECT_FLOAT_EQ(QualitySettings::GetLodBias(), c.LodBias) << c.Level;
    }
    // A single change stays until a level is chosen again.
    QualitySettings::SetShadows(ShadowQuality::Disable);
    EXPECT_EQ(QualitySettings::GetShadows(), ShadowQuality::Disable);
    // SetShadows changes the value in force and not the stored level, so level 1 still says
    // HardOnly while the current value is Disable.
    EXPECT_EQ(QualitySettings::GetLevel(1).shadows, ShadowQuality::HardOnly);
    // Level 1 is already the current one. Choosing it again must still copy its settings, so a
    // shortcut that returns early for an unchanged index would leave the shadows at Disable.
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::GetShadows(), ShadowQuality::HardOnly);
}

TEST_F(QualityTest, OutOfRangeSettingsAreRefusedOrTakenToTheNearestAllowed)
{
    Engine::LogCapture log;
    // With three levels the valid indexes are 0 to 2, so 3 is the first one past the end. A bad
    // index is refused with an error and not moved to the nearest level: going to 2 or 0 would
    // fail the check for 1 below.
    QualitySettings::SetQualityLevel(3);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(log.CountErrors(), 2u);

    // The counts that can be in force are 1, 2 and 4. Asking for 0 gives 1 and asking for 9 gives
    // 4, while 3, equally far from 2 and 4, takes the lower one.
    const struct
    {
        int Asked;
        int Taken;
    } cascades[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {9, 4}};
    for (const auto& c : cascades)
    {
        QualitySettings::SetShadowCascades(c.Asked);
        EXPECT_EQ(QualitySettings::GetShadowCascades(), c.Taken) << c.Asked;
    }
    // Vertical sync is limited rather than refused: 7 becomes 4, the upper end.
    QualitySettings::SetVSyncCount(7);
    EXPECT_EQ(QualitySettings::GetVSyncCount(), 4);
    QualitySettings::SetLodBias(0.5f);
    // Zero and NaN are both refused and leave the 0.5 set before. NaN needs its own care, because
    // a test such as "bias <= 0" is false for it and would let it through.
    QualitySettings::SetLodBias(0.0f);
    QualitySettings::SetLodBias(std::nanf(""));
    EXPECT_FLOAT_EQ(QualitySettings::GetLodBias(), 0.5f);
    // An empty list is refused and the three levels stay, so there is still a level for the
    // current index to point at.
    EXPECT_FALSE(QualitySettings::SetLevels({}, 0));
    EXPECT_EQ(QualitySettings::GetLevelCount(), 3);
}

TEST_F(QualityTest, ScreenAndDeviceValuesAreSettableAndResetByANewRuntime)
{
    EXPECT_EQ(Engine::Screen::GetCurrentResolution(), (Engine::Resolution{1080, 2340, 60}));
    EXPECT_EQ(Engine::Screen::GetOrientation(), Engine::ScreenOrientation::Portrait);
    Engine::Screen::SetResolution(720, 1560, true);
    // The refresh rate is set apart from the size, and the resolution read below joins the two:
    // 720 by 1560 from one call, 90 from the other.
    Engine::Screen::SetRefreshRate(90);
    Engine::Screen::SetOrientation(Engine::ScreenOrientation::LandscapeLeft);
    Engine::SystemInfo::SetGraphicsDeviceType(Engine::GraphicsDeviceType::OpenGLES3);
    Engine::SystemInfo::SetGraphicsShaderLevel(35);
    EXPECT_EQ(Engine::Screen::GetCurrentResolution(), (Engine::Resolution{720, 1560, 90}));
    EXPECT_STREQ(Engine::ToString(Engine::SystemInfo::GetGraphicsDeviceType()), "OpenGLES3");

    Engine::LogCapture log;
    // One bad side refuses the whole call: the height of 100 is valid but is not taken, and the
    // size stays 720 by 1560. The capture starts after the valid calls, so the two errors counted
    // belong to this call and the next.
    Engine::Screen::SetResolution(0, 100);
    Engine::Screen::SetRefreshRate(0);
    EXPECT_EQ(Engine::Screen::GetCurrentResolution(), (Engine::Resolution{720, 1560, 90}));
    EXPECT_EQ(log.CountErrors(), 2u);

    // The new runtime must undo what was set above, for example shader level 35 back to 50 and
    // OpenGLES3 back to Vulkan. A value that outlived its runtime would leak from one test into
    // the next.
    MakeRuntime();
    EXPECT_EQ(Engine::Screen::GetCurrentResolution(), (Engine::Resolution{1080, 2340, 60}));
    EXPECT_EQ(Engine::Screen::GetOrientation(), Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(Engine::SystemInfo::GetGraphicsShaderLevel(), 50);
    EXPECT_EQ(Engine::SystemInfo::GetGraphicsDeviceType(), Engine::GraphicsDeviceType::Vulkan);
}

// Values mostly differ from the defaults, such as 1440 by 3120 at 120, so a member that is not
// applied shows up. The quality index is 1 in both, so there the level names and the cascade count
// tell the new list from the old.
constexpr const char* kFullDevice = R"({
  "platform": "IPhonePlayer",
  "targetFrameRate": 30,
  "device": {"model": "Tablet 3", "name": "Tab", "type": "Handheld", "operatingSystem": "iOS 16",
             "systemMemorySize": 3072, "processorCount": 6},
  "graphics": {"deviceName": "Mali-G52", "deviceVendor": "ARM", "deviceVersion": "OpenGL ES 3.2",
               "deviceType": "OpenGLES3", "deviceID": 7, "deviceVendorID": 5045, "multiThreaded": false,
               "shaderLevel": 45, "memorySize": 1536, "unsupportedRenderTextureFormats": ["RGB111110Float"]},
  "screen": {"width": 1440, "height": 3120, "refreshRate": 120, "dpi": 500, "orientation": "Portrait",
             "fullScreen": true, "safeArea": [0, 80, 1440, 2960]},
  "quality": {"levels": [{"name": "Potato", "vSyncCount": 0, "shadows": "Disable", "lodBias": 0.3},
                         {"name": "Nice", "vSyncCount": 2, "shadows": "All", "shadowResolution": "VeryHigh",
                          "shadowCascades": 4, "lodBias": 1.5, "antiAliasing": 4}],
              "level": 1}
})";

TEST_F(QualityTest, ADeviceFileSetsTheWholeDevice)
{
    m_Package.Write("devices/tablet.json", kFullDevice);
    Engine::LogCapture log;
    ASSERT_TRUE(LoadDeviceFile((m_Package.Path() / "devices/tablet.json").string()));
    // Unknown members are logged as warnings, so a silent load also shows that the reader knows
    // the member names used in the file.
    EXPECT_EQ(log.Count(Engine::LogType::Warning) + log.CountErrors(), 0u);

    EXPECT_EQ(Engine::Application::GetPlatform(), Engine::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(Engine::Application::GetTargetFrameRate(), 30);
    EXPECT_EQ(Engine::SystemInfo::GetDeviceModel(), "Tablet 3");
    EXPECT_EQ(Engine::SystemInfo::GetOperatingSystem(), "iOS 16");
    EXPECT_EQ(Engine::SystemInfo::GetSystemMemorySize(), 3072);
    EXPECT_EQ(Engine::SystemInfo::GetGraphicsDeviceName(), "Mali-G52");
    EXPECT_EQ(Engine::SystemInfo::GetGraphicsDeviceVersion(), "OpenGL ES 3.2");
    EXPECT_EQ(Engine::SystemInfo::GetGraphicsDeviceType(), Engine::GraphicsDeviceType::OpenGLES3);
    EXPECT_EQ(Engine::SystemInfo::GetGraphicsDeviceVendorID(), 5045);
    EXPECT_FALSE(Engine::SystemInfo::GetGraphicsMultiThreaded());
    EXPECT_EQ(Engine::SystemInfo::GetGraphicsShaderLevel(), 45);
    EXPECT_EQ(Engine::SystemInfo::GetGraphicsMemorySize(), 1536);
    EXPECT_FALSE(RenderTexture::SupportsFormat(RenderTextureFormat::RGB111110Float));
    EXPECT_EQ(Engine::Screen::GetCurrentResolution(), (Engine::Resolution{1440, 3120, 120}));
    // The four numbers of the safe area are read as x, y, width and height.
    EXPECT_EQ(Engine::Screen::GetSafeArea(), (Engine::Rect{0, 80, 1440, 2960}));
    EXPECT_THAT(QualitySettings::GetNames(), ElementsAre("Potato", "Nice"));
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    // These values come from "Nice", the second level of the file, so the loader has replaced the
    // list and also put the chosen level in force.
    EXPECT_EQ(QualitySettings::GetShadowResolution(), ShadowResolution::VeryHigh);
    EXPECT_EQ(QualitySettings::GetShadowCascades(), 4);
    EXPECT_FLOAT_EQ(QualitySettings::GetLodBias(), 1.5f);
}

TEST_F(QualityTest, ABadDeviceFileIsRefusedWholeWithTheMemberNamed)
{
    // Several rows put a good value ahead of the bad one, such as the model "X" before a width of
    // "wide", or ARGB32 before "Bogus". Applying members while reading them would leave the good
    // one behind. "level past the list" uses index 1, which fits the three default levels but not
    // the single level in the text, so the index has to be checked against the list that comes
    // with it.
    const struct
    {
        const char* Name;
        const char* Json;
        const char* Named;
    } cases[] = {
        {"not JSON", R"({"device": )", "not JSON"},
        {"wrong type", R"({"device": {"model": "X"}, "screen": {"width": "wide"}})", "screen.width"},
        {"unknown enum name", R"({"device": {"model": "X"}, "graphics": {"deviceType": "Glide"}})",
         "graphics.deviceType"},
        {"unknown format", R"({"graphics": {"unsupportedRenderTextureFormats": ["ARGB32", "Bogus"]}})",
         "unsupportedRenderTextureFormats[1]"},
        {"zero height", R"({"screen": {"height": 0}})", "screen.height"},
        {"level past the list", R"({"quality": {"levels": [{"name": "Only"}], "level": 1}})",
         "quality.level"},
        {"level without a name", R"({"quality": {"levels": [{"vSyncCount": 1}]}})", "quality.levels[0].name"},
        {"root not an object", R"([1, 2])", "(root)"},
    };
    for (const auto& c : cases)
    {
        // A capture for each row keeps an error from an earlier row from satisfying this one.
        Engine::LogCapture log;
        EXPECT_FALSE(ApplyDeviceDescription(c.Json, "case.json")) << c.Name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, c.Named)) << c.Name;
        EXPECT_TRUE(log.Contains(Engine::LogType::Error, "nothing applied")) << c.Name;
        // The device is not reset between rows, so these defaults also show that no earlier row
        // left anything behind.
        EXPECT_EQ(Engine::SystemInfo::GetDeviceModel(), "Marquee Phone 7") << c.Name;
        EXPECT_EQ(Engine::Screen::GetHeight(), 2340) << c.Name;
        EXPECT_EQ(QualitySettings::GetLevelCount(), 3) << c.Name;
        EXPECT_TRUE(RenderTexture::SupportsFormat(RenderTextureFormat::ARGB32)) << c.Name;
    }
    Engine::LogCapture log;
    EXPECT_FALSE(LoadDeviceFile((m_Package.Path() / "devices/missing.json").string()));
    EXPECT_TRUE(log.Contains(Engine::LogType::Error, "cannot be read"));

    // 50,000 arrays inside one member.
    m_Package.Write("devices/deep.json",
                    R"({"device": {"model": )" + std::string(50000, '[') + std::string(50000, ']') + "}}");
    const std::string deep = (m_Package.Path() / "devices/deep.json").string();
    // Nesting far past the limit of 256 has to end as an ordinary refusal. A parser that calls
    // itself once per level, with no limit, could run out of stack on such a file.
    EXPECT_FALSE(LoadDeviceFile(deep));
    EXPECT_TRUE(
        log.Contains(Engine::LogType::Error, "Device file " + deep +
                                                 ": not JSON (arrays and objects nest deeper than the "
                                                 "limit of 256 levels"));
    EXPECT_EQ(Engine::SystemInfo::GetDeviceModel(), "Marquee Phone 7");
}

TEST_F(QualityTest, UnknownMembersAreReportedAndTheRestApplied)
{
    Engine::LogCapture log;
    ASSERT_TRUE(
        ApplyDeviceDescription(R"({"device": {"model": "Y", "colour": "red"}, "extra": 1})", "x.json"));
    EXPECT_EQ(Engine::SystemInfo::GetDeviceModel(), "Y");
    // A nested member is named by its path and one at the root by its bare name. Neither stops the
    // load, unlike a known member with a bad value.
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "device.colour"));
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "extra"));
}

TEST_F(QualityTest, TheBundledDeviceFilesLoadCleanly)
{
    for (const char* file : {"mid-range-android.json", "low-end-android.json"})
    {
        // Starting from the defaults for each file keeps the second from being laid over the
        // values of the first.
        MakeRuntime();
        Engine::LogCapture log;
        EXPECT_TRUE(LoadDeviceFile(std::string(MARQUEE_SOURCE_DIR) + "/content/devices/" + file)) << file;
        EXPECT_EQ(log.Count(Engine::LogType::Warning) + log.CountErrors(), 0u) << file;
    }
}
} // namespace
