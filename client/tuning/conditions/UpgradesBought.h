#pragma once

// Conditions::UpgradesBought (key "UpgradesBought"): met when the upgrade levels bought on the current map
// reach the number. Re-checks its rule on GameEvents::UpdateStationEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::UpgradesBought : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "UpgradesBought";

    UpgradesBought(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    float m_UpgradesNeeded = 0;
};
