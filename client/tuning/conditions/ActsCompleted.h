#pragma once

// Conditions::ActsCompleted (key "ActsCompleted"): met when the acts completed on the current map
// ("GetActsTeamData" -> "completed") reach the number; without "completed" only a number of 0 or less is met.
// Re-checks its rule on GameEvents::ActsRefreshedEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::ActsCompleted : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "ActsCompleted";

    ActsCompleted(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    int m_Value = 0;
};
