#pragma once

// VTGAnalytics::Plugin: the bindings of the analytics library "vtganalytics", one per entry point,
// each bound by name on its first call (see EntryPoint.h), and the error check that follows every
// call of the facade and of an event.
//
//   std::uint64_t handle = VTGAnalytics::Plugin::corvid_newEvent("DeviceInfo", "None", 1);
//   VTGAnalytics::Plugin::checkErrors();
//
// Value forms: texts are NUL-terminated and live for the call only; flags are 32-bit integers;
// events are unsigned 64-bit handles; buffers are a first byte and a 64-bit size. The bindings are
// for the main thread: the facade and Event are the only callers (an event given up on another
// thread is recorded on the main thread, see Event.h).

#include "platform/vtganalytics/EntryPoint.h"

#include <cstddef>
#include <cstdint>

namespace VTGAnalytics
{
class Plugin
{
public:
    using Handle = std::uint64_t;
    using Text = const char*;
    using Flag = std::int32_t;

    static constexpr const char* PLUGIN_NAME = "vtganalytics";
    // The size of the buffer each error and warning text is read into.
    static constexpr std::size_t MESSAGE_BUFFER_SIZE = 512;

    Plugin() = delete;

    // After every call: a pending error is logged at Error, then, independently, a pending warning
    // at Warning, each read up to its first NUL. Nothing is thrown and nothing is allocated unless a
    // problem is pending.
    static void checkErrors();
    // Starts the app-side platform class. On this platform there is no activity to hand over: it
    // logs nothing and does nothing, and runs at every start.
    static void androidInit();

    static inline EntryPoint<Flag(Text, Text, Text, std::uint32_t, std::uint32_t, double, double,
                                  std::uint32_t, Flag, Flag, Flag)>
        corvid_init{"corvid_init"};
    static inline EntryPoint<void()> corvid_term{"corvid_term"};
    static inline EntryPoint<void()> corvid_onPause{"corvid_onPause"};
    static inline EntryPoint<void()> corvid_onResume{"corvid_onResume"};
    static inline EntryPoint<void()> corvid_flushCache{"corvid_flushCache"};
    static inline EntryPoint<void(Text)> corvid_setUserId{"corvid_setUserId"};
    static inline EntryPoint<void(Text, Text)> corvid_addUserId{"corvid_addUserId"};
    static inline EntryPoint<Handle(Text, Text, std::uint32_t)> corvid_newEvent{"corvid_newEvent"};
    static inline EntryPoint<Handle()> corvid_gameLaunch{"corvid_gameLaunch"};
    static inline EntryPoint<Handle()> corvid_gameClose{"corvid_gameClose"};
    static inline EntryPoint<Handle(Text, std::uint32_t)> corvid_missionStart{"corvid_missionStart"};
    static inline EntryPoint<Handle(Text, std::uint32_t)> corvid_missionEnd{"corvid_missionEnd"};
    static inline EntryPoint<Handle(Text)> corvid_ftueStep{"corvid_ftueStep"};
    static inline EntryPoint<Handle(Text)> corvid_tutorialComplete{"corvid_tutorialComplete"};
    static inline EntryPoint<Handle(Text, std::uint32_t)> corvid_collectEarnings{"corvid_collectEarnings"};
    static inline EntryPoint<Handle(Text, std::uint32_t)> corvid_purchase{"corvid_purchase"};
    static inline EntryPoint<Handle(Text, std::int32_t)> corvid_purchaseIap{"corvid_purchaseIap"};
    static inline EntryPoint<Handle(Text, Text)> corvid_advertisementReward{"corvid_advertisementReward"};
    static inline EntryPoint<Handle(Text, Text, Flag, Text)> corvid_advertisementOpportunity{
        "corvid_advertisementOpportunity"};
    static inline EntryPoint<Handle(Text, Text)> corvid_advertisementStart{"corvid_advertisementStart"};
    static inline EntryPoint<Handle(Text, Text)> corvid_advertisementComplete{"corvid_advertisementComplete"};
    static inline EntryPoint<Handle(Text, Text, Flag)> corvid_advertisementFailed{
        "corvid_advertisementFailed"};
    static inline EntryPoint<Handle(std::int64_t, std::int64_t, std::uint32_t)> corvid_userLevelUp{
        "corvid_userLevelUp"};
    static inline EntryPoint<Handle(Text, std::int32_t, std::uint32_t)> corvid_campaignProgression{
        "corvid_campaignProgression"};
    static inline EntryPoint<Handle(Text, std::uint32_t)> corvid_uiView{"corvid_uiView"};
    static inline EntryPoint<Handle(Text, Text, std::uint32_t)> corvid_uiClick{"corvid_uiClick"};
    static inline EntryPoint<Handle(Text, Text, std::int32_t, std::int32_t, std::int32_t, std::uint32_t)>
        corvid_progression{"corvid_progression"};
    static inline EntryPoint<void(double, std::int64_t, std::int32_t, Text)> corvid_reportFrameStatistics{
        "corvid_reportFrameStatistics"};
    static inline EntryPoint<void(Handle, Text, Text, std::int64_t, std::int64_t)> corvid_addEventTransaction{
        "corvid_addEventTransaction"};
    static inline EntryPoint<void(Handle, Text, std::int32_t, std::int32_t, std::int32_t)>
        corvid_addEventProgression{"corvid_addEventProgression"};
    static inline EntryPoint<void(Handle, std::int64_t)> corvid_addEventPerformanceMetrics{
        "corvid_addEventPerformanceMetrics"};
    static inline EntryPoint<void(Handle, Text, std::int32_t)> corvid_addEventIntParameter{
        "corvid_addEventIntParameter"};
    static inline EntryPoint<void(Handle, Text, Text)> corvid_addEventStringParameter{
        "corvid_addEventStringParameter"};
    static inline EntryPoint<void(Handle)> corvid_recordEvent{"corvid_recordEvent"};
    static inline EntryPoint<Flag()> corvid_errorOccurred{"corvid_errorOccurred"};
    static inline EntryPoint<void(std::uint8_t*, std::int64_t)> corvid_getLastError{"corvid_getLastError"};
    static inline EntryPoint<Flag()> corvid_warningOccurred{"corvid_warningOccurred"};
    static inline EntryPoint<void(std::uint8_t*, std::int64_t)> corvid_getLastWarning{
        "corvid_getLastWarning"};
};
} // namespace VTGAnalytics
