/*
 * Compares whether collectibles are enabled right now with the flag read from tuning.
 */
#include "tuning/conditions/CollectiblesUnlocked.h"

#include "collectibles/CollectiblesManager.h"
#include "core/GameEvents/CollectibleEvents.h"

#include <utility>

Conditions::CollectiblesUnlocked::CollectiblesUnlocked(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_UnlockCheck = value.GetBool();
    ListenTo<GameEvents::CollectiblesStateChanged>();
}

bool Conditions::CollectiblesUnlocked::Met() const
{
    // The flag picks the state waited for: true needs the manager enabled, false needs it
    // disabled, so exactly one of them is met.
    return CollectiblesManager::IsEnabled() == m_UnlockCheck;
}

std::string Conditions::CollectiblesUnlocked::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
