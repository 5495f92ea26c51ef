// Server time: the system clock plus an offset (seconds since 1970-01-01 UTC). Tests shift it or stop it.
#pragma once

#include <mutex>

namespace QSDKNative {

class ServerClock {
public:
    double Now() const;
    // Server time minus the device's clock.
    double Offset() const;
    void Shift(double seconds);
    void Freeze(double epochSeconds);
    void Unfreeze();
    void Reset();

private:
    static double SystemNow();

    mutable std::mutex m_Mutex;
    double m_Offset = 0.0;
    bool m_Frozen = false;
    double m_FrozenAt = 0.0;
};

}
