#pragma once

// Conditions::UnlockedMap (key "UnlockedMap"): met while the player is on the given map, or when every map of
// tuning "game" -> "maps" up to and including it has been loaded once (its player-document member has
// "FirstLoad" false). The list is fixed at construction; the document is read at each evaluation.

#include "tuning/Conditions.h"

#include <string>
#include <string_view>
#include <vector>

class Conditions::UnlockedMap : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "UnlockedMap";

    UnlockedMap(ICondition* parent, std::string mapTuningID);

    bool Met() const override;
    std::string ToString() const override;

private:
    std::string m_MapTuningID;
    std::vector<std::string> m_mapsToCheck;
};
