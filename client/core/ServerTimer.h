#pragma once

#include "core/ITimer.h"
#include "core/TimeSpan.h"

#include <cstdint>
#include <string>

// A countdown between two server times (whole seconds since the epoch). It holds no link to the
// script: every question reads ServerTime::GetCurrentTime anew.
class ServerTimer final : public ITimer
{
public:
    ServerTimer(int64_t startTime, int64_t endTime);
    // Starts now and ends `seconds` later.
    explicit ServerTimer(int64_t seconds);

    // True once the end is strictly before now: a timer whose end is now is not yet elapsed.
    bool Elapsed() const override;
    TimeSpan GetTimeRemaining() const override;
    float GetProgress() const override;
    // The text is formatted again only when the remaining time or the asked format differs from
    // the cached one, since screens ask for it every frame.
    std::string ToString() const override;
    std::string ToStringModified(bool forceUseHours) const override;

private:
    enum class TextFormat
    {
        None,
        Plain,
        Modified,
        ModifiedHours,
    };

    std::string CachedText(TextFormat format) const;

    int64_t m_StartTime = 0;
    int64_t m_EndTime = 0;
    mutable TimeSpan m_LastQueriedTimeRemaining;
    mutable std::string m_LastQueriedString;
    mutable TextFormat m_LastQueriedFormat = TextFormat::None;
};
