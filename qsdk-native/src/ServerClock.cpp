/*
 * Keeps one of two states under a mutex: running, where time is the system clock plus m_Offset, or
 * frozen, where m_FrozenAt alone is the time.
 */
#include "ServerClock.h"

#include <chrono>

namespace QSDKNative {

double ServerClock::SystemNow()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double ServerClock::Now() const
{
    std::lock_guard lock(m_Mutex);
    return m_Frozen ? m_FrozenAt : SystemNow() + m_Offset;
}

double ServerClock::Offset() const
{
    std::lock_guard lock(m_Mutex);
    return m_Frozen ? m_FrozenAt - SystemNow() : m_Offset;
}

void ServerClock::Shift(double seconds)
{
    std::lock_guard lock(m_Mutex);
    if (m_Frozen)
        m_FrozenAt += seconds;
    else
        m_Offset += seconds;
}

void ServerClock::Freeze(double epochSeconds)
{
    std::lock_guard lock(m_Mutex);
    m_Frozen = true;
    m_FrozenAt = epochSeconds;
}

void ServerClock::Unfreeze()
{
    std::lock_guard lock(m_Mutex);
    // Taking the offset from the frozen time lets the clock run on without a jump: frozen at 1000
    // while the system reads 1600, it becomes -600.
    if (m_Frozen)
        m_Offset = m_FrozenAt - SystemNow();
    m_Frozen = false;
}

void ServerClock::Reset()
{
    std::lock_guard lock(m_Mutex);
    m_Offset = 0.0;
    m_Frozen = false;
    m_FrozenAt = 0.0;
}

}
