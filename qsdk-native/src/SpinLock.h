// A lock for the store's and the registry's short critical sections (a lookup, a copy of a few values):
// taking it uncontended is one atomic exchange, about a tenth of a mutex's lock and unlock, which
// matters at a dozen of them per script call. A waiter spins briefly, then yields its time slice.
#pragma once

#include <atomic>
#include <thread>

namespace QSDKNative {

class SpinLock {
public:
    void lock() noexcept
    {
        for (int spins = 0; m_Held.exchange(true, std::memory_order_acquire); ++spins) {
            while (m_Held.load(std::memory_order_relaxed)) {
                if (++spins > 64)
                    std::this_thread::yield();
            }
        }
    }
    bool try_lock() noexcept { return !m_Held.load(std::memory_order_relaxed) && !m_Held.exchange(true, std::memory_order_acquire); }
    void unlock() noexcept { m_Held.store(false, std::memory_order_release); }

private:
    std::atomic<bool> m_Held{false};
};

}
