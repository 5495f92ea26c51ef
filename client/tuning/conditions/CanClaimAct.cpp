/*
 * Matches one act number exactly instead of a minimum, using the claim state ActsManager reports
 * at the time of the call.
 */
#include "tuning/conditions/CanClaimAct.h"

#include "core/GameEvents/GoalEvents.h"
#include "goals/ActsManager.h"

#include <utility>

Conditions::CanClaimAct::CanClaimAct(ICondition* parent, const QSDK::JSONNode& value) : ConditionBase(parent)
{
    m_ActCount = static_cast<int>(value.GetLong());
    ListenTo<GameEvents::QuestsRefreshedEvent>();
}

bool Conditions::CanClaimAct::Met() const
{
    // With 2 acts claimed only a value of 3 can be met; once the claimed count becomes 3, it no
    // longer is.
    return ActsManager::IsEnabled() && ActsManager::HasClaimableActs() &&
           ActsManager::GetClaimedActsCount() + 1 == m_ActCount;
}

std::string Conditions::CanClaimAct::ToString() const
{
    return std::string(TUNING_KEY) + ": " + "Act " + std::to_string(m_ActCount) + " " + BoolText(Met());
}
