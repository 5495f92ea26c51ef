#include "tuning/conditions/UserAge.h"

#include "tuning/detail/Documents.h"

#include "core/ServerTime.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

Conditions::UserAge::UserAge(ICondition* parent, const QSDK::JSONNode& value) : ConditionBase(parent)
{
    // Held in seconds as an int: an age beyond its range (some 68 years) is kept at the largest
    // one rather than wrapping into a negative age that every account would meet.
    constexpr std::int64_t SECONDS_PER_DAY = 86400;
    const std::int64_t days =
        std::clamp<std::int64_t>(value.GetLong(), std::numeric_limits<int>::min() / SECONDS_PER_DAY,
                                 std::numeric_limits<int>::max() / SECONDS_PER_DAY);
    m_UserAge = static_cast<int>(days * SECONDS_PER_DAY);
}

bool Conditions::UserAge::Met() const
{
    return ServerTime::GetCurrentTime() - TuningDetail::TeamDoc().Get("Created").GetLong() >= m_UserAge;
}

std::string Conditions::UserAge::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_UserAge) + " " + BoolText(Met());
}
