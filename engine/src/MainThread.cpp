#include "Engine/MainThread.h"

#include <atomic>
#include <thread>

namespace Engine
{
namespace
{
std::atomic<std::thread::id> s_MainThread{};
}

bool IsMainThread()
{
    std::thread::id expected{};
    const std::thread::id self = std::this_thread::get_id();
    // With no main thread set yet, the first thread that asks becomes it.
    s_MainThread.compare_exchange_strong(expected, self);
    return s_MainThread.load() == self;
}

void SetMainThread()
{
    s_MainThread.store(std::this_thread::get_id());
}
} // namespace Engine
