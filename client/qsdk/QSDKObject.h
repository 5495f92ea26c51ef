#pragma once

// Handle of an object that lives in the script (a feature manager, the time manager). The game never
// makes or frees handles: it receives them from script functions and passes them back as the target
// of QSDK::Plugin::CallQSDKMethod.
//
//   QSDK::QSDKObject manager = QSDK::Plugin::CallQSDKFunction("get_time_manager").GetQSDKObject();
//   if (manager) QSDK::Plugin::CallQSDKMethod(manager, "time_remaining", "bus");

#include <cstdint>

namespace QSDK
{
struct QSDKObject
{
    std::int64_t handle = 0; // 0: no object

    constexpr QSDKObject() = default;
    constexpr explicit QSDKObject(std::int64_t objectHandle) : handle(objectHandle) {}

    constexpr explicit operator bool() const { return handle != 0; }
    friend constexpr bool operator==(QSDKObject, QSDKObject) = default;
};
} // namespace QSDK
