#pragma once

// Conditions::CanClaimAct (key "CanClaimAct"): met while acts are enabled, an act waits for its claim and it
// is the act with that number (claimed acts of the map + 1). Re-checks its rule on
// GameEvents::QuestsRefreshedEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::CanClaimAct : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "CanClaimAct";

    CanClaimAct(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    int m_ActCount = 0;
};
