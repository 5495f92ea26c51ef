#pragma once

// Conditions::UnlockedAllMaps (key "UnlockedAllMaps"): met when the last ordinary map of the map list
// (no "Event_" in its id, not ending in "_Custom") is unlocked, as UnlockedMap decides. A list
// without an ordinary map is never met.

#include "tuning/Conditions.h"

#include "qsdk/JSONNode.h"

#include <memory>
#include <string>
#include <string_view>

class Conditions::UnlockedAllMaps : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "UnlockedAllMaps";

    UnlockedAllMaps(ICondition* parent, const QSDK::JSONNode& value);
    ~UnlockedAllMaps() override;

    bool Met() const override;
    void Clear() override;
    std::string ToString() const override;

private:
    std::unique_ptr<UnlockedMap> m_UnlocedMap;
};
