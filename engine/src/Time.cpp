/*
 * Reads the clock values held in the current runtime's state; without a runtime, the getters
 * answer from a default-constructed state and setting the scale does nothing. Only the realtime
 * query can go past the stored values to a steady clock.
 */
#include "Engine/Time.h"

#include "RuntimeState.h"

namespace Engine
{
namespace detail
{
float g_DeltaTime = 0.0f;
} // namespace detail

namespace
{
const detail::TimeState s_NoRuntime;

const detail::TimeState& Current()
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr ? state->Time : s_NoRuntime;
}
} // namespace

float Time::GetTime()
{
    return Current().Time;
}
float Time::GetUnscaledTime()
{
    return Current().UnscaledTime;
}
float Time::GetUnscaledDeltaTime()
{
    return Current().UnscaledDeltaTime;
}
float Time::GetRealtimeSinceStartup()
{
    return static_cast<float>(GetRealtimeSinceStartupAsDouble());
}

double Time::GetRealtimeSinceStartupAsDouble()
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    if (state == nullptr)
    {
        return 0.0;
    }
    // Real mode measures at the moment of the call, so two calls within one frame can differ;
    // otherwise the stored Realtime is returned.
    if (state->Options.Clock == ClockMode::Real)
    {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - state->ClockStart).count();
    }
    return state->Time.Realtime;
}

int Time::GetFrameCount()
{
    return Current().FrameCount;
}
float Time::GetTimeScale()
{
    return Current().TimeScale;
}

void Time::SetTimeScale(float scale)
{
    if (detail::RuntimeState* state = detail::CurrentStatePtr())
    {
        state->Time.TimeScale = scale < 0.0f ? 0.0f : scale;
    }
}
} // namespace Engine
