#pragma once

// Conditions::AnyMapFranchised (key "AnyMapFranchised"): with some franchised map whose reward is ready, met
// when the flag is true; with none, when it is false.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::AnyMapFranchised : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "AnyMapFranchised";

    AnyMapFranchised(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool m_Positive = false;
};
