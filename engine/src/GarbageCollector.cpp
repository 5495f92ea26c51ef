#include "Engine/GarbageCollector.h"

#include "RuntimeState.h"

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
} // namespace Engine
