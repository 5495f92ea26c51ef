#pragma once

// LeaderboardRewardsList: a list type for scene files: the reward tiers of a leaderboard, pool items cloned
// from one template LeaderboardRewards. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class LeaderboardRewards;

class LeaderboardRewardsList final : public PrefabList<LeaderboardRewards>
{
};
