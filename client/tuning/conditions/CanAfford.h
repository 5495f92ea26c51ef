#pragma once

// Conditions::CanAfford (key "CanAfford"): met when the player can afford the cost found at the JSON path
// (re-read at every evaluation). Re-checks its rule on GameEvents::CurrencyUpdated.

#include "tuning/Conditions.h"
#include "tuning/JSONPath.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::CanAfford : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "CanAfford";

    CanAfford(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    JSONPath m_JSONPath;
};
