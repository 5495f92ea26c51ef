#pragma once

// Conditions::CollectiblesUnlocked (key "CollectiblesUnlocked"): met while CollectiblesManager::IsEnabled
// equals the flag. Re-checks its rule on GameEvents::CollectiblesStateChanged.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::CollectiblesUnlocked : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "CollectiblesUnlocked";

    CollectiblesUnlocked(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool m_UnlockCheck = false;
};
