"""Serving customers at stations and station construction (the last absence is features/offline_earnings.py's).

Team document layout (beside the map data of maps.py):
  <map data key>: {
      "Construction": {station id: {instance index as text: server time at which its construction ends}},
      "SaveState": {"CustomersServed", "SpecialCustomersServed", "CustomersIn<station id>"}   (counters)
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
"""
import qsdk

PARKING_LOT = "ParkingLot"
CONSTRUCTION = "Construction"
SAVE_STATE = "SaveState"
CUSTOMERS_IN = "CustomersIn"
# The longest construction (tuning "stations" <kind> "ConstructionTime", seconds; longer is clamped).
MAX_CONSTRUCTION_TIME = 7 * 24 * 3600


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

    figures = maps._figures(station_id, maps._instance(team, station_id, index))
    earned = max(0.0, float(figures["value"])) * count
    economy.grant(team, {"Regular": earned})

    answer = {}
    save = data.setdefault(SAVE_STATE, {})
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
    answer["Currencies_Delta"] = {"Regular": earned}
    answer["Currencies"] = dict(team.get(economy.CURRENCIES) or {})
    return answer
