#include "Engine/GarbageCollector.h"

#include "RuntimeState.h"

#include <malloc.h>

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
    // The bytes of the heap in use by the process.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}
} // namespace Engine
