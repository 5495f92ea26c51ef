#pragma once

// Conditions::FranchisedCount (key "FranchisedCount"): met when the franchised maps whose reward is ready
// reach the number.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::FranchisedCount : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "FranchisedCount";

    FranchisedCount(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    int m_FranchisedCount = 0;
};
