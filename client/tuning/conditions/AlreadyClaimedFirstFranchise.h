#pragma once

// Conditions::AlreadyClaimedFirstFranchise (key "AlreadyClaimedFirstFranchise"): only the first franchised
// map of the map list counts: with the flag true, met while its reward is not ready (claimed); with false,
// while it is ready. No franchised map: never met. Re-checks its rule on
// GameEvents::FranchiseRewardClaimedEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::AlreadyClaimedFirstFranchise : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "AlreadyClaimedFirstFranchise";

    AlreadyClaimedFirstFranchise(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool m_CheckTrue = false;
};
