#pragma once

// Conditions::OnScreen (key "OnScreen"): met while the active screen's UI registry path equals the
// path given as an array of strings. Not met without a screen manager, an active screen or its
// registry entry.
// Re-checks its rule on GameEvents::ScreenPush.

#include "tuning/Conditions.h"

#include "core/AnimationKey.h"
#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>
#include <vector>

class Conditions::OnScreen : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "OnScreen";

    OnScreen(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    std::vector<AnimationKey> m_Path;
};
