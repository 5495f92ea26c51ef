#pragma once

// Conditions::MidWeekEventStarted (key "MidWeekEventStarted"): the same as EventStarted over mid-week events,
// and only while leaderboard events are enabled too. Re-checks its rule on GameEvents::EventTimerUp.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::MidWeekEventStarted : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "MidWeekEventStarted";

    MidWeekEventStarted(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool m_Started = false;
};
