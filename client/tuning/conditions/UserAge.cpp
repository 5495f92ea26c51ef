#include "tuning/conditions/UserAge.h"

#include "tuning/detail/Documents.h"

#include "core/ServerTime.h"

#include <utility>

Conditions::UserAge::UserAge(ICondition* parent, const QSDK::JSONNode& value) : ConditionBase(parent)
{
    m_UserAge = static_cast<int>(value.GetLong()) * 86400;
}

bool Conditions::UserAge::Met() const
{
    return ServerTime::GetCurrentTime() - TuningDetail::TeamDoc().Get("Created").GetLong() >= m_UserAge;
}

std::string Conditions::UserAge::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_UserAge) + " " + BoolText(Met());
}
