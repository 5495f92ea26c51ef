#pragma once

// Conditions::PostersUnlocked (key "PostersUnlocked"): met while CollectiblesManager::IsPostersEnabled equals
// the flag. Re-checks its rule on GameEvents::PosterUnlockStateChanged.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::PostersUnlocked : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "PostersUnlocked";

    PostersUnlocked(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool m_UnlockCheck = false;
};
