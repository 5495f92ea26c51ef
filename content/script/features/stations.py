"""Serving customers at stations and station construction (the last absence is features/offline_earnings.py's).

Team document layout (beside the map data of maps.py):
  <map data key>: {
      "Construction": {station id: {instance index as text: server time at which its construction ends}},
      "SaveState": {"CustomersServed", "SpecialCustomersServed", "CustomersIn<station id>",
                    "TotalEarnings"}   (counters; "TotalEarnings": "Regular" earned by the map's stations)
  }
  "LastSessionStart", "LastSoftClose": server times of the current session's start and of the last close

Rules:
- A bought instance is under construction for its kind's "ConstructionTime" (tuning "stations", seconds;
  none when absent or 0) from the moment it is bought.
- A transaction ("CommandStationTransaction") is the sale of `count` services at an owned instance that is
  not under construction (the map's "ParkingLot" station is never bought and always serves). It earns the
  instance's "value" per service, in "Regular"; every station but the parking lot counts the customers
  served (special customers also on their own counter); on a map in challenge mode the customers of the
  serving station count towards the challenge. A transaction that breaks these rules is refused: the team
  is left unchanged and the game reads no answer.
- Speeding a construction up (tuning "game" "station_construction"):
  - "GetConstructionSkipCost": {"Premium": ceil(hours left x "skip_premium_per_hour")}, at least 1 while the
    construction runs, {"Premium": 0} once it has ended.
  - "CanWatchConstructionAd": the instance is under construction.
  - "CommandStationConstructionAdReward"(id, index, use tokens): takes "video_reward_time" seconds off the
    construction, paid as a video claim (boosts.pay_for_video_claim): nothing under the ad pass, "game"
    "vid_mult_token_cost" when tokens are asked for, else one held "StationConstructionVideoReward" ticket,
    else the watched video. Refused when the instance is not under construction or the tokens cannot be
    paid.
  - "CommandPurchaseStationConstructionSkip": pays the skip cost and ends the construction now; answers
    the balances and the production rate as a purchase does. Refused when not under construction or not
    affordable.
"""
import math

import qsdk

PARKING_LOT = "ParkingLot"
CONSTRUCTION = "Construction"
SAVE_STATE = "SaveState"
CUSTOMERS_IN = "CustomersIn"
TOTAL_EARNINGS = "TotalEarnings"
# The longest construction (tuning "stations" <kind> "ConstructionTime", seconds; longer is clamped).
MAX_CONSTRUCTION_TIME = 7 * 24 * 3600
# The reward ticket a construction video claim spends instead of a video.
VOUCHER = "StationConstructionVideoReward"


def _construction_time(station_id):
    kind = (qsdk.tuning("stations") or {}).get(station_id) or {}
    return qsdk.checked(kind.get("ConstructionTime", 0), int, 0, 'tuning "stations" %s ConstructionTime' % station_id,
                        0, MAX_CONSTRUCTION_TIME)


def start_construction(team, station_id, index):
    """Starts the construction of a just bought instance (maps.CommandPurchaseStation calls it)."""
    from features import maps
    seconds = _construction_time(station_id)
    if seconds <= 0:
        return
    data = maps.ensure_map(team, maps.current_data_key(team))
    data.setdefault(CONSTRUCTION, {}).setdefault(station_id, {})[str(int(index))] = qsdk.now() + seconds


def _finish_time(team, station_id, index):
    from features import maps
    per_station = (maps.map_data(team).get(CONSTRUCTION) or {}).get(station_id) or {}
    return int(per_station.get(str(int(index)), 0))


@qsdk.function
def GetStationConstructionFinishTime(station_id, index):
    return _finish_time(qsdk.team(), station_id, index)


@qsdk.function
def IsStationBuildState(station_id, index):
    return _finish_time(qsdk.team(), station_id, index) > qsdk.now()


def _construction_tuning():
    game = qsdk.tuning("game") or {}
    return qsdk.checked(game.get("station_construction") or {}, dict, {}, 'tuning "game" station_construction')


def _seconds_left(team, station_id, index):
    return max(0, _finish_time(team, station_id, index) - qsdk.now())


def _skip_cost(team, station_id, index):
    left = _seconds_left(team, station_id, index)
    if left <= 0:
        return 0
    rate = qsdk.checked(_construction_tuning().get("skip_premium_per_hour", 0), float, 0,
                        'tuning "game" station_construction skip_premium_per_hour', 0, 1e6)
    return max(1, int(math.ceil(left / 3600.0 * rate)))


@qsdk.function
def GetConstructionSkipCost(station_id, index):
    return {"Premium": _skip_cost(qsdk.team(), station_id, int(index))}


@qsdk.function
def CanWatchConstructionAd(station_id, index):
    return _seconds_left(qsdk.team(), station_id, int(index)) > 0


def _set_finish_time(team, station_id, index, finish):
    from features import maps
    data = maps.ensure_map(team, maps.current_data_key(team))
    data.setdefault(CONSTRUCTION, {}).setdefault(station_id, {})[str(int(index))] = int(finish)


