/*
 * Compares the number of upgrades bought, asked of MapsTuning at each Met call, with a threshold
 * read once from tuning. The constructor also subscribes to station updates, and ToString shows
 * the threshold before the current count.
 */
#include "tuning/conditions/UpgradesBought.h"

#include "tuning/MapsTuning.h"

#include "core/GameEvents/StationEvents.h"

#include <utility>

Conditions::UpgradesBought::UpgradesBought(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_UpgradesNeeded = static_cast<float>(static_cast<int>(value.GetLong()));
    ListenTo<GameEvents::UpdateStationEvent>();
}

bool Conditions::UpgradesBought::Met() const
{
    return static_cast<float>(MapsTuning::UpgradesBought()) >= m_UpgradesNeeded;
}

std::string Conditions::UpgradesBought::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(static_cast<long long>(m_UpgradesNeeded)) + "/" +
           std::to_string(MapsTuning::UpgradesBought()) + " " + BoolText(Met());
}
