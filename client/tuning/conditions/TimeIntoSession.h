#pragma once

// Conditions::TimeIntoSession (key "TimeIntoSession"): met when the game clock has run at least that many
// seconds since the app started.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <cstdint>
#include <string>
#include <string_view>

class Conditions::TimeIntoSession : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "TimeIntoSession";

    TimeIntoSession(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    std::int64_t m_Seconds = 0;
};
