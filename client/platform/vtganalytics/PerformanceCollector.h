#pragma once

// VTGAnalytics::PerformanceCollector: made at the first start of the analytics library, it sends
// one "DeviceInfo" event per start and the frame statistics every frame (the frame's unscaled
// length, the bytes the runtime holds, the battery level and status) for the rest of the process.
//
//   if (auto* collector = VTGAnalytics::PerformanceCollector::Instance())
//       collector->SendDeviceInfo();                         // Corvid::onWake does this
//
// The battery is sampled every SAMPLE_RATE_SECONDS, level and status in turn, so each is fresh
// every 20 s; the level is 100 and the status empty until the device information is first sent.
// Without a graphics quality manager no device information is sent and the battery state stays as
// it is. The frame path allocates nothing while the library reports no problem. Main thread.

#include "vantor/Singleton.h"

#include <array>
#include <string>

namespace VTGAnalytics
{
class PerformanceCollector final : public Vantor::Singleton<PerformanceCollector>
{
public:
    static constexpr float SAMPLE_RATE_SECONDS = 10.0f;

    // The device information event (see the class comment); then the battery state starts.
    void SendDeviceInfo();
    // Whole-number text of an integer quality setting; an empty or malformed text ("720x1280") is 0,
    // with one warning naming the setting.
    static int QualitySettingToInt(const char* settingName, const std::string& text);

    bool NextSampleIsLevel() const { return m_nextSampleIsLevel; }
    float NextSampleTime() const { return m_nextSampleTime; }
    int LastBatteryLevel() const { return m_lastBatteryLevel; }
    const std::string& LastBatteryStatus() const { return m_lastBatteryStatus; }

protected:
    void Update() override;

private:
    bool m_nextSampleIsLevel = true;
    float m_nextSampleTime = 0.0f;
    int m_lastBatteryLevel = 100;
    std::string m_lastBatteryStatus;
    std::array<std::string, 5> m_batteryStatusLookup;
};
} // namespace VTGAnalytics
