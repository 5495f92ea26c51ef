#pragma once
// Time: engine time of the current frame, set by the Runtime at the start of each frame.
// Seconds throughout. Scaled time stops when the time scale is 0; unscaled and real time do not.
// In fixed-step runs (tests) real time since start advances by the unscaled delta, never by the
// wall clock; in real-time runs (the app) it is the monotonic clock since the runtime started.

namespace Engine
{
namespace detail
{
// The scaled delta of the current frame (0 without a runtime), published by the Runtime so that the
// many behaviours asking it each frame read it without a call.
extern float g_DeltaTime;
} // namespace detail

class Time
{
public:
    static float GetTime();
    static float GetDeltaTime() { return detail::g_DeltaTime; }
    static float GetUnscaledTime();
    static float GetUnscaledDeltaTime();
    static float GetRealtimeSinceStartup();
    static double GetRealtimeSinceStartupAsDouble();
    // Frames begun since the runtime started; 0 before the first frame.
    static int GetFrameCount();
    static float GetTimeScale();
    // Negative scales are clamped to 0.
    static void SetTimeScale(float scale);
};
} // namespace Engine
