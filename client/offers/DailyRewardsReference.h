#pragma once

// DailyRewardsReference: the asset through which the main scene's DailyRewards is reached by the
// daily-reward panels and the calendar screen (null while no DailyRewards is enabled).

#include "core/ReferenceHolderObject.h"

class DailyRewards;

class DailyRewardsReference final : public ReferenceHolderObject<DailyRewards>
{
public:
    // Registers the asset type "DailyRewardsReference".
    static void RegisterType();
};
