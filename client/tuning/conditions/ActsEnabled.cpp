/*
 * Compares the live state of ActsManager with a flag fixed at construction.
 */
#include "tuning/conditions/ActsEnabled.h"

#include "core/GameEvents/GoalEvents.h"
#include "goals/ActsManager.h"

#include <utility>

Conditions::ActsEnabled::ActsEnabled(ICondition* parent, const QSDK::JSONNode& value) : ConditionBase(parent)
{
    m_UnlockCheck = value.GetBool();
    ListenTo<GameEvents::ActsRefreshedEvent>();
}

bool Conditions::ActsEnabled::Met() const
{
    // Equality rather than a plain test lets a false flag wait for acts to be off: disabled ==
    // false is met.
    return ActsManager::IsEnabled() == m_UnlockCheck;
}

std::string Conditions::ActsEnabled::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
