#pragma once
// RoutineScheduler: runs the routines of behaviours. Engine-internal.

#include "Engine/Coroutine.h"
#include "Engine/InstanceID.h"

#include <coroutine>
#include <cstdint>

namespace Engine::detail
{
struct RuntimeState;

struct Routine
{
    std::uint64_t ID = 0;
    InstanceID Owner;
    std::coroutine_handle<CoroutinePromise> Handle;
    // Frame and routine pass in which it last suspended.
    int SuspendFrame = 0;
    std::uint64_t SuspendPass = 0;
    double WakeTime = 0.0;
    // The routine it awaits by co_await of a coroutine: part of it, so it ends with it.
    std::uint64_t NestedChild = 0;
    bool Running = false;
    bool Finished = false;
    bool StopRequested = false;
};

class RoutineScheduler
{
public:
    // Takes the frame, runs it to its first wait. Answers the routine's id (it may already be done).
    static std::uint64_t Launch(RuntimeState& state, InstanceID owner,
                                std::coroutine_handle<CoroutinePromise> handle);
    static void Stop(RuntimeState& state, std::uint64_t id);
    static void StopAllOf(RuntimeState& state, InstanceID owner);
    static bool IsRunning(RuntimeState& state, std::uint64_t id);
    // The frame's routine pass (endOfFrame false) or end-of-frame pass (true).
    static void RunPass(RuntimeState& state, bool endOfFrame);
    // Destroys every routine frame (runtime shutdown).
    static void StopEverything(RuntimeState& state);
};
} // namespace Engine::detail
