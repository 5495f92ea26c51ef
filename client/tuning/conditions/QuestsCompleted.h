#pragma once

// Conditions::QuestsCompleted (key "QuestsCompleted"): met when the quests completed on the current map
// ("GetQuestsTeamData" -> "completed") reach the number; without "completed" only a number of 0 or less is
// met. Re-checks its rule on GameEvents::QuestsRefreshedEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::QuestsCompleted : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "QuestsCompleted";

    QuestsCompleted(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    int m_Value = 0;
};
