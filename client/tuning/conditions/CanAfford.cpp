/*
 * Keeps the path to a cost instead of the cost, and builds a fresh Cost from it for each check and
 * each log text.
 */
#include "tuning/conditions/CanAfford.h"

#include "core/Cost.h"
#include "core/GameEvents/CurrencyEvents.h"

#include <utility>

Conditions::CanAfford::CanAfford(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent), m_JSONPath(value)
{
    // Only currency updates are listened to; a changed cost shows at the next evaluation.
    ListenTo<GameEvents::CurrencyUpdated>();
}

bool Conditions::CanAfford::Met() const
{
    return Cost(m_JSONPath.Get()).CanAfford();
}

std::string Conditions::CanAfford::ToString() const
{
    return std::string(TUNING_KEY) + ": " + Cost(m_JSONPath.Get()).ToString() + " " + BoolText(Met());
}
