"""Offline earnings: what the park earned while the player was away, and its three claims.

Tuning "game": "offline_earnings" {"min_time_show_popup" (s, read by the game), "video_reward_enabled",
"premium_reward_enabled", "video_reward_multiplier", "premium_reward_multiplier", "premium_reward_cost"
(Premium)}, "vid_mult_token_cost" {currency: amount}, "AdPassTokensActive" (true when absent).
Tuning "assistants": the Banker's "base_power" is the time cap without it, its "power" / "limited_power"
the cap while owned (seconds); the Ad_Pass's power multiplies the video and premium claims.

Team document layout:
  "LastSoftClose": server time of the last close (features/session.py)
  "LastSessionStart": server time of the session's start: the boot, or the last return
  "OfflineEarnings": {"From": the close the absence began with, "Rate", "Customers", "Special", "Movies":
                      the steady rates per second at the return, "Claimed": whether one of the claims was made}

Rules:
- The absence runs from the last soft close to the session's start. "CommandSetOfflineEarnings" (boot and
  resume) starts the session now and records the absence's claim, with the park's steady rates (boosts
  left out: they are not counted offline). The same close is never counted twice: a second call without a
  new close keeps the record, claimed or not. Only a recorded absence can be claimed.
- "GetOfflineEarningsActualTime" is the whole absence; "GetOfflineEarningsTime" is the same while the
  absence is unclaimed and 0 once claimed. The counted time is min(absence, cap), the cap being the
  Banker's while it is held, else its "base_power".
- "GetOfflineEarningsAmount"(m) = floor(rate x counted time x m): the claims credit exactly these whole
  amounts: plain m = 1, video m = "video_reward_multiplier" x the Ad_Pass power (1 without it), premium
  m = "premium_reward_multiplier" x the Ad_Pass power.
- The video claim is paid with nothing under the Ad_Pass, with "vid_mult_token_cost" when tokens are asked
  for (and accepted), else with one "OfflineEarningsVideoReward" voucher when held, else it is the claim of
  a watched video. The premium claim costs "premium_reward_cost" Premium. A claim that cannot be paid, or
  a second claim of one absence, credits nothing and changes nothing.
- On an event or challenge map a claim also adds the offline customers (special customers) at the bare
  claim multiplier to the map's counters.
"""
import math

import qsdk

RECORD = "OfflineEarnings"
VOUCHER = "OfflineEarningsVideoReward"
DEFAULT_VIDEO_MULTIPLIER = 2.0
DEFAULT_PREMIUM_MULTIPLIER = 3.0
# Largest multiplier and premium price the tuning may give; more is clamped.
MAX_MULTIPLIER = 1000.0
MAX_PREMIUM_COST = 1000000


def _game():
    return qsdk.tuning("game") or {}


def _tuning():
    return qsdk.checked(_game().get("offline_earnings") or {}, dict, {}, 'tuning "game" offline_earnings')


def _tuned_multiplier(key, default):
    return float(qsdk.checked(_tuning().get(key, default), float, default, 'tuning "game" offline_earnings %s' % key,
                              0, MAX_MULTIPLIER))


def premium_cost():
    return int(qsdk.checked(_tuning().get("premium_reward_cost", 0), int, 0,
                            'tuning "game" offline_earnings premium_reward_cost', 0, MAX_PREMIUM_COST))


def _record(team):
    record = (team or {}).get(RECORD)
    return record if isinstance(record, dict) else {}


def _absence(team):
    """Whole seconds from the last soft close to the session's start; 0 when either is unknown."""
    start, close = (team or {}).get("LastSessionStart"), (team or {}).get("LastSoftClose")
    if not isinstance(start, int) or not isinstance(close, int) or close > start:
        return 0
    return start - close


def cap(team):
    """The counted time's cap in seconds: the Banker's while it is held, else what applies without it."""
    from features import assistants
    if assistants.holds(team, "Banker"):
        return max(0.0, assistants.type_power(team, "Banker"))
    return max(0.0, float(assistants.GetAssistantPower("Banker", True)))


