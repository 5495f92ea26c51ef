#pragma once

// Conditions::NoScreens (key "NoScreens"): met while a screen manager exists and shows no screen,
// and the map loader exists and is not loading. The value is ignored.
// Re-checks its rule on GameEvents::ScreenPop.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::NoScreens : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "NoScreens";

    NoScreens(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;
};
