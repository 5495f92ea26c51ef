#pragma once

// Conditions::TutorialComplete (key "TutorialComplete"): met when the tutorial is complete (marked in the
// player document and not running). Re-checks its rule on GameEvents::TutorialCompleted.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::TutorialComplete : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "TutorialComplete";

    TutorialComplete(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    std::string m_TutorialID;
};
