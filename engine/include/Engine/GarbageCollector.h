#pragma once
// GarbageCollector: the runtime's automatic collection switch. There is no collector in this
// engine; the mode is recorded so that code switching it off around loads can be checked.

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
};
} // namespace Engine
