#pragma once

// Conditions::TutorialNotComplete (key "TutorialNotComplete"): met while the tutorial is not complete.
// Listens to no event.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::TutorialNotComplete : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "TutorialNotComplete";

    TutorialNotComplete(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    std::string m_TutorialID;
};
