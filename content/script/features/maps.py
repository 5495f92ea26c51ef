"""Maps, the current map, stations and their upgrades.

Team document layout (shared with managers.py and progress.py):
  "ActiveMapData": {"Data", "Tuning", "Scene", "IsEvent", "InChallenge", "EndTime"}   the map the player
      is on; "EndTime" (server seconds) is when the event or challenge of an event or challenge map ends
  "LastNonEventMapDataKey": data key of the last ordinary map
  <map data key>: {
      "Stations": {station id: [ {upgrade id: current level - 1}, ... one object per owned instance ]},
      "managers": {"data": {manager id: {...}}}        (managers.py)
      "SaveState": {"CustomersServed", "SpecialCustomersServed", "CustomersIn<station id>"},
      "MoviesShown": {genre: count},
      "FirstLoad": true until the player has left the map once
  }
  "Created": seconds of the account's creation

Rules: an event or challenge map has expired once the server time has reached its "EndTime"; leaving an
expired one takes the player back to the last ordinary map. An instance starts with every upgrade of the map at its minimum level. Buying the next level of
an upgrade costs the level entry numbered by the current level (the last entry repeats); its effect
(the entry's element 1) then adds to the station's figures. Instances are bought in order at the
price of "Costs"[owned count].
"""
import _qsdk
import qsdk

ACTIVE = "ActiveMapData"
IGNORED = ("Type",)
# A station entry's {upgrade id: number of the map's acts to complete before it can be bought}.
UPGRADE_ACTS = "UpgradeActs"
PURCHASE_ACTS = "PurchaseActs"
# Customers allowed per line of a station ("capacity"[1]) when its kind's "BaseStats" has no "line_capacity".
LINE_CAPACITY = 4
# What a station's figures can be: tuning "stations" <kind> "BaseStats" and the upgrades' effects are
# checked against these (a value outside is logged once and clamped, one that is not a number is logged
# and its default used), and the figures with their upgrades are kept inside them.
MIN_DURATION = 0.5            # seconds of one service
MAX_DURATION = 3600.0
MAX_SERVICE_VALUE = 1e9       # "Regular" one service earns
MAX_CAPACITY = 200            # customers served at once (parking places of a parking lot), and per line
MAX_EFFICIENCY = 100.0
FIGURES = (  # (figure, kind, default, lowest, highest)
    ("duration", float, 1.0, MIN_DURATION, MAX_DURATION),
    ("value", float, 0.0, 0.0, MAX_SERVICE_VALUE),
    ("capacity", int, 1, 1, MAX_CAPACITY),
    ("efficiency", float, 1.0, 0.0, MAX_EFFICIENCY),
    ("line_capacity", int, LINE_CAPACITY, 1, MAX_CAPACITY),
)
# The highest value of each figure, by figure: an upgrade's change to it is kept within +/- that.
FIGURE_BOUNDS = {figure: highest for figure, _kind, _default, _lowest, highest in FIGURES}


def game():
    return qsdk.tuning("game") or {}


def map_tuning(tuning_key):
    return (qsdk.tuning("maps") or {}).get(tuning_key) or {}


# The station entries of each map by map tuning key, with the "maps" tuning they were read from: most
# station rules start from them.
_station_entries = {}


def station_entries(tuning_key):
    """{station id: entry} of the map's stations (treat as read-only, like the tuning it comes from)."""
    root = qsdk.tuning("maps")
    found = _station_entries.get(tuning_key)
    if found is not None and found[0] is root and root is not None:
        return found[1]
    stations = ((root or {}).get(tuning_key) or {}).get("Stations") or {}
    entries = {sid: entry for sid, entry in stations.items()
               if sid not in IGNORED and not sid.startswith("_") and isinstance(entry, dict)}
    _station_entries[tuning_key] = (root, entries)
    return entries


def active(team=None):
    team = qsdk.team() if team is None else team
    return (team or {}).get(ACTIVE) or {}


# The three below read what active() reads, written out: every station rule asks them.
def current_data_key(team=None):
    team = qsdk.team() if team is None else team
    return ((team or {}).get(ACTIVE) or {}).get("Data", "")


def current_tuning_key(team=None):
    team = qsdk.team() if team is None else team
    return ((team or {}).get(ACTIVE) or {}).get("Tuning", "")


