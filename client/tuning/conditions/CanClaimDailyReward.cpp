#include "tuning/conditions/CanClaimDailyReward.h"

#include "tuning/detail/Documents.h"

#include "core/GameEvents/OfferEvents.h"

#include <utility>

Conditions::CanClaimDailyReward::CanClaimDailyReward(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    // The day is held in 32 bits as every number of a condition is; a day at the bottom of that range
    // is before the first one, not one below it.
    const int day = static_cast<int>(value.GetLong());
    m_DailyRewardIndex = day > 1 ? day - 1 : 0;
    ListenTo<GameEvents::DailyRewardsTimerRefreshed>();
}

bool Conditions::CanClaimDailyReward::Met() const
{
    QSDK::JSONNode info = TuningDetail::CallScript("get_current_daily_reward_info").GetJSONNode();
    if (info == nullptr)
        return false;
    return info.Get("can_claim").GetBool() && info.Get("current_index").GetLong() == m_DailyRewardIndex;
}

std::string Conditions::CanClaimDailyReward::ToString() const
{
    return std::string(TUNING_KEY) + ": " + std::to_string(m_DailyRewardIndex) + " " + BoolText(Met());
}
