#pragma once

#include "core/TimeSpan.h"

#include <string>

// A countdown that screens show and test.
class ITimer
{
public:
    virtual ~ITimer() = default;

    virtual bool Elapsed() const = 0;
    // Never negative.
    virtual TimeSpan GetTimeRemaining() const = 0;
    // 0 at the start, 1 at the end, and past 1 after it.
    virtual float GetProgress() const = 0;
    virtual std::string ToString() const = 0;
    virtual std::string ToStringModified(bool forceUseHours) const = 0;
};
