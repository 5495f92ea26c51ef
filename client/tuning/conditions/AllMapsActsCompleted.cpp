/*
 * Holds a threshold against a total that ActsManager supplies at each call, so nothing counted is
 * stored here.
 */
#include "tuning/conditions/AllMapsActsCompleted.h"

#include "core/GameEvents/GoalEvents.h"
#include "goals/ActsManager.h"

#include <utility>

Conditions::AllMapsActsCompleted::AllMapsActsCompleted(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_Value = static_cast<int>(value.GetLong());
    ListenTo<GameEvents::ActsRefreshedEvent>();
}

bool Conditions::AllMapsActsCompleted::Met() const
{
    // The bound is inclusive: with a value of 5, a total of 4 fails while 5 and above pass.
    return ActsManager::AllCompletedActsCount() >= m_Value;
}

std::string Conditions::AllMapsActsCompleted::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_Value) + "/" +
           std::to_string(ActsManager::AllCompletedActsCount()) + " " + BoolText(Met());
}
