#pragma once

// MapsTuning::ManagerLevel: one row of the manager level table ("GetAllLevelInfo"; element 0 is
// level 1). TotalDupesRequired is the running sum of DupesRequired up to and including this level.

#include "tuning/MapsTuning.h"

#include <cstdint>

class MapsTuning::ManagerLevel
{
public:
    double DurationMultiplier = 0.0;
    double StrengthMultiplier = 0.0;
    double CooldownMultiplier = 0.0;
    double BaseBenefitMultiplier = 0.0;
    double PrefsBonusMultiplier = 0.0;
    std::int64_t DupesRequired = 0;
    std::int64_t TotalDupesRequired = 0;
};