def map_data(team, data_key=None):
    team = team or {}
    return team.get(data_key or (team.get(ACTIVE) or {}).get("Data", "")) or {}


def _level_range(upgrade, what):
    """(minimum, maximum) level of an upgrade's tuning [[min, max], levels]; (0, 0) when malformed
    (logged)."""
    bounds = upgrade[0] if isinstance(upgrade, list) and upgrade else None
    if not isinstance(bounds, list) or len(bounds) < 2:
        qsdk.warn_once("%s is %r, not [[minimum, maximum], levels]; the upgrade is left out" % (what, upgrade))
        return 0, 0
    return qsdk.checked(bounds[0], int, 0, what + " minimum"), qsdk.checked(bounds[1], int, 0, what + " maximum")


def _minimum_count(entry, sid):
    """The number of instances a map starts with ("MinMax"[0]); 0 when malformed (logged)."""
    bounds = entry.get("MinMax") or [0, 0]
    first = bounds[0] if isinstance(bounds, list) and bounds else None
    return qsdk.checked(first, int, 0, 'tuning "maps" station %s MinMax[0]' % sid)


def _upgrade_what(tuning_key, sid, upgrade_id):
    return 'tuning "maps" %s station %s upgrade %s' % (tuning_key, sid, upgrade_id)


def _upgrades(entry):
    """A station entry's "Upgrades" {upgrade id: tuning}; {} when it is not an object."""
    upgrades = entry.get("Upgrades") or {}
    return upgrades if isinstance(upgrades, dict) else {}


def _new_instance(entry, tuning_key, sid):
    instance = {}
    for upgrade_id, upgrade in _upgrades(entry).items():
        min_level, max_level = _level_range(upgrade, _upgrade_what(tuning_key, sid, upgrade_id))
        if max_level > 0 and min_level >= 1:
            instance[upgrade_id] = min_level - 1
    return instance


def _new_map_data(tuning_key):
    stations = {}
    for sid, entry in station_entries(tuning_key).items():
        minimum = _minimum_count(entry, sid)
        if minimum > 0:
            stations[sid] = [_new_instance(entry, tuning_key, sid) for _ in range(minimum)]
    return {"Stations": stations, "managers": {"data": {}},
            "SaveState": {"CustomersServed": 0, "SpecialCustomersServed": 0},
            "MoviesShown": {}, "FirstLoad": True}


def ensure_map(team, data_key, tuning_key=None):
    """The map's data, made when missing and given the instances the map starts with. Commands call it:
    a new team may be built before tuning is loaded, so its first map gets its stations here. An event
    map keeps its data under the event key and takes its stations from its own tuning key."""
    tuning_key = tuning_key or data_key
    if data_key not in team:
        team[data_key] = _new_map_data(tuning_key)
    data = team[data_key]
    stations = data.setdefault("Stations", {})
    for sid, entry in station_entries(tuning_key).items():
        minimum = _minimum_count(entry, sid)
        instances = stations.setdefault(sid, []) if minimum > 0 else stations.get(sid, [])
        while len(instances) < minimum:
            instances.append(_new_instance(entry, tuning_key, sid))
    return data


def starting_map():
    """tuning "game" starting_map; "Map_001" when it is missing or not a text (logged)."""
    return qsdk.checked(game().get("starting_map", "Map_001"), str, "Map_001", 'tuning "game" starting_map')


@qsdk.new_team
def _new_team(team, _docs):
    start = starting_map()
    ensure_map(team, start)
    team[ACTIVE] = {"Data": start, "Tuning": start, "Scene": start, "IsEvent": False, "InChallenge": False}
    team["LastNonEventMapDataKey"] = start
    team.setdefault("Created", qsdk.now())


# ---- the current map ------------------------------------------------------------------------------

@qsdk.function
def GetActiveMapDataKey():
    return current_data_key()


@qsdk.function
def GetActiveMapTuningKey():
    return current_tuning_key()


@qsdk.function
def GetActiveMapScene():
    return active().get("Scene", "")


@qsdk.function
def IsActiveMapInChallengeMode():
    return bool(active().get("InChallenge", False))


@qsdk.function
def IsActiveMapInEvent():
    return bool(active().get("IsEvent", False))


