"""The cleaning service: for a while every movie theater cleans itself; after it, or after the player
declines it, a cooldown runs before it is offered again.

Team document: "CleaningService" {"End": server time at which the running service ends, "CooldownEnd":
server time at which the cooldown ends}.

Tuning: "maps".<current map>."CleaningService" {"reward_amount" (seconds of service), "premium_reward_cost"
({currency: amount}), "premium_reward_multiplier", "cooldown" (seconds, default 600),
"dirty_theater_amount", "dirty_theater_time" (read by the game)}; "game" {"vid_mult_token_cost",
"AdPassTokensActive"}.

Rules:
- "CommandStartCleaningService"(use_tokens, use_premium) starts the service for "reward_amount" seconds
  times the Ad_Pass power (what the popup shows), times "premium_reward_multiplier" for a premium claim;
  the cooldown then follows its end. Premium pays "premium_reward_cost"; tokens pay "vid_mult_token_cost";
  otherwise the claim is the video's (free under the Ad_Pass, else one "CleaningServiceVideoReward" voucher
  when held). Refused, changing nothing, while a service or a cooldown runs, when the price cannot be paid,
  or when "reward_amount" is not a number above 0 (logged): {"success": false, "Reason": why}.
- "CommandStartCleaningServiceCooldown" (a decline) starts the cooldown now; refused while a service runs.
- "GetCleaningServiceTimeRemaining": seconds left of the service, 0 when none runs.
- "GetCleaningServiceCooldownRemaining": seconds left of the cooldown once the service has ended; 0 while
  the service runs or when no cooldown is left.
- grant_for_video(team) starts the service the way a watched video does when the backend grants it by
  itself, and tells the game ("HandleCleaningServiceOptimisticActivation").
"""
import qsdk

SERVICE = "CleaningService"
END = "End"
COOLDOWN_END = "CooldownEnd"
VOUCHER = "CleaningServiceVideoReward"
DEFAULT_COOLDOWN = 600
MAX_SECONDS = 24 * 3600
MAX_MULTIPLIER = 100.0


def _team():
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    return team


def _state(team):
    state = team.get(SERVICE)
    if not isinstance(state, dict):
        state = team[SERVICE] = {}
    return state


def _tuning(team=None):
    from features import maps
    return qsdk.checked(maps.map_tuning(maps.current_tuning_key(team)).get(SERVICE) or {}, dict, {},
                        'tuning "maps" CleaningService')


def _time(team, key):
    value = ((team or {}).get(SERVICE) or {}).get(key)
    if not isinstance(value, (int, float)) or isinstance(value, bool):
        return None
    return int(value)


def time_left(team):
    end = _time(team, END)
    return max(0, end - qsdk.now()) if end is not None else 0


def cooldown_left(team):
    if time_left(team) > 0:
        return 0
    end = _time(team, COOLDOWN_END)
    return max(0, end - qsdk.now()) if end is not None else 0


def _service_seconds(team):
    """The tuned service length; None (logged) when it is not a number above 0."""
    value = _tuning(team).get("reward_amount")
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not value == value or value <= 0:
        qsdk.log_warning('tuning "maps" CleaningService reward_amount is %r, not a number of seconds above 0'
                         % (value,))
        return None
    return min(float(value), float(MAX_SECONDS))


def _cooldown(team):
    return int(qsdk.checked(_tuning(team).get("cooldown", DEFAULT_COOLDOWN), int, DEFAULT_COOLDOWN,
                            'tuning "maps" CleaningService cooldown', 0, MAX_SECONDS))


def _refused(why):
    qsdk.log_warning("cleaning service refused: %s" % why)
    return {"success": False, "Reason": why}


def _start(team, seconds):
    state = _state(team)
    state[END] = qsdk.now() + int(seconds)
    state[COOLDOWN_END] = state[END] + _cooldown(team)
    return {"success": True, "TimeRemaining": time_left(team), "CooldownEnd": state[COOLDOWN_END]}


@qsdk.command
def CommandStartCleaningService(use_tokens=0, use_premium=0):
    from features import boosts, economy, offline_earnings, vip
    team = _team()
    if time_left(team) > 0:
        return _refused("the service runs already")
    if cooldown_left(team) > 0:
        return _refused("the cooldown runs")
    seconds = _service_seconds(team)
    if seconds is None:
        return _refused("the service has no length")
    multiplier = offline_earnings.ad_pass_multiplier(team)
    tuning = _tuning(team)
    if use_premium:
        cost = vip._costs(tuning.get("premium_reward_cost"), 'tuning "maps" CleaningService premium_reward_cost')
        if not cost or not economy.spend(team, cost):
            return _refused("the premium price %r cannot be paid" % (cost,))
        multiplier *= float(qsdk.checked(tuning.get("premium_reward_multiplier", 1), float, 1,
                                         'tuning "maps" CleaningService premium_reward_multiplier', 0,
                                         MAX_MULTIPLIER))
    else:
        paid, why = boosts.pay_for_video_claim(team, use_tokens, VOUCHER)
        if why is not None:
            return _refused(why)
    return _start(team, min(seconds * multiplier, float(MAX_SECONDS)))


@qsdk.command
def CommandStartCleaningServiceCooldown():
    team = _team()
    if time_left(team) > 0:
        return _refused("the service runs; its cooldown follows its end")
    state = _state(team)
    state[COOLDOWN_END] = qsdk.now() + _cooldown(team)
    return {"success": True, "CooldownEnd": state[COOLDOWN_END]}


@qsdk.function
def GetCleaningServiceTimeRemaining():
    return float(time_left(qsdk.team()))


@qsdk.function
def GetCleaningServiceCooldownRemaining():
    return float(cooldown_left(qsdk.team()))


def video_reward_shown(team):
    """The service seconds the popup shows for a video claim (0 when the tuning names no length)."""
    from features import offline_earnings
    seconds = _service_seconds(team)
    return 0 if seconds is None else min(seconds * offline_earnings.ad_pass_multiplier(team), float(MAX_SECONDS))


def grant_for_video(team):
    """The backend's own grant of a watched video: starts the service and tells the game."""
    from features import offline_earnings
    seconds = _service_seconds(team)
    if seconds is None or time_left(team) > 0:
        return False
    _start(team, min(seconds * offline_earnings.ad_pass_multiplier(team), float(MAX_SECONDS)))
    qsdk.call_later(qsdk.host.call, "HandleCleaningServiceOptimisticActivation")
    return True
