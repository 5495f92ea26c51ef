"""The bus service: a bus waits at its stop; a claim lets its passengers out and starts the bus boost; a
decline, or a wait that ran out, schedules the next bus.

Team document: "BusService" {"NextBusTime": server time from which the next bus may come (read by
"GetTimeUntilNextBus", features/park_simulation.py), "BoostEnd": server time at which the bus boost ends}.

Tuning: "maps".<current map>."BusService" {"reward_amount" (customers a bus brings), "premium_reward_cost"
({currency: amount}), "premium_reward_multiplier", "customer_earnings_multiplier" (the bus boost's earnings
factor), "boost_duration" (seconds, default 120)}; "game" {"bus_service_interval", "vid_mult_token_cost",
"AdPassTokensActive"}.

Rules:
- "CommandScheduleNextBus" sets "NextBusTime" to now + "game"."bus_service_interval" seconds (default
  300; a malformed value is logged and the default used) and answers {"NextBusTime": that time}.
- "GetNextBusCustomerAmount" is the map's "reward_amount" as a whole count (0, logged, when missing or
  malformed).
- "CommandClaimBusService"(use_tokens, use_premium) claims the waiting bus once: a bus waits only while
  "NextBusTime" is unset or past, and a claim moves it on by the interval, so a second claim of the same
  bus is refused. Premium pays the map's "premium_reward_cost" and multiplies by its
  "premium_reward_multiplier"; tokens pay "vid_mult_token_cost"; otherwise the claim is the video's (free
  under the Ad_Pass, else one "BusServiceVideoReward" voucher when held). "CustomerAmount" is the count
  times the Ad_Pass power (the factor the popup shows) and the premium multiplier, rounded down. The bus
  boost then runs for "boost_duration" seconds (a new claim starts it again). A refused claim changes
  nothing and answers {"success": false, "CustomerAmount": 0, "Reason": why}.
- "GetBusBoostTimeRemaining": seconds left of the bus boost, 0 when none runs.
- grant_for_video(team) is the backend's own grant of a watched bus video (features/ads.py): one
  "BusServiceVideoReward" voucher, which the popup's video claim then spends, so the video pays one claim
  and a claim refused now is not lost. A video claim paid by nothing (the game claimed for a paid video
  itself) takes that video's reward from features/ads.py, so its notice grants no voucher besides.
  video_reward_shown(team) is the customer count the popup shows.
- While the boost runs, the production rate counts "customer_earnings_multiplier" (bus_boost below).
"""
import math

import qsdk

VOUCHER = "BusServiceVideoReward"
BOOST_END = "BoostEnd"
DEFAULT_BOOST_DURATION = 120
MAX_BOOST_DURATION = 24 * 3600
MAX_CUSTOMERS = 10000
MAX_MULTIPLIER = 100.0


def _team():
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    return team


def _service(team):
    from features import park_simulation
    service = team.get(park_simulation.BUS_SERVICE)
    if not isinstance(service, dict):
        service = team[park_simulation.BUS_SERVICE] = {}
    return service


def _tuning(team=None):
    from features import maps
    return qsdk.checked(maps.map_tuning(maps.current_tuning_key(team)).get("BusService") or {}, dict, {},
                        'tuning "maps" BusService')


def _number(tuning, key, default, low, high):
    return float(qsdk.checked(tuning.get(key, default), float, default, 'tuning "maps" BusService %s' % key,
                              low, high))


def customers(team):
    tuning = _tuning(team)
    if "reward_amount" not in tuning:
        qsdk.warn_once('tuning "maps" BusService has no reward_amount; a bus brings no one')
        return 0
    return int(_number(tuning, "reward_amount", 0, 0, MAX_CUSTOMERS))


def boost_left(team):
    end = ((team or {}).get("BusService") or {}).get(BOOST_END)
    if not isinstance(end, (int, float)) or isinstance(end, bool):
        return 0
    return max(0, int(end) - qsdk.now())


def bus_boost(team):
    """The earnings factor of the running bus boost; 1 when none runs."""
    if boost_left(team) <= 0:
        return 1.0
    return _number(_tuning(team), "customer_earnings_multiplier", 1.0, 0, MAX_MULTIPLIER)


@qsdk.command
def CommandScheduleNextBus():
    from features import park_simulation
    service = _service(_team())
    service[park_simulation.NEXT_BUS_TIME] = qsdk.now() + park_simulation._bus_interval()
    return {park_simulation.NEXT_BUS_TIME: service[park_simulation.NEXT_BUS_TIME]}


@qsdk.function
def GetNextBusCustomerAmount():
    return customers(qsdk.team())


def _refused(why):
    qsdk.log_warning("CommandClaimBusService refused: %s" % why)
    return {"success": False, "CustomerAmount": 0, "Reason": why}


@qsdk.command
def CommandClaimBusService(use_tokens=0, use_premium=0):
    from features import boosts, economy, offline_earnings, park_simulation, vip
    team = _team()
    service = _service(team)
    scheduled = service.get(park_simulation.NEXT_BUS_TIME)
    if isinstance(scheduled, (int, float)) and not isinstance(scheduled, bool) and scheduled > qsdk.now():
        return _refused("no bus is waiting")
    count = customers(team)
    if count <= 0:
        return _refused("the bus brings no one")
    tuning = _tuning(team)
    multiplier = offline_earnings.ad_pass_multiplier(team)
    if use_premium:
        cost = vip._costs(tuning.get("premium_reward_cost"), 'tuning "maps" BusService premium_reward_cost')
        if not cost or not economy.spend(team, cost):
            return _refused("the premium price %r cannot be paid" % (cost,))
        multiplier *= _number(tuning, "premium_reward_multiplier", 1.0, 0, MAX_MULTIPLIER)
    else:
        paid, why = boosts.pay_for_video_claim(team, use_tokens, VOUCHER)
        if why is not None:
            return _refused(why)
        if paid == {} and not use_tokens:
            # A watched video paid this claim: the network's later notice for it earns nothing more.
            from features import ads
            ads.take_video_reward(team, "bus_service")
    granted = int(math.floor(count * multiplier))
    duration = int(_number(tuning, "boost_duration", DEFAULT_BOOST_DURATION, 0, MAX_BOOST_DURATION))
    service[BOOST_END] = qsdk.now() + duration
    service[park_simulation.NEXT_BUS_TIME] = qsdk.now() + park_simulation._bus_interval()
    return {"success": True, "CustomerAmount": granted,
            "Currencies": dict(team.get(economy.CURRENCIES) or {})}


@qsdk.function
def GetBusBoostTimeRemaining():
    return float(boost_left(qsdk.team()))


def video_reward_shown(team):
    """The customers the popup shows for a video claim: the count times the Ad_Pass power, rounded down."""
    from features import offline_earnings
    return int(math.floor(customers(team) * offline_earnings.ad_pass_multiplier(team)))


def grant_for_video(team):
    """The backend's own grant of a watched bus video: the claim it earns, as one voucher."""
    from features import economy
    economy.grant(team, {VOUCHER: 1})
    qsdk.log("A watched bus video earned one bus claim (%s)" % VOUCHER)
    return True