def _expired(entry, kind):
    """Whether the map entry is an event ("IsEvent") or challenge ("InChallenge") map whose end has come."""
    end = entry.get("EndTime")
    if not entry.get(kind, False) or end is None:
        return False
    return qsdk.now() >= qsdk.checked(end, float, float("inf"), "ActiveMapData EndTime")


def _leave_expired(kind):
    team = qsdk.team()
    if team is None or not _expired(active(team), kind):
        return None
    back = team.get("LastNonEventMapDataKey") or starting_map()
    ensure_map(team, back)
    team[ACTIVE] = {"Data": back, "Tuning": back, "Scene": back, "IsEvent": False, "InChallenge": False}
    return None


@qsdk.function
def IsActiveMapExpiredEvent():
    return _expired(active(), "IsEvent")


@qsdk.function
def IsActiveMapExpiredChallenge():
    return _expired(active(), "InChallenge")


@qsdk.command
def CommandLeaveExpiredEvent():
    return _leave_expired("IsEvent")


@qsdk.command
def CommandLeaveExpiredChallenge():
    return _leave_expired("InChallenge")


@qsdk.function
def GetLastNonEventMapDataKey():
    return (qsdk.team() or {}).get("LastNonEventMapDataKey", "")


@qsdk.command
def CommandSetCurrentMap(data_key):
    team = qsdk.team()
    if data_key not in (game().get("maps") or []) or not map_tuning(data_key):
        raise ValueError("unknown map: %s" % data_key)
    previous = current_data_key(team)
    if previous and previous in team:
        ensure_map(team, previous)
    if previous and previous != data_key and previous in team:
        team[previous]["FirstLoad"] = False
    ensure_map(team, data_key)
    team[ACTIVE] = {"Data": data_key, "Tuning": data_key, "Scene": data_key, "IsEvent": False,
                    "InChallenge": False}
    team["LastNonEventMapDataKey"] = data_key
    return None


# ---- stations and upgrades ------------------------------------------------------------------------

def _instances(team, station_id):
    return (map_data(team).get("Stations") or {}).get(station_id) or []


def _level(instance, upgrade_id):
    return int(instance[upgrade_id]) + 1 if upgrade_id in instance else 0


def _levels(upgrade):
    """The level entries [price, effect] of an upgrade's tuning [[min, max], levels]; [] when malformed."""
    levels = upgrade[1] if isinstance(upgrade, list) and len(upgrade) > 1 else None
    return levels if isinstance(levels, list) else []


def _effect(level_entry, what):
    """The figure changes of one level entry [price, {figure: change}], each a number; {} when there
    are none. What is not a number is logged once and left out."""
    effect = level_entry[1] if isinstance(level_entry, list) and len(level_entry) > 1 else None
    if effect is None:
        return {}
    changes = {}
    for key, change in qsdk.checked(effect, dict, {}, what).items():
        bound = FIGURE_BOUNDS.get(key)
        if bound is not None:
            changes[key] = qsdk.checked(change, float, 0.0, "%s.%s" % (what, key), -bound, bound)
    return changes


# Figures of an instance by (station id, map tuning key, upgrade levels, tuning generations): the rate
# record reads every instance on every call, and its figures change only with the levels or the tuning.
_figure_cache = {}
FIGURE_CACHE_LIMIT = 4096


def _figure_generations():
    return _qsdk.tuning_generation("stations"), _qsdk.tuning_generation("maps")


def _figures(station_id, instance, tuning_key=None, generations=None):
    """The instance's figures on the map tuning_key (the current map's when None). generations: what
    _figure_generations answers now, for a caller that asks of many instances at once."""
    tuning_key = tuning_key or current_tuning_key()
    # The levels in the instance's own order: the same levels stored in another order are only a second
    # entry, as the figures are added up in the tuning's order.
    key = (station_id, tuning_key, tuple(instance.items()), generations or _figure_generations())
    try:
        found = _figure_cache.get(key)
    except TypeError:
        return _compute_figures(station_id, instance, tuning_key)
    if found is None:
        if len(_figure_cache) >= FIGURE_CACHE_LIMIT:
            _figure_cache.clear()
        found = _figure_cache[key] = _compute_figures(station_id, instance, tuning_key)
    return dict(found)


