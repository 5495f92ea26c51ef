#pragma once

// MapsTuning::ManagerLevel: one row of the manager level table ("GetAllLevelInfo"; element 0 is
// level 1). TotalDupesRequired is the running sum of DupesRequired up to and including this level.

#include "tuning/MapsTuning.h"

#include <cstdint>

class MapsTuning::ManagerLevel
{
public:
    // The most duplicates one level may ask for; a row asking for more (or fewer than 0) is reported and
    // kept at the bound, so that the running sums and the progress figures hold.
    static constexpr std::int64_t MAX_DUPES_REQUIRED = 1000000;

    double DurationMultiplier = 0.0;
    double StrengthMultiplier = 0.0;
    double CooldownMultiplier = 0.0;
    double BaseBenefitMultiplier = 0.0;
    double PrefsBonusMultiplier = 0.0;
    std::int64_t DupesRequired = 0;
    std::int64_t TotalDupesRequired = 0;
};