def _counted(team):
    if _claimable(team) is not None:
        return 0.0
    return min(float(_absence(team)), cap(team))


def _multiplier(value, what):
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not math.isfinite(value) or value < 0:
        qsdk.log_warning("%s: the multiplier %r is not a number of 0 or more; nothing is counted" % (what, value))
        return 0.0
    return float(value)


def _whole(rate_key, team, multiplier):
    rate = _record(team).get(rate_key, 0.0)
    rate = float(rate) if isinstance(rate, (int, float)) and not isinstance(rate, bool) and rate > 0 else 0.0
    return math.floor(rate * _counted(team) * multiplier)


def amount(team, multiplier):
    return float(_whole("Rate", team, multiplier))


def ad_pass_multiplier(team):
    from features import assistants
    return assistants.type_power(team, "Ad_Pass") if assistants.holds(team, "Ad_Pass") else 1.0


def _goal_map(team):
    from features import maps
    current = maps.active(team)
    return bool(current.get("IsEvent", False) or current.get("InChallenge", False))


def _claim(team, multiplier, bare_multiplier, paid):
    """Credits the absence at the multiplier, once; answers the whole amount credited."""
    from features import economy, maps, stations
    credited = amount(team, multiplier)
    if _goal_map(team):
        save = maps.ensure_map(team, maps.current_data_key(team)).setdefault(stations.SAVE_STATE, {})
        save["CustomersServed"] = int(save.get("CustomersServed", 0)) + _whole("Customers", team, bare_multiplier)
        save["SpecialCustomersServed"] = (int(save.get("SpecialCustomersServed", 0))
                                          + _whole("Special", team, bare_multiplier))
    economy.grant(team, {"Regular": credited})
    _record(team)["Claimed"] = True
    currencies = dict(team.get(economy.CURRENCIES) or {})
    return {"success": True, "Credited": credited, "Paid": paid,
            "CurrencyData": {"Regular": economy.amount(team, "Regular"), "Currencies": currencies},
            "ProductionRateData": maps.production_rate(team), "PiggyBankData": {}}


def _refused(team, why):
    from features import economy
    qsdk.log_warning("offline earnings claim refused: %s" % why)
    return {"success": False, "Credited": 0.0,
            "CurrencyData": {"Regular": economy.amount(team, "Regular"),
                             "Currencies": dict(team.get(economy.CURRENCIES) or {})}}


def _claimable(team):
    record = _record(team)
    if not record or record.get("From") != (team or {}).get("LastSoftClose") or _absence(team) <= 0:
        return "there is no absence to claim"
    if record.get("Claimed") is True:
        return "this absence was claimed already"
    return None


def _team():
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    return team


@qsdk.command
def CommandSetOfflineEarnings():
    from features import maps
    team = _team()
    close = team.get("LastSoftClose")
    now = qsdk.now()
    if not isinstance(close, int) or isinstance(close, bool) or close > now:
        if close is not None:
            qsdk.log_warning("CommandSetOfflineEarnings: the last close %r is not a past server time" % (close,))
        return {"OfflineTime": 0}
    team["LastSessionStart"] = now
    if _record(team).get("From") == close:
        return {"OfflineTime": _absence(team)}
    steady = maps.production_rate(team, boosts=False)
    movies = steady.get("MoviesShown") or {}
    team[RECORD] = {"From": close, "Rate": float(steady.get("map", 0.0)),
                    "Customers": float(steady.get("capacity_per_sec", 0.0)),
                    "Special": float(steady.get("special_capacity_per_sec", 0.0)),
                    "Movies": float(movies.get("All", 0.0)), "Claimed": False}
    return {"OfflineTime": now - close}


