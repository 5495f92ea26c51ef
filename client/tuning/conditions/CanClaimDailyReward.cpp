#include "tuning/conditions/CanClaimDailyReward.h"

#include "tuning/detail/Documents.h"

#include "core/GameEvents/OfferEvents.h"

#include <algorithm>
#include <utility>

Conditions::CanClaimDailyReward::CanClaimDailyReward(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent)
{
    m_DailyRewardIndex = std::max(0, static_cast<int>(value.GetLong()) - 1);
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
