/*
 * Gathers device and quality facts into one "DeviceInfo" event, and reports frame time, memory and
 * battery state at each Update. The event is filled by walking a fixed table whose rows pair a
 * parameter name with a reader. SendDeviceInfo also takes the first battery readings and starts
 * the countdown that Update then runs. Update refreshes the level and the status in turn and
 * reports the kept values in between, so the battery is not read at every frame.
 */
#include "platform/vtganalytics/PerformanceCollector.h"

#include "platform/vtganalytics/Corvid.h"
#include "platform/vtganalytics/MessageContext.h"

#include "vantor/Logging.h"
#include "vantor/QualitySettingsManager.h"

#include "Engine/Application.h"
#include "Engine/GarbageCollector.h"
#include "Engine/Screen.h"
#include "Engine/SystemInfo.h"
#include "Engine/SystemLanguage.h"
#include "Engine/Time.h"
#include "Engine/World/QualitySettings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <variant>

namespace VTGAnalytics
{
namespace
{
using Setting = Vantor::QualitySettingsManager::SettingType;

// The cast cuts toward zero: 0.875 gives 87, and a level of -1 gives -100.
int Percent(float level)
{
    return static_cast<int>(level * 100.0f);
}

// One parameter of the device information: its name and how it is read.
struct DeviceInfoRow
{
    const char* Name;
    // SendDeviceInfo picks the reader by its index here, 0 for whole numbers and 1 for text, so
    // the order of the two alternatives matters.
    std::variant<std::function<int(const Vantor::QualitySettingsManager&)>,
                 std::function<std::string(const Vantor::QualitySettingsManager&)>>
        Read;
};

// An integer setting whose text must be a whole number.
DeviceInfoRow IntSetting(const char* name, Setting setting)
{
    // The reader keeps the name as a bare pointer inside a table that lasts until exit, so the
    // name must last as long, as a string literal does.
    return {name, std::function<int(const Vantor::QualitySettingsManager&)>(
                      [name, setting](const Vantor::QualitySettingsManager& quality) {
                          return PerformanceCollector::QualitySettingToInt(name,
                                                                           quality.GetSettingValue(setting));
                      })};
}

DeviceInfoRow TextSetting(const char* name, Setting setting)
{
    // The setting's text is sent as it stands, with no parsing and so no warning.
    return {name, std::function<std::string(const Vantor::QualitySettingsManager&)>(
                      [setting](const Vantor::QualitySettingsManager& quality)
                      { return quality.GetSettingValue(setting); })};
}

template <class F> DeviceInfoRow Int(const char* name, F read)
{
    return {name, std::function<int(const Vantor::QualitySettingsManager&)>(read)};
}

template <class F> DeviceInfoRow Text(const char* name, F read)
{
    return {name, std::function<std::string(const Vantor::QualitySettingsManager&)>(read)};
}

// The "DeviceInfo" parameters in the order they are sent.
const std::vector<DeviceInfoRow>& DeviceInfoRows()
{
    using Q = const Vantor::QualitySettingsManager&;
    // Built on the first call and then reused. The rows hold readers, not values, so each send
    // reads the current state. Fractions are cut to whole numbers; a lod bias of 1.5 is first
    // scaled by 100 and sent as 150.
    static const std::vector<DeviceInfoRow> s_Rows{
        Int("screen_original_resolution_width", [](Q q) { return q.OriginalScreenResolution().width; }),
        Int("screen_original_resolution_height", [](Q q) { return q.OriginalScreenResolution().height; }),
        Int("screen_refresh_rate_original", [](Q q) { return q.OriginalScreenResolution().refreshRate; }),
        Int("dpi", [](Q) { return static_cast<int>(Engine::Screen::GetDpi()); }),
        Int("graphics_shader_level", [](Q) { return Engine::SystemInfo::GetGraphicsShaderLevel(); }),
        Int("processor_count", [](Q) { return Engine::SystemInfo::GetProcessorCount(); }),
        Text("processor_type", [](Q) { return Engine::SystemInfo::GetProcessorType(); }),
        Text("device_model", [](Q) { return Engine::SystemInfo::GetDeviceModel(); }),
        Int("device_memory", [](Q) { return Engine::SystemInfo::GetSystemMemorySize(); }),
        Text("device_os", [](Q) { return Engine::SystemInfo::GetOperatingSystem(); }),
        Text("system_language", [](Q) { return Engine::SystemLanguage::Get(); }),
        Text("graphics_device_name", [](Q) { return Engine::SystemInfo::GetGraphicsDeviceName(); }),
        Text("graphics_device_vendor", [](Q) { return Engine::SystemInfo::GetGraphicsDeviceVendor(); }),
        Int("graphics_device_memory_mb", [](Q) { return Engine::SystemInfo::GetGraphicsMemorySize(); }),
        Text("quality_current_profile",
             [](Q q)
             {
                 // With no profile the parameter is still sent, with an empty text.
                 const Vantor::QualitySettingsProfile* profile = q.LastAppliedProfile();
                 return profile != nullptr ? profile->GetName() : std::string();
             }),
        Int("quality_target_fps", [](Q) { return Engine::Application::GetTargetFrameRate(); }),
        Int("quality_vsync_count", [](Q) { return Engine::World::QualitySettings::GetVSyncCount(); }),
        Int("quality_refresh_rate", [](Q) { return Engine::Screen::GetCurrentResolution().refreshRate; }),
        IntSetting("quality_target_resolution", Setting::ScreenResolution),
        TextSetting("quality_post_bloom_enabled", Setting::PostBloomEnabled),
        TextSetting("quality_post_colorgrading_enabled", Setting::PostColorGradingEnabled),
        TextSetting("quality_shadows_enabled", Setting::ShadowsEnabled),
        IntSetting("quality_shadows_numcascades", Setting::ShadowNumCascades),
        IntSetting("quality_shadows_resolution", Setting::ShadowResolution),
        Int("quality_lodbias",
            [](Q) { return static_cast<int>(Engine::World::QualitySettings::GetLodBias() * 100.0f); }),
    };
    return s_Rows;
}
} // namespace

int PerformanceCollector::QualitySettingToInt(const char* settingName, const std::string& text)
{
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be consumed: "2048" gives 2048, while "1080p" stops at the p and gives
    // 0, as do an empty text and a number too large for int. A leading space or plus sign is
    // refused too.
    if (!text.empty() && error == std::errc() && end == last)
        return value;
    Vantor::Logging::LogMessage(MessageContext::VTGAnalytics(),
                                std::string("Device information: the quality setting ") + settingName +
                                    " is \"" + text + "\", not a whole number; sent as 0",
                                ELogLevel::Warning);
    return 0;
}

void PerformanceCollector::SendDeviceInfo()
{
    // Checked before the event is built, because an Event is recorded even when it is abandoned
    // half filled.
    Vantor::QualitySettingsManager* quality = Vantor::QualitySettingsManager::ExistingInstance();
    if (quality == nullptr)
        return;
    Event event = Corvid::newEvent("DeviceInfo", "None", 1);
    for (const DeviceInfoRow& row : DeviceInfoRows())
    {
        if (const auto* readInt = std::get_if<0>(&row.Read))
            event.addParameter(row.Name, (*readInt)(*quality));
        else
            event.addParameter(row.Name, std::get<1>(row.Read)(*quality));
    }
    event.record();

    m_nextSampleTime = SAMPLE_RATE_SECONDS;
    m_batteryStatusLookup = {"Unknown", "Charging", "Discharging", "NotCharging", "Full"};
    // Both readings are taken at once, so the first reports need not wait for the sampling turns
    // in Update. The status number is the index into the list above, so the order of its texts is
    // the mapping.
    m_lastBatteryLevel = Percent(Engine::SystemInfo::GetBatteryLevel());
    m_lastBatteryStatus =
        m_batteryStatusLookup[static_cast<std::size_t>(Engine::SystemInfo::GetBatteryStatus())];
}

void PerformanceCollector::Update()
{
    // Done at each update, so events from other threads are recorded even when the main thread
    // records none.
    Event::RecordHandedOver();
    const float dt = Engine::Time::GetUnscaledDeltaTime();
    m_nextSampleTime -= dt;
    if (m_nextSampleTime <= 0.0f)
    {
        if (m_nextSampleIsLevel)
            m_lastBatteryLevel = Percent(Engine::SystemInfo::GetBatteryLevel());
        else
            m_lastBatteryStatus =
                m_batteryStatusLookup[static_cast<std::size_t>(Engine::SystemInfo::GetBatteryStatus())];
        // The countdown restarts at the full interval and the overshoot is dropped: with 0.1 left
        // and a step of 0.25 it reaches -0.15, and the next wait is still whole. As the turn flips
        // below, each reading is renewed at every second sample.
        m_nextSampleTime = SAMPLE_RATE_SECONDS;
        m_nextSampleIsLevel = !m_nextSampleIsLevel;
    }
    Corvid::reportFrameStatistics(static_cast<double>(dt), Engine::GarbageCollector::GetTotalMemory(),
                                  m_lastBatteryLevel, m_lastBatteryStatus);
}
} // namespace VTGAnalytics
