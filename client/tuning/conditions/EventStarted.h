#pragma once

// Conditions::EventStarted (key "EventStarted"): met (while live events are enabled) when whether a running
// non-mid-week event waits to be joined equals the flag. Re-checks its rule on GameEvents::EventTimerUp.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::EventStarted : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "EventStarted";

    EventStarted(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool m_Started = false;
};
