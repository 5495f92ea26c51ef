/*
 * Counts the maps whose franchise is ready at the moment of the call and compares that with the
 * threshold.
 */
#include "tuning/conditions/FranchisedCount.h"

#include "offers/FranchiseManager.h"
#include "ui/TheaterSelect.h"

#include <utility>

Conditions::FranchisedCount::FranchisedCount(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_FranchisedCount = static_cast<int>(value.GetLong());
}

bool Conditions::FranchisedCount::Met() const
{
    const FranchiseManager& franchise = FranchiseManager::Instance();
    // A cooling map is left out, so the count can fall again: franchised maps with cooldowns 0, 0
    // and 40 give 2, which fails a value of 3.
    int ready = 0;
    for (const std::string& mapID : TheaterSelect::MapsList())
        if (franchise.IsMapFranchised(mapID) && franchise.GetCooldown(mapID) <= 0)
            ++ready;
    return ready >= m_FranchisedCount;
}

std::string Conditions::FranchisedCount::ToString() const
{
    return std::string(TUNING_KEY) + ": " + BoolText(Met());
}
