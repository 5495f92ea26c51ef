#pragma once

// Conditions::NotInMap (key "NotInMap"): met while the current map's tuning key is not the given one.
// Re-checks its rule on GameEvents::MapChangedEvent.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::NotInMap : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "NotInMap";

    NotInMap(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    std::string m_MapTuningID;
};
