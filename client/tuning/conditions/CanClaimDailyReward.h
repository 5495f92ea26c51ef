#pragma once

// Conditions::CanClaimDailyReward (key "CanClaimDailyReward"): met while the daily reward can be claimed and
// it is that day's (1-based day; 0 and 1 both mean the first). Re-checks its rule on
// GameEvents::DailyRewardsTimerRefreshed.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::CanClaimDailyReward : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "CanClaimDailyReward";

    CanClaimDailyReward(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    int m_DailyRewardIndex = 0;
};
