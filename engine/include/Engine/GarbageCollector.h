#pragma once
// GarbageCollector: the runtime's automatic collection switch. There is no collector in this
// engine; the mode is recorded so that code switching it off around loads can be checked.
// GetTotalMemory answers the bytes the process's heap holds in use, read afresh every
// MEMORY_READING_CALLS calls and the last reading in between (cheap enough for every frame).

#include <cstdint>

namespace Engine
{
class GarbageCollector
{
public:
    enum class Mode
    {
        Enabled,
        Disabled,
    };
    static Mode GetMode();
    static void SetMode(Mode mode);
    static void Collect();
    static int GetCollectCount();
    static constexpr std::uint32_t MEMORY_READING_CALLS = 60;
    static std::int64_t GetTotalMemory();
};
} // namespace Engine
