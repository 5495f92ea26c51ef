"""The VIP visit's reward: offered when the VIP reward popup opens, granted once when it is claimed,
dropped when the visit is declined or runs out.

Team document: "VIP": {"PendingReward": the regular cash the waiting VIP offers}   (absent: no offer)

Tuning: "maps".<current map>."vip": "reward_amount" (number), "premium_reward_cost" ({currency: amount}),
"premium_reward_multiplier" (number); "game"."vid_mult_token_cost" ({"AdPassToken": amount}).

Rules:
- "CommandSetVIPRewardAmount" offers the map's "reward_amount" (0 when missing or malformed, logged;
  kept between 0 and economy.MAX_AMOUNT) and answers it.
- "CommandClaimVIP"(use_tokens, premium_multiplier=None) grants the offer once, times the Ad_Pass's power
  while the pass is held (the amount the popup shows), and answers
  {"Claimed": true, "Reward": granted, "Currencies": balances, "PiggyBankData": {}}. A claim without a
  premium multiplier is paid as a video claim (boosts.pay_for_video_claim): nothing under the Ad_Pass,
  "game"."vid_mult_token_cost" when ad tokens are asked for (use_tokens true), else one "VipVideoReward"
  ticket when held, else nothing (the video was watched). A premium claim (a multiplier given) pays the
  map's "premium_reward_cost" and grants the offer times the map's "premium_reward_multiplier" (the
  tuning's, whatever the client sent). Without an offer, or when the price cannot be paid, nothing
  changes and the answer is {"Claimed": false, "Reason": why}.
- "CommandCancelVIP" drops the offer; {"Cancelled": whether there was one}.
- "get_currency_data_json"(currency type, amount) answers the reward for the reward toaster:
  {"Currencies": {type: amount}}.
"""
import qsdk

VIP = "VIP"
PENDING_REWARD = "PendingReward"
# The reward ticket: one lets the player claim a VIP reward without a video.
VOUCHER = "VipVideoReward"
# The most a premium claim multiplies the offer by (tuning "premium_reward_multiplier"; more is clamped).
MAX_PREMIUM_MULTIPLIER = 100


def _vip_tuning():
    from features import maps
    return qsdk.checked(maps.map_tuning(maps.current_tuning_key()).get("vip") or {}, dict, {},
                        'tuning "maps" vip')


def _team():
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    return team


def _costs(value, what):
    from features import economy
    costs = qsdk.checked(value or {}, dict, {}, what)
    return {currency: qsdk.checked(amount, float, 0, "%s.%s" % (what, currency), 0, economy.MAX_AMOUNT)
            for currency, amount in costs.items()}


def _refused(reason):
    qsdk.log_warning("CommandClaimVIP refused: " + reason)
    return {"Claimed": False, "Reason": reason}


@qsdk.command
def CommandSetVIPRewardAmount():
    team = _team()
    from features import economy
    reward = qsdk.checked(_vip_tuning().get("reward_amount", 0), float, 0, 'tuning "maps" vip reward_amount',
                          0, economy.MAX_AMOUNT)
    team[VIP] = {PENDING_REWARD: reward}
    return reward


@qsdk.command
def CommandClaimVIP(use_tokens, premium_multiplier=None):
    from features import economy
    team = _team()
    state = team.get(VIP) if isinstance(team.get(VIP), dict) else {}
    pending = state.get(PENDING_REWARD)
    if not isinstance(pending, (int, float)) or isinstance(pending, bool):
        return _refused("no VIP reward is offered")
    reward = float(pending)
    if premium_multiplier is not None:
        tuning = _vip_tuning()
        cost = _costs(tuning.get("premium_reward_cost"), 'tuning "maps" vip premium_reward_cost')
        multiplier = qsdk.checked(tuning.get("premium_reward_multiplier", 1), float, 1,
                                  'tuning "maps" vip premium_reward_multiplier', 0, MAX_PREMIUM_MULTIPLIER)
        if not economy.spend(team, cost):
            return _refused("the premium price %r cannot be paid" % cost)
        reward *= multiplier
    else:
        from features import boosts
        _paid, why = boosts.pay_for_video_claim(team, bool(use_tokens), VOUCHER)
        if why is not None:
            return _refused(why)
    from features import offline_earnings
    reward *= offline_earnings.ad_pass_multiplier(team)
    economy.grant(team, {"Regular": reward})
    del team[VIP]
    return {"Claimed": True, "Reward": reward, "Currencies": dict(team.get(economy.CURRENCIES) or {}),
            "PiggyBankData": {}}


@qsdk.command
def CommandCancelVIP():
    team = _team()
    had_offer = isinstance(team.get(VIP), dict) and PENDING_REWARD in team[VIP]
    team.pop(VIP, None)
    return {"Cancelled": had_offer}


@qsdk.function
def get_currency_data_json(currency_type, amount):
    value = qsdk.checked(amount, float, 0, "get_currency_data_json amount")
    return {"Currencies": {str(currency_type): value}}
