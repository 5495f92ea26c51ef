#pragma once

// Conditions::MoneyCondition (key "MoneyCondition"): met when the "Regular" balance is at least the number.
// Re-checks its rule on GameEvents::CurrencyUpdated.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::MoneyCondition : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "MoneyCondition";

    MoneyCondition(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    float m_MoneyNeeded = 0;
};