def _compute_figures(station_id, instance, tuning_key):
    base = ((qsdk.tuning("stations") or {}).get(station_id) or {}).get("BaseStats") or {}
    figures = {}
    for key, kind, default, lowest, highest in FIGURES:
        figures[key] = qsdk.checked(base.get(key, default), kind, default,
                                    'tuning "stations" %s BaseStats.%s' % (station_id, key), lowest, highest)
    entry = station_entries(tuning_key).get(station_id) or {}
    for upgrade_id, upgrade in _upgrades(entry).items():
        plan = _upgrade_plan(tuning_key, station_id, upgrade_id, upgrade)
        if plan.maximum <= 0:
            continue
        for changes in plan.effects(_level(instance, upgrade_id)):
            for key, change in changes:
                figures[key] += change
    for key, kind, _default, lowest, highest in FIGURES:
        figures[key] = kind(min(max(figures[key], lowest), highest))
    return figures


class _UpgradePlan:
    """An upgrade's tuning [[minimum, maximum], levels] as the rules read it: its maximum level, and each
    level entry's effect and price, each checked the first time it is asked for (so a bad entry is
    reported when a level reaches it) and then kept. Treat what it answers as read-only."""

    __slots__ = ("source", "what", "maximum", "levels", "_effects", "_prices")

    def __init__(self, upgrade, what):
        self.source = upgrade
        self.what = what
        self.maximum = _level_range(upgrade, what)[1]
        self.levels = _levels(upgrade)
        self._effects = []
        self._prices = {}

    def effects(self, count):
        """The effects ((figure, change), ...) of the first `count` level entries (fewer when the tuning
        has fewer)."""
        effects = self._effects
        wanted = min(count, len(self.levels))
        while len(effects) < wanted:
            number = len(effects)
            effects.append(tuple(_effect(self.levels[number], "%s level %d" % (self.what, number + 1)).items()))
        return effects if wanted == len(effects) else effects[:wanted]

    def price(self, chosen):
        """The price of level entry `chosen` ({currency: amount}), or None when it cannot be paid."""
        if chosen not in self._prices:
            level_entry = self.levels[chosen]
            self._prices[chosen] = _price(level_entry[0] if isinstance(level_entry, list) and level_entry else None,
                                          "%s level %d price" % (self.what, chosen + 1))
        return self._prices[chosen]


# The plan of each upgrade by (map tuning key, station id, upgrade id), kept while the tuning entry it was
# read from is the one in place: a station's figures add up the effect of every bought level, and every
# change of a level, every rate record and every price asks again.
_upgrade_plans = {}


def _upgrade_plan(tuning_key, station_id, upgrade_id, upgrade):
    key = (tuning_key, station_id, upgrade_id)
    found = _upgrade_plans.get(key)
    if found is None or found.source is not upgrade:
        found = _upgrade_plans[key] = _UpgradePlan(upgrade, _upgrade_what(tuning_key, station_id, upgrade_id))
    return found


def _instance(team, station_id, index):
    instances = _instances(team, station_id)
    return instances[index] if 0 <= index < len(instances) else {}


@qsdk.function
def GetStationStats(station_id, index):
    team = qsdk.team()
    figures = _figures(station_id, _instance(team, station_id, int(index)), current_tuning_key(team))
    return {"duration": figures["duration"], "value": figures["value"],
            "capacity": [figures["capacity"], figures["line_capacity"]], "efficiency": figures["efficiency"]}


@qsdk.function
def GetStationUpgradeStats(station_id, index, upgrade_id):
    team = qsdk.team()
    instance = _instance(team, station_id, int(index))
    tuning_key = current_tuning_key(team)
    figures = _figures(station_id, instance, tuning_key)
    upgrade = _upgrades(station_entries(tuning_key).get(station_id) or {}).get(upgrade_id)
    delta = {}
    if upgrade is not None:
        plan = _upgrade_plan(tuning_key, station_id, upgrade_id, upgrade)
        level = _level(instance, upgrade_id)
        if level < plan.maximum and level < len(plan.levels):
            delta = dict(plan.effects(level + 1)[level])
    return {"duration": figures["duration"], "duration_delta": float(delta.get("duration", 0.0)),
            "value": figures["value"], "value_delta": float(delta.get("value", 0.0)),
            "capacity": [figures["capacity"]], "capacity_delta": [float(delta.get("capacity", 0))]}


@qsdk.function
def GetStationManager(station_id, index):
    from features import managers
    return managers.manager_at(qsdk.team(), station_id, int(index))


