/*
 * Keeps only the threshold from tuning and fetches the count again at each evaluation, so Met and
 * ToString follow the current map without any state to reset.
 */
#include "tuning/conditions/ActsCompleted.h"

#include "tuning/detail/Documents.h"

#include "core/GameEvents/GoalEvents.h"

#include <optional>
#include <utility>

Conditions::ActsCompleted::ActsCompleted(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_Value = static_cast<int>(value.GetLong());
    ListenTo<GameEvents::ActsRefreshedEvent>();
}

bool Conditions::ActsCompleted::Met() const
{
    std::optional<std::int64_t> count = TuningDetail::CompletedCount("GetActsTeamData");
    // A missing count acts as 0, the number ToString shows for it: a value of 0 is met, 1 is not.
    return count ? *count >= m_Value : m_Value <= 0;
}

std::string Conditions::ActsCompleted::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_Value) + "/" +
           std::to_string(TuningDetail::CompletedCount("GetActsTeamData").value_or(0)) + " " +
           BoolText(Met());
}
