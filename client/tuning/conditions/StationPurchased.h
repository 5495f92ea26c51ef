#pragma once

// Conditions::StationPurchased (key "StationPurchased"): met while the owned instances of the station on the
// current map equal the number exactly. Re-checks its rule on GameEvents::UpdateStationEvent.

#include "tuning/Conditions.h"

#include <string>
#include <string_view>

class Conditions::StationPurchased : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "StationPurchased";

    StationPurchased(ICondition* parent, std::string stationID, int count);

    bool Met() const override;
    std::string ToString() const override;

private:
    std::string m_StationString;
    int m_StationsNeeded = 0;
};
