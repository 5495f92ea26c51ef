#pragma once

// Conditions::AllMapsActsCompleted (key "AllMapsActsCompleted"): met when the acts completed over all maps
// reach the number. Re-checks its rule on GameEvents::ActsRefreshedEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::AllMapsActsCompleted : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "AllMapsActsCompleted";

    AllMapsActsCompleted(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    int m_Value = 0;
};
