#pragma once

// LeaderboardRewardList: a list type for scene files: the rewards of a leaderboard tier, pool items cloned
// from one template LeaderboardReward. The item type only needs to be complete where the items are used.

#include "ui/PrefabList.h"

class LeaderboardReward;

class LeaderboardRewardList final : public PrefabList<LeaderboardReward>
{
};