# The questions a station in the world asks after each change of its levels, by answer key.
STATION_UPDATE_QUESTIONS = (("FinishTime", "GetStationConstructionFinishTime"), ("BuildState", "IsStationBuildState"),
                            ("Stats", "GetStationStats"), ("Manager", "GetStationManager"))


# The modules GetStationUpdateState answers from and its own four questions by name, once it has
# imported them: an import in the function costs about a microsecond each time, and it is asked after
# every level bought. The script runtime forgets every module of the archive together, this one too.
_update_modules = None


@qsdk.function
def GetStationUpdateState(station_id, index):
    """The questions a station in the world asks after each change of its levels, in one call: its
    construction's finish time ("FinishTime"), whether it is in its build state ("BuildState"), its
    figures ("Stats") and its manager ("Manager"), each answered by the function registered under its
    own name (a replaced one as it answers). While none is replaced the four are answered here from one
    read of the map's data: it is asked after every level bought."""
    global _update_modules
    if _update_modules is None:
        from qsdk import runtime
        from features import managers, stations as station_rules
        own = (station_rules.GetStationConstructionFinishTime, station_rules.IsStationBuildState,
               GetStationStats, GetStationManager)
        _update_modules = runtime, managers, station_rules, tuple(
            (name, function) for (_key, name), function in zip(STATION_UPDATE_QUESTIONS, own))
    runtime, managers, station_rules, own = _update_modules
    registered = runtime.FUNCTIONS
    for name, function in own:
        if dict.get(registered, name) is not function:
            # The registry itself first; a name it does not hold yet may belong to a module still waiting.
            questions = [dict.get(registered, name) or runtime.function(name) for _key, name in STATION_UPDATE_QUESTIONS]
            return {key: question(station_id, index) if question is not None else None
                    for (key, _name), question in zip(STATION_UPDATE_QUESTIONS, questions)}
    team = qsdk.team()
    number = int(index)
    data = map_data(team)
    # As stations._finish_time, _instance and GetStationStats read them.
    finish = int(((data.get(station_rules.CONSTRUCTION) or {}).get(station_id) or {}).get(str(number), 0))
    instances = (data.get("Stations") or {}).get(station_id) or []
    instance = instances[number] if 0 <= number < len(instances) else {}
    figures = _figures(station_id, instance, current_tuning_key(team))
    return {"FinishTime": finish, "BuildState": finish > qsdk.now(),
            "Stats": {"duration": figures["duration"], "value": figures["value"],
                      "capacity": [figures["capacity"], figures["line_capacity"]],
                      "efficiency": figures["efficiency"]},
            "Manager": managers.manager_at(team, station_id, number)}


MOVIES_TAG = "Movies"
# The station through which special customers arrive: its served customers are the special ones.
SPECIAL_STATION = "Alien_Teleporter"
SECONDS_PER_HOUR = 3600


def _arrivals_per_second():
    """Customers arriving per second: the mean of "gameplay" cars.PeoplePerCar over cars.MinSpawnTime."""
    cars = ((qsdk.tuning("gameplay") or {}).get("cars") or {})
    interval = qsdk.checked(cars.get("MinSpawnTime", 1.0), float, 1.0, 'tuning "gameplay" cars.MinSpawnTime',
                            0.01, 3600)
    weights = cars.get("PeoplePerCar") if isinstance(cars.get("PeoplePerCar"), list) else []
    pairs = [(p[0], p[1]) for p in weights if isinstance(p, list) and len(p) > 1
             and all(isinstance(v, (int, float)) and not isinstance(v, bool) and v >= 0 for v in p[:2])]
    total = sum(weight for _people, weight in pairs)
    people = sum(people * weight for people, weight in pairs) / total if total > 0 else 1.0
    return people / interval


