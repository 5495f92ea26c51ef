#pragma once

// Conditions::UserAge (key "UserAge"): met when the account (player document "Created") is at least that many
// days old by server time.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::UserAge : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "UserAge";

    UserAge(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    int m_UserAge = 0;
};
