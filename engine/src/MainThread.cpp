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
    const std::thread::id self = std::this_thread::get_id();
    // Once the main thread is known the answer is one load, without the exchange (a locked
    // instruction) that only the first question needs.
    std::thread::id known = s_MainThread.load(std::memory_order_acquire);
    if (known != std::thread::id{})
        return known == self;
    // With no main thread set yet, the first thread that asks becomes it.
    s_MainThread.compare_exchange_strong(known, self);
    return s_MainThread.load() == self;
}

bool IsKnownMainThread()
{
    const std::thread::id known = s_MainThread.load(std::memory_order_acquire);
    return known != std::thread::id{} && known == std::this_thread::get_id();
}

void SetMainThread()
{
    s_MainThread.store(std::this_thread::get_id());
}
} // namespace Engine