def production_rate(team, boosts=True, collectibles=None):
    """The production-rate record of the current map, per second ("GetProductionRateData").
    collectibles: the collectible categories whose owned boosts count (features/collectibles.py), all
    when None.

    Each owned instance earns value x capacity / duration of its figures (the stations' share), with the
    running power of the manager who stands at it applied to the stat it names, then the owned
    collectibles' boosts; the managers' steady share is 0 until that feature adds its own, so
    "map_steady" = stations + managers + collectibles, the collectibles' share being what their boosts
    add to the stations' earnings. With boosts, the running earnings boosts, the speed boosts (which also speed
    up service: customers and movies), the video multiplier (or the "Market_Guru" assistant that keeps it
    on) and the bus boost (features/bus.py) multiply the steady rate into "map". Under each station id: the hourly income of each instance, as
    it earns now, so that they sum to "map" x 3600."""
    from features import boosts as boost_rules
    earnings, speed = boost_rules.multipliers(team) if boosts else (1.0, 1.0)
    ad = boost_rules.vid_mult_active(team) if boosts else 1.0
    manager_boost = event_boost = 1.0
    from features import bus
    bus_boost = bus.bus_boost(team) if boosts else 1.0
    factor = earnings * speed * ad * manager_boost * event_boost * bus_boost
    stations_share = customers = special = movies = 0.0
    per_station = {}
    stations_tuning = qsdk.tuning("stations") or {}
    from features import managers
    from features import collectibles as collectible_rules
    owned = collectible_rules.owned_boosts(
        team, collectible_rules.CATEGORIES if collectibles is None else collectibles)
    collectibles_share = 0.0
    powers = managers.station_power_table(team, qsdk.now())
    tuning_key = current_tuning_key(team)
    generations = _figure_generations()
    for station_id, instances in (map_data(team).get("Stations") or {}).items():
        tags = (stations_tuning.get(station_id) or {}).get("Tags") or []
        hourly = []
        for index, instance in enumerate(instances if isinstance(instances, list) else []):
            figures = _figures(station_id, instance if isinstance(instance, dict) else {}, tuning_key, generations)
            for stat, strength in powers.get((station_id, index), {}).items():
                key = stat.lower()
                if key == "duration" and strength > 0:
                    figures["duration"] = figures["duration"] / strength
                elif key in ("value", "capacity"):
                    figures[key] = figures[key] * strength
            plain = figures["value"] * figures["capacity"] / figures["duration"]
            if owned:
                figures = collectible_rules.apply_boosts(owned, station_id, figures)
            cash = figures["value"] * figures["capacity"] / figures["duration"]
            served = figures["capacity"] / figures["duration"]
            stations_share += plain
            collectibles_share += cash - plain
            customers += served
            if station_id == SPECIAL_STATION:
                special += served
            if MOVIES_TAG in tags:
                movies += 1.0 / figures["duration"]
            hourly.append(cash * factor * SECONDS_PER_HOUR)
        per_station[station_id] = hourly
    managers_share = 0.0
    steady = stations_share + managers_share + collectibles_share
    record = {"map": steady * factor, "map_steady": steady, "map_steady_no_collectibles": stations_share,
              "map_steady_no_managers": managers_share, "active_manager_earning_boost": manager_boost,
              "ad_earnings_boost": ad, "event_earnings_boost": event_boost, "bus_earnings_boost": bus_boost, "earnings_boost": earnings,
              "speed_boost": speed, "capacity_per_sec": customers * speed,
              "special_capacity_per_sec": special * speed, "MoviesShown": {"All": movies * speed},
              "arrival_per_sec": _arrivals_per_second()}
    for station_id, hourly in per_station.items():
        record.setdefault(station_id, hourly)
    return record


@qsdk.function
def GetProductionRateData():
    return production_rate(qsdk.team())


def _maximum_count(entry, sid):
    """The most instances of the station the map allows ("MinMax"[1]); 0 when malformed (logged)."""
    bounds = entry.get("MinMax") or [0, 0]
    last = bounds[1] if isinstance(bounds, list) and len(bounds) > 1 else None
    return qsdk.checked(last, int, 0, 'tuning "maps" station %s MinMax[1]' % sid)


def _price(value, what):
    """A price of tuning {currency: amount}, each amount a number from 0 to economy.MAX_AMOUNT (clamped,
    logged once); None (nothing can be bought for it) when it is not such an object (logged once)."""
    from features import economy
    if not isinstance(value, dict):
        qsdk.warn_once("%s is %r, not a price {currency: amount}; it cannot be paid" % (what, value))
        return None
    return {currency: qsdk.checked(amount, float, economy.MAX_AMOUNT, "%s.%s" % (what, currency), 0,
                                   economy.MAX_AMOUNT)
            for currency, amount in value.items()}


