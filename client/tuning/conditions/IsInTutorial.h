#pragma once

// Conditions::IsInTutorial (key "IsInTutorial"): met when being in a tutorial equals the wanted state. A flag
// value is the wanted state (any tutorial); a text names the tutorial and wants true; an object names it
// under "TutorialID" and gives the wanted state under "InTutorial" (true when absent). A blank id counts as
// none. Re-checks its rule on GameEvents::TutorialStarted and GameEvents::TutorialCompleted.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::IsInTutorial : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "IsInTutorial";

    IsInTutorial(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool m_InTutorial = true;
    std::string m_TutorialID;
};
