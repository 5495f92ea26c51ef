/*
 * Searches the map list for one franchised map with no cooldown left, and the flag says whether
 * finding it meets the condition.
 */
#include "tuning/conditions/AnyMapFranchised.h"

#include "offers/FranchiseManager.h"
#include "ui/TheaterSelect.h"

#include <utility>

Conditions::AnyMapFranchised::AnyMapFranchised(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_Positive = value.GetBool();
}

bool Conditions::AnyMapFranchised::Met() const
{
    const FranchiseManager& franchise = FranchiseManager::Instance();
    // A franchised map still cooling down does not count: if the only one has 30 left, a false
    // flag is met.
    for (const std::string& mapID : TheaterSelect::MapsList())
        if (franchise.IsMapFranchised(mapID) && franchise.GetCooldown(mapID) <= 0)
            return m_Positive;
    return !m_Positive;
}

std::string Conditions::AnyMapFranchised::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
