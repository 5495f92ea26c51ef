#include "Engine/GarbageCollector.h"

#include "RuntimeState.h"

#include <malloc.h>

#include <atomic>

namespace Engine
{
GarbageCollector::Mode GarbageCollector::GetMode()
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr ? state->GCMode : Mode::Enabled;
}

void GarbageCollector::SetMode(Mode mode)
{
    if (detail::RuntimeState* state = detail::CurrentStatePtr())
    {
        state->GCMode = mode;
    }
}

void GarbageCollector::Collect()
{
    if (detail::RuntimeState* state = detail::CurrentStatePtr())
    {
        ++state->GCCount;
    }
}

int GarbageCollector::GetCollectCount()
{
    detail::RuntimeState* state = detail::CurrentStatePtr();
    return state != nullptr ? state->GCCount : 0;
}

std::int64_t GarbageCollector::GetTotalMemory()
{
    // The bytes of the heap in use by the process. Reading them walks every arena of the allocator
    // (over a microsecond), so a reading serves the next calls too and is refreshed every
    // MEMORY_READING_CALLS calls: once a second at 60 frames per second.
    static std::atomic<std::int64_t> s_Reading{0};
    static std::atomic<std::uint32_t> s_Calls{0};
    if (s_Calls.fetch_add(1, std::memory_order_relaxed) % MEMORY_READING_CALLS == 0)
    {
        const struct mallinfo2 info = mallinfo2();
        s_Reading.store(static_cast<std::int64_t>(info.uordblks + info.hblkhd), std::memory_order_relaxed);
    }
    return s_Reading.load(std::memory_order_relaxed);
}
} // namespace Engine
