#pragma once

// Conditions::PlayerPrefsSatisfied (key "PlayerPrefs"): met while the integer stored under the preference key
// equals the number (a key never stored counts as 0). Re-checks its rule on GameEvents::PlayerPrefsUpdated.

#include "tuning/Conditions.h"

#include <string>
#include <string_view>

class Conditions::PlayerPrefsSatisfied : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "PlayerPrefs";

    PlayerPrefsSatisfied(ICondition* parent, std::string preferenceKey, int value);

    bool Met() const override;
    std::string ToString() const override;

private:
    std::string m_PlayerPrefString;
    int m_Value = 0;
};