def _station_price(team, station_id):
    entry = station_entries(current_tuning_key(team)).get(station_id)
    if entry is None:
        return None
    maximum = _maximum_count(entry, station_id)
    owned = len(_instances(team, station_id))
    costs = entry.get("Costs") or []
    if not isinstance(costs, list) or owned >= len(costs) or owned >= maximum:
        return None
    return _price(costs[owned], 'tuning "maps" %s station %s Costs[%d]' % (current_tuning_key(team), station_id,
                                                                          owned))


def _answer(team):
    from features import economy
    return {"CurrencyData": {"Currencies": dict(team.get(economy.CURRENCIES) or {})},
            "ProductionRateData": production_rate(team), "PiggyBankData": [0, 0, 0]}


@qsdk.function
def CanPurchaseStation(station_id):
    from features import economy
    team = qsdk.team()
    price = _station_price(team, station_id)
    return price is not None and economy.can_afford(team, price)


@qsdk.command
def CommandPurchaseStation(station_id):
    from features import economy
    team = qsdk.team()
    ensure_map(team, current_data_key(team))
    price = _station_price(team, station_id)
    if price is None or not economy.spend(team, price):
        raise ValueError("cannot purchase station %s" % station_id)
    entry = station_entries(current_tuning_key(team))[station_id]
    stations = ensure_map(team, current_data_key(team)).setdefault("Stations", {})
    stations.setdefault(station_id, []).append(_new_instance(entry, current_tuning_key(team), station_id))
    from features import stations as station_rules
    station_rules.start_construction(team, station_id, len(stations[station_id]) - 1)
    from features import piggy_bank
    piggy_bank.grow(team, piggy_bank.STATIONS_PURCHASED, 1)
    return _answer(team)


def _upgrade_price(team, station_id, index, upgrade_id, tuning_key=None, entry=None):
    """(regular-or-premium price, premium conversion price or None) of the next level, or None at the top.
    tuning_key and entry: the current map's tuning key and the station's entry, when already read."""
    if entry is None:
        tuning_key = current_tuning_key(team)
        entry = station_entries(tuning_key).get(station_id) or {}
    upgrade = _upgrades(entry).get(upgrade_id)
    instances = _instances(team, station_id)
    levels = _levels(upgrade)
    if upgrade is None or not 0 <= index < len(instances) or not levels:
        return None
    plan = _upgrade_plan(tuning_key, station_id, upgrade_id, upgrade)
    level = _level(instances[index], upgrade_id)
    if level >= plan.maximum:
        return None
    price = plan.price(min(level, len(levels) - 1))
    if price is None:
        return None
    if "Regular" in price:
        conversion = {"Premium": price["Premium"]} if "Premium" in price else None
        return {"Regular": price["Regular"]}, conversion
    return {"Premium": price.get("Premium", 0)}, None


def _acts_completed(team):
    """Acts the player has completed on the current map (acts.py keeps them)."""
    from features import acts
    return len(acts.claimed(team))


def upgrade_act_locks(team, station_id):
    """{upgrade id: acts still to complete} of the station's upgrades locked behind acts on the current map.
    A station entry's "UpgradeActs" names the acts each upgrade needs completed; a map that does not run
    acts locks nothing."""
    tuning_key = current_tuning_key(team)
    return _act_locks(team, tuning_key, station_entries(tuning_key).get(station_id) or {}, station_id)


def _act_locks(team, tuning_key, entry, station_id):
    """upgrade_act_locks of the station whose entry on the map tuning_key is `entry`."""
    needs = entry.get(UPGRADE_ACTS) or {}
    # A station that names no upgrade acts locks nothing, whatever the map's acts (and reading those
    # is the costly part: the snapshot asks for every station instance).
    if not needs:
        return {}
    from features import acts as act_rules
    if not act_rules.uses_acts():
        return {}
    acts = act_rules.main_act_order()
    if not isinstance(needs, dict):
        qsdk.warn_once('tuning "maps" %s station %s %s is %r, not {upgrade id: acts}' % (
            tuning_key, station_id, UPGRADE_ACTS, needs))
        return {}
    done = _acts_completed(team)
    locks = {}
    for upgrade_id, required in needs.items():
        required = qsdk.checked(required, int, 0, 'tuning "maps" %s station %s %s.%s' % (
            tuning_key, station_id, UPGRADE_ACTS, upgrade_id), 0, len(acts))
        if required > done:
            locks[upgrade_id] = required - done
    return locks


