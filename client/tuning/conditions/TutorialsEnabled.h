#pragma once

// Conditions::TutorialsEnabled (key "TutorialsEnabled"): met while tutorials may show
// (TutorialManager::TutorialsEnabled). Re-checks its rule on GameEvents::TutorialEnabled.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::TutorialsEnabled : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "TutorialsEnabled";

    TutorialsEnabled(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;
};
