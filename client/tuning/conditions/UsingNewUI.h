#pragma once

// Conditions::UsingNewUI (key "UsingNewUI"): met while (tuning "game" -> "MainScene" is "MainMenuRedux")
// equals the flag. Re-checks its rule on GameEvents::ColdBootCompleteEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::UsingNewUI : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "UsingNewUI";

    UsingNewUI(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool m_UICheck = false;
};
