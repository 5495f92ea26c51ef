#pragma once

// EventRewardInfoType: what the reward-info popup presents: a reward's info, a reward received, the
// odds info of a boost, or a milestone achieved.
enum class EventRewardInfoType : int
{
    EventReward_Info = 0,
    EventReward_Received = 1,
    GachaBoostInfo = 2,
    Milestone_Achieved = 3,
};