def _purchase_act_locks(station_ids):
    """Acts still to complete before each station's next instance can be bought, in order."""
    from features import acts as act_rules
    if not act_rules.uses_acts():
        return [0 for _ in station_ids]
    team = qsdk.team()
    tuning_key = current_tuning_key(team)
    entries = station_entries(tuning_key)
    done = _acts_completed(team)
    locks = []
    for station_id in station_ids:
        entry = entries.get(station_id) or {}
        required = qsdk.checked(entry.get(PURCHASE_ACTS, 0), int, 0,
                                'tuning "maps" %s station %s %s' % (tuning_key, station_id, PURCHASE_ACTS), 0)
        locks.append(max(0, required - done))
    return locks


@qsdk.function
def IsStationLockedWithActsForPurchase(station_id):
    """Acts still to complete on the current map before the station's next instance can be bought: a
    station entry's "PurchaseActs" names how many acts of the map must be completed first; 0 when it
    is not locked (a map that does not run acts locks nothing)."""
    return _purchase_act_locks([station_id])[0]


@qsdk.function
def IsStationLockedWithActsForPurchaseEach(station_ids):
    """IsStationLockedWithActsForPurchase of each station of a comma-joined list of station ids, in one
    question (the build office asks it of every bar at each push): a list with one answer per id, in
    order."""
    from qsdk import runtime
    ids = station_ids.split(",") if isinstance(station_ids, str) and station_ids else []
    single = runtime.FUNCTIONS.get("IsStationLockedWithActsForPurchase")
    if single is not IsStationLockedWithActsForPurchase:
        # The single question was replaced (a later module, a tool): each station is answered as it answers.
        return [single(station_id) if single is not None else 0 for station_id in ids]
    return _purchase_act_locks(ids)


@qsdk.function
def GetUpgradeLocksWithActs(station_id, index):
    team = qsdk.team()
    if not 0 <= int(index) < len(_instances(team, station_id)):
        return {}
    return upgrade_act_locks(team, station_id)


def _upgrade_payment(team, station_id, index, upgrade_id):
    """The price that will be paid, and whether it is the premium conversion price; None when not affordable
    or while the upgrade is locked behind acts."""
    from features import economy
    tuning_key = current_tuning_key(team)
    entry = station_entries(tuning_key).get(station_id) or {}
    if upgrade_id in _act_locks(team, tuning_key, entry, station_id):
        return None
    prices = _upgrade_price(team, station_id, index, upgrade_id, tuning_key, entry)
    if prices is None:
        return None
    price, conversion = prices
    if economy.can_afford(team, price):
        return price, False
    if conversion is not None and economy.can_afford(team, conversion):
        return conversion, True
    return None


@qsdk.function
def CanUpgradeStation(station_id, index, upgrade_id):
    payment = _upgrade_payment(qsdk.team(), station_id, int(index), upgrade_id)
    return {"CanAfford": payment is not None, "UseConversion": bool(payment and payment[1])}


@qsdk.command
def CommandUpgradeStation(station_id, index, upgrade_id):
    from features import economy
    team = qsdk.team()
    ensure_map(team, current_data_key(team))
    index = int(index)
    payment = _upgrade_payment(team, station_id, index, upgrade_id)
    if payment is None or not economy.spend(team, payment[0]):
        raise ValueError("cannot upgrade %s %d %s" % (station_id, index, upgrade_id))
    instance = _instances(team, station_id)[index]
    instance[upgrade_id] = _level(instance, upgrade_id)   # stored value = new level - 1
    from features import piggy_bank
    piggy_bank.grow(team, piggy_bank.UPGRADES_PURCHASED, 1)
    return _answer(team)


@qsdk.command
def DebugCommandResetStationUpgrades(station_id, index):
    """Developer reset: every upgrade of the instance back to the level a new instance starts with."""
    team = qsdk.team()
    ensure_map(team, current_data_key(team))
    index = int(index)
    instances = _instances(team, station_id)
    if not 0 <= index < len(instances):
        raise ValueError("station %s %d is not owned on this map" % (station_id, index))
    entry = station_entries(current_tuning_key(team)).get(station_id) or {}
    instances[index].clear()
    instances[index].update(_new_instance(entry, current_tuning_key(team), station_id))
    return _answer(team)
