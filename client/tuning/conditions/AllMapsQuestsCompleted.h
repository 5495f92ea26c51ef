#pragma once

// Conditions::AllMapsQuestsCompleted (key "AllMapsQuestsCompleted"): met when the quests claimed over all
// maps ("GetAllMapQuestsCount") reach the number. Re-checks its rule on GameEvents::QuestsRefreshedEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::AllMapsQuestsCompleted : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "AllMapsQuestsCompleted";

    AllMapsQuestsCompleted(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    int m_Value = 0;
};
