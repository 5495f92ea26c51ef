/*
 * Counts completed quests by calling a script function at each evaluation and compares the count
 * with a number from tuning. No count is kept between calls, so both the check and the text form
 * run the script.
 */
#include "tuning/conditions/QuestsCompleted.h"

#include "tuning/detail/Documents.h"

#include "core/GameEvents/GoalEvents.h"

#include <optional>
#include <utility>

namespace
{
// The number of children of the answer's "completed", or none when the answer lacks it.
std::optional<std::int64_t> CompletedCount(std::string_view function)
{
    QSDK::JSONNode data = TuningDetail::CallScript(function).GetJSONNode();
    // The null test must come first, since HasKey needs an answer to look into.
    if (data == nullptr || !data.HasKey("completed"))
        return std::nullopt;
    return data.Get("completed").GetChildCount();
}
} // namespace

Conditions::QuestsCompleted::QuestsCompleted(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_Value = static_cast<int>(value.GetLong());
    ListenTo<GameEvents::QuestsRefreshedEvent>();
}

bool Conditions::QuestsCompleted::Met() const
{
    std::optional<std::int64_t> count = CompletedCount("GetQuestsTeamData");
    // A missing list differs from an empty one only in path: both satisfy 0 and fail 1.
    return count ? *count >= m_Value : m_Value <= 0;
}

std::string Conditions::QuestsCompleted::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_Value) + "/" +
           std::to_string(CompletedCount("GetQuestsTeamData").value_or(0)) + " " + BoolText(Met());
}
