#pragma once

// Conditions::ActsEnabled (key "ActsEnabled"): met while ActsManager::IsEnabled equals the flag.
// Re-checks its rule on GameEvents::ActsRefreshedEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::ActsEnabled : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "ActsEnabled";

    ActsEnabled(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool m_UnlockCheck = false;
};
