/*
 * Matches the live poster switch of the collectibles manager to a wanted flag.
 */
#include "tuning/conditions/PostersUnlocked.h"

#include "collectibles/CollectiblesManager.h"
#include "core/GameEvents/CollectibleEvents.h"

#include <utility>

Conditions::PostersUnlocked::PostersUnlocked(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_UnlockCheck = value.GetBool();
    ListenTo<GameEvents::PosterUnlockStateChanged>();
}

bool Conditions::PostersUnlocked::Met() const
{
    // Equality lets a false flag express "posters are still disabled"; the text form shows just
    // the result, not the flag.
    return CollectiblesManager::IsPostersEnabled() == m_UnlockCheck;
}

std::string Conditions::PostersUnlocked::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