@qsdk.function
def GetMaxOfflineTimer():
    """The longest absence that still earns, in whole seconds: the cap that applies to the team now."""
    team = qsdk.team()
    if team is None:
        qsdk.log_warning("GetMaxOfflineTimer: no team is loaded; no absence earns")
        return 0
    return int(cap(team))


@qsdk.function
def GetOfflineEarningsActualTime():
    return _absence(qsdk.team())


@qsdk.function
def GetOfflineEarningsTime():
    team = qsdk.team()
    return 0 if _claimable(team) is not None else _absence(team)


@qsdk.function
def GetOfflineEarningsAmount(multiplier):
    return amount(qsdk.team(), _multiplier(multiplier, "GetOfflineEarningsAmount"))


@qsdk.function
def GetOfflineCustomersAmount(multiplier, station_id=None):
    return _whole("Customers", qsdk.team(), _multiplier(multiplier, "GetOfflineCustomersAmount"))


@qsdk.function
def GetOfflineSpecialCustomersAmount(multiplier):
    return _whole("Special", qsdk.team(), _multiplier(multiplier, "GetOfflineSpecialCustomersAmount"))


@qsdk.function
def GetOfflineMoviesShownAmount(multiplier):
    return _whole("Movies", qsdk.team(), _multiplier(multiplier, "GetOfflineMoviesShownAmount"))


@qsdk.command
def CommandRewardOfflineEarnings():
    team = _team()
    why = _claimable(team)
    if why is not None:
        return _refused(team, why)
    return _claim(team, 1.0, 1.0, {})


@qsdk.command
def CommandRewardOfflineEarningsVideo(use_tokens=0):
    from features import assistants, economy
    team = _team()
    why = _claimable(team)
    if why is not None:
        return _refused(team, why)
    video = _tuned_multiplier("video_reward_multiplier", DEFAULT_VIDEO_MULTIPLIER)
    from features import boosts
    paid, why = boosts.pay_for_video_claim(team, use_tokens, VOUCHER)
    if why is not None:
        return _refused(team, why)
    return _claim(team, video * ad_pass_multiplier(team), video, paid)


@qsdk.command
def CommandRewardOfflineEarningsPremium():
    from features import economy
    team = _team()
    why = _claimable(team)
    if why is not None:
        return _refused(team, why)
    price = {"Premium": premium_cost()}
    if not economy.spend(team, price):
        return _refused(team, "the premium price %d cannot be paid" % price["Premium"])
    premium = _tuned_multiplier("premium_reward_multiplier", DEFAULT_PREMIUM_MULTIPLIER)
    return _claim(team, premium * ad_pass_multiplier(team), premium, price)


@qsdk.command
def CommandScheduleNextBusImmediately():
    from features import park_simulation
    team = _team()
    service = team.get(park_simulation.BUS_SERVICE)
    if not isinstance(service, dict):
        service = team[park_simulation.BUS_SERVICE] = {}
    service[park_simulation.NEXT_BUS_TIME] = qsdk.now()
    return {park_simulation.NEXT_BUS_TIME: service[park_simulation.NEXT_BUS_TIME]}


@qsdk.function
def get_offline_rewards_json(amount_credited, customers):
    value = qsdk.checked(amount_credited, int, 0, "get_offline_rewards_json amount")
    count = qsdk.checked(customers, int, 0, "get_offline_rewards_json customers")
    return {"Currencies": {"Regular": value, "Customers": count}}


def _save_state():
    from features import maps, stations
    return (maps.map_data(qsdk.team()).get(stations.SAVE_STATE) or {})


@qsdk.function
def GetCustomersServed():
    return int(_save_state().get("CustomersServed", 0))


@qsdk.function
def GetSpecialCustomersServed():
    return int(_save_state().get("SpecialCustomersServed", 0))


@qsdk.function
def GetCustomersServedInStation(station_id):
    from features import stations
    return int(_save_state().get(stations.CUSTOMERS_IN + str(station_id), 0))