@qsdk.command
def CommandStationConstructionAdReward(station_id, index, use_tokens):
    from features import boosts
    team = qsdk.team()
    index = int(index)
    if _seconds_left(team, station_id, index) <= 0:
        raise ValueError("station %s %d is not under construction" % (station_id, index))
    # Paid as every video claim is: the ad pass, the ad tokens asked for, or one held reward ticket.
    _paid, why = boosts.pay_for_video_claim(team, bool(use_tokens), VOUCHER)
    if why is not None:
        raise ValueError("station %s %d: %s" % (station_id, index, why))
    reward = qsdk.checked(_construction_tuning().get("video_reward_time", 0), int, 0,
                          'tuning "game" station_construction video_reward_time', 0, MAX_CONSTRUCTION_TIME)
    _set_finish_time(team, station_id, index, _finish_time(team, station_id, index) - reward)
    return {}


@qsdk.command
def CommandPurchaseStationConstructionSkip(station_id, index):
    from features import economy, maps
    team = qsdk.team()
    index = int(index)
    if _seconds_left(team, station_id, index) <= 0:
        raise ValueError("station %s %d is not under construction" % (station_id, index))
    if not economy.spend(team, {"Premium": _skip_cost(team, station_id, index)}):
        raise ValueError("the skip of station %s %d cannot be paid" % (station_id, index))
    _set_finish_time(team, station_id, index, qsdk.now())
    return maps._answer(team)


def _count(value, what):
    number = int(value)
    if number < 1:
        raise ValueError("%s must be at least 1, not %r" % (what, value))
    return number


@qsdk.command
def CommandStationTransaction(station_id, index, is_bus_customer, is_special_customer, count):
    from features import economy, maps
    team = qsdk.team()
    index = int(index)
    count = _count(count, "the number of services")
    data = maps.ensure_map(team, maps.current_data_key(team))
    parking_lot = station_id == PARKING_LOT
    if not parking_lot:
        if not 0 <= index < len(maps._instances(team, station_id)):
            raise ValueError("station %s %d is not owned on this map" % (station_id, index))
        if _finish_time(team, station_id, index) > qsdk.now():
            raise ValueError("station %s %d is under construction" % (station_id, index))

    if not parking_lot:
        from features import piggy_bank
        piggy_bank.grow(team, piggy_bank.CUSTOMERS_SERVED, count)
    figures = maps._figures(station_id, maps._instance(team, station_id, index))
    earned = max(0.0, float(figures["value"])) * count
    economy.grant(team, {"Regular": earned})

    answer = {}
    save = data.setdefault(SAVE_STATE, {})
    # What the map has earned from its stations since it was made (an event's "TotalEarnings" progress).
    save[TOTAL_EARNINGS] = float(save.get(TOTAL_EARNINGS, 0)) + earned
    if not parking_lot:
        save["CustomersServed"] = int(save.get("CustomersServed", 0)) + count
        if is_special_customer:
            save["SpecialCustomersServed"] = int(save.get("SpecialCustomersServed", 0)) + count
        answer["total_customers_served"] = save["CustomersServed"]
        answer["total_special_customers_served"] = int(save.get("SpecialCustomersServed", 0))
    if maps.active(team).get("InChallenge"):
        key = CUSTOMERS_IN + station_id
        save[key] = int(save.get(key, 0)) + count
        answer["challenge_progress"] = {"station_id": station_id, "count": save[key]}
    if not parking_lot:
        from features import game_stats
        game_stats.stats_changed(game_stats.PARK_COUNTERS)
    answer["Currencies_Delta"] = {"Regular": earned}
    answer["Currencies"] = dict(team.get(economy.CURRENCIES) or {})
    return answer


# ---- customers served as a reward ----------------------------------------------------------------------
# A catalog item of type "CustomersServed" ({"Items": {"CustomersServed": n}, "IsSpecialCustomer": bool})
# adds n to the current map's served counter (and to the special customers' one when special), as n
# customers served there would; the reward screen reads the counters again when it closes.

MAX_SERVED_REWARD = 10 ** 9


def _served_amount(item_id, item):
    contents = item.get("Items")
    amount = contents.get("CustomersServed") if isinstance(contents, dict) else None
    if isinstance(amount, bool) or not isinstance(amount, (int, float)) or amount < 0 or amount > MAX_SERVED_REWARD \
            or amount != amount:
        return None
    return int(amount)


def _check_served(item_id, item):
    if _served_amount(item_id, item) is None:
        return "item %s has no \"CustomersServed\" count from 0 to %d in its Items" % (item_id, MAX_SERVED_REWARD)
    return None


def _grant_served(team, item_id, item):
    from features import game_stats, maps
    amount = _served_amount(item_id, item)
    special = item.get("IsSpecialCustomer") is True
    save = maps.ensure_map(team, maps.current_data_key(team)).setdefault(SAVE_STATE, {})
    save["CustomersServed"] = int(save.get("CustomersServed", 0)) + amount
    if special:
        save["SpecialCustomersServed"] = int(save.get("SpecialCustomersServed", 0)) + amount
    game_stats.stats_changed(game_stats.PARK_COUNTERS)
    return {"Type": "CustomersServed", "ItemID": item_id, "CustomersServed": amount, "IsSpecialCustomer": special}


def _register_grant_rules():
    from features import store
    store.grant_rule("CustomersServed")(_grant_served, _check_served)


_register_grant_rules()
