/*
 * Asks a script for the quest total whenever the condition is evaluated or printed, and compares
 * it with the threshold read at construction.
 */
#include "tuning/conditions/AllMapsQuestsCompleted.h"

#include "tuning/detail/Documents.h"

#include "core/GameEvents/GoalEvents.h"

#include <utility>

namespace
{
// Shared by Met and ToString so both use the same source; ToString runs the script twice, once for
// the number and once through Met.
std::int64_t QuestCount()
{
    return TuningDetail::CallScript("GetAllMapQuestsCount").GetLong();
}
} // namespace

Conditions::AllMapsQuestsCompleted::AllMapsQuestsCompleted(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_Value = static_cast<int>(value.GetLong());
    ListenTo<GameEvents::QuestsRefreshedEvent>();
}

bool Conditions::AllMapsQuestsCompleted::Met() const
{
    return QuestCount() >= m_Value;
}

std::string Conditions::AllMapsQuestsCompleted::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_Value) + "/" + std::to_string(QuestCount()) +
           " " + BoolText(Met());
}
