"""Balance simulations for the developer simulator scene. The client parses the "simulations" resource
with "_ParseJSON", asks "GetSimulationData"(simulations, name) for the first state, calls the state's
"SimFunction" with the state once a frame until its "SimulationComplete" is true, and shows "GetLog"(name,
state). The client calls only the functions "GetSimulationSteps" names: a function becomes a step by
@simulation_step. The simulations read tuning and the team document and change nothing.

The resource: {name: definition}; a key beginning with "_" is no simulation, and "_Shared" holds values
every definition starts from. A definition:
  "Simulation": "MapEconomy" (the default) or "StationTransactions"
  "Map":        map tuning key ("MapEconomy"; tuning "game" starting_map when absent)
  "Minutes":    game minutes played at most (1 to MAX_MINUTES; 60 when absent)
  "StartCash":  "Regular" the simulated player starts with ("MapEconomy"; tuning "currencies"
                Starting.Regular when absent)
  "LogEvery":   minutes between the earnings lines ("StationTransactions"; 10 when absent)

"MapEconomy" plays a new park of the map forward: its starting instances earn their figures' value x
capacity / duration each second, and each step either buys the cheapest station instance or upgrade level
paid in "Regular" as soon as the cash allows (a station earns once its construction time has passed), or
sees a construction end. It logs the time of every purchase and ends when everything is bought, when
nothing earns, or when its minutes are up.

"StationTransactions" plays the current park of the team as it stands, one minute a step: every owned
instance that is not under construction serves the customers arriving in that minute (tuning "gameplay"
cars) up to its capacity per service time, each service earning its value. It logs the earnings every
"LogEvery" minutes and in all.

State (beside "SimFunction", "SimulationComplete" and "Iterations"): "Name", "Map", "Minutes", "Time"
(seconds played), "Cash", "Earned", "Stations" ({station id: [instance upgrade levels]}), "Construction"
({station id: {index as text: seconds at which it is built}}) and "Log" (the lines so far).
"""
import json
import math

import qsdk

SHARED = "_Shared"
ECONOMY = "MapEconomy"
TRANSACTIONS = "StationTransactions"
MAX_MINUTES = 7 * 24 * 60
# The steps the client may call by name, {function name: function}.
_STEPS = {}
# The first states of the kinds of simulation, {kind: fn(name, definition, state) -> state}.
_KINDS = {}


def simulation_step(fn):
    """Registers fn(state) -> next state as a script function the simulator may call as a step."""
    _STEPS[fn.__name__] = fn
    return qsdk.function(fn)


def simulation_kind(kind):
    """Registers fn(name, definition, state), which fills the first state of a kind of simulation (its
    "SimFunction" among it)."""
    def register(fn):
        _KINDS[kind] = fn
        return fn
    return register


@qsdk.function
def GetSimulationSteps():
    return sorted(_STEPS)


@qsdk.function("_ParseJSON")
def _parse_json(text):
    if not isinstance(text, str):
        raise ValueError("the simulations are %r, not a JSON text" % (type(text).__name__,))
    document = json.loads(text)
    if not isinstance(document, dict):
        raise ValueError("the simulations are not an object of definitions by name")
    return document


def _clock(seconds):
    whole = int(seconds)
    return "%d:%02d:%02d" % (whole // 3600, whole // 60 % 60, whole % 60)


def _money(amount):
    return "%.0f" % amount


def _definition(simulations, name):
    if not isinstance(simulations, dict):
        raise ValueError("the simulations could not be read")
    if not isinstance(name, str) or not name or name.startswith("_") or name not in simulations:
        raise ValueError("%r is no simulation of the \"simulations\" resource" % (name,))
    definition = dict(simulations.get(SHARED) or {}) if isinstance(simulations.get(SHARED), dict) else {}
    entry = simulations[name]
    if not isinstance(entry, dict):
        raise ValueError("the simulation %s is %r, not an object" % (name, entry))
    definition.update(entry)
    return definition


@qsdk.function
def GetSimulationData(simulations, name):
    definition = _definition(simulations, name)
    what = 'simulation %s' % name
    kind = definition.get("Simulation", ECONOMY)
    make = _KINDS.get(kind) if isinstance(kind, str) else None
    if make is None:
        raise ValueError("%s is of the kind %r, not one of %s" % (what, kind, ", ".join(sorted(_KINDS))))
    minutes = qsdk.checked(definition.get("Minutes", 60), float, 60.0, what + " Minutes", 1, MAX_MINUTES)
    state = {"Name": name, "Minutes": minutes, "Time": 0.0, "Earned": 0.0, "Iterations": 0,
             "SimulationComplete": False, "Construction": {}, "Stations": {}, "Log": []}
    return make(name, definition, state)


@simulation_kind(ECONOMY)
def _economy(name, definition, state):
    from features import maps
    what = 'simulation %s' % name
    tuning_key = definition.get("Map") or maps.starting_map()
    if not isinstance(tuning_key, str) or not maps.station_entries(tuning_key):
        raise ValueError("the map %r of %s has no stations in tuning \"maps\"" % (tuning_key, what))
    starting = ((qsdk.tuning("currencies") or {}).get("Starting") or {}).get("Regular", 0)
    cash = qsdk.checked(definition.get("StartCash", starting), float, 0.0, what + " StartCash", 0, 1e12)
    state.update({"SimFunction": "SimulateMapEconomy", "Map": tuning_key, "Cash": cash,
                  "Stations": maps._new_map_data(tuning_key)["Stations"]})
    state["Log"] = ["%s: a new park on %s with %s cash, for %s minutes" % (
        name, tuning_key, _money(cash), _money(state["Minutes"])),
        "%s earning %.2f/s" % (_clock(0), _rate(state))]
    return state


@simulation_kind(TRANSACTIONS)
def _transactions(name, definition, state):
    from features import maps
    from features import stations as station_rules
    what = 'simulation %s' % name
    team = qsdk.team()
    if team is None:
        raise ValueError("%s plays the team's park, and no team is loaded" % what)
    tuning_key = maps.current_tuning_key(team)
    stations = json.loads(json.dumps(maps.map_data(team).get("Stations") or {}))
    now = qsdk.now()
    building = {}
    for station_id, instances in stations.items():
        for index in range(len(instances) if isinstance(instances, list) else 0):
            left = station_rules._finish_time(team, station_id, index) - now
            if left > 0:
                building.setdefault(station_id, {})[str(index)] = float(left)
    every = qsdk.checked(definition.get("LogEvery", 10), int, 10, what + " LogEvery", 1, MAX_MINUTES)
    state.update({"SimFunction": "SimulateStationTransactions", "Map": tuning_key, "Stations": stations,
                  "Construction": building, "LogEvery": every, "Served": 0, "Cash": 0.0})
    state["Log"] = ["%s: the park of %s as it stands, for %s minutes" % (name, tuning_key, _money(state["Minutes"]))]
    return state


@qsdk.function
def GetLog(name, state):
    if not isinstance(state, dict):
        raise ValueError("the state of %r is no object" % (name,))
    return [line for line in state.get("Log") or [] if isinstance(line, str)]


def _checked_state(state, function):
    if not isinstance(state, dict) or not isinstance(state.get("Stations"), dict):
        raise ValueError("%s was given no simulation state" % function)
    for key in ("Time", "Minutes", "Earned"):
        value = state.get(key)
        if isinstance(value, bool) or not isinstance(value, (int, float)) or not math.isfinite(value):
            raise ValueError("the state's %s is %r, not a number" % (key, value))
    if not isinstance(state.get("Log"), list):
        state["Log"] = []
    state["Iterations"] = int(state.get("Iterations", 0)) + 1
    return state


def _built(state, station_id, index):
    finish = (state.get("Construction") or {}).get(station_id, {}).get(str(index))
    return finish is None or finish <= state["Time"]


def _instances(state):
    for station_id, instances in state["Stations"].items():
        for index, instance in enumerate(instances if isinstance(instances, list) else []):
            yield station_id, index, instance if isinstance(instance, dict) else {}


def _rate(state):
    """'Regular' earned per second by the built instances: value x capacity / duration."""
    from features import maps
    rate = 0.0
    for station_id, index, instance in _instances(state):
        if _built(state, station_id, index):
            figures = maps._figures(station_id, instance, state["Map"])
            rate += figures["value"] * figures["capacity"] / figures["duration"]
    return rate


def _park(state):
    """The simulated park as a team document the map rules read."""
    return {"ActiveMapData": {"Data": state["Map"], "Tuning": state["Map"]}, state["Map"]: {"Stations": state["Stations"]}}


def _cheapest(state):
    """(price, label, buy) of the cheapest purchase paid in "Regular", or None when nothing is left."""
    from features import maps
    park = _park(state)
    found = None
    for station_id in maps.station_entries(state["Map"]):
        price = maps._station_price(park, station_id)
        if price is not None and not price.get("Premium") and (found is None or price.get("Regular", 0) < found[0]):
            found = (float(price.get("Regular", 0)), "station %s %d" % (station_id, len(maps._instances(park, station_id))),
                     ("station", station_id))
    for station_id, index, instance in _instances(state):
        locked = maps.upgrade_act_locks(park, station_id)
        for upgrade_id in maps._upgrades(maps.station_entries(state["Map"]).get(station_id) or {}):
            prices = None if upgrade_id in locked else maps._upgrade_price(park, station_id, index, upgrade_id)
            if prices is None or "Regular" not in prices[0]:
                continue
            price = float(prices[0]["Regular"])
            if found is None or price < found[0]:
                level = maps._level(instance, upgrade_id) + 1
                found = (price, "%s %d %s level %d" % (station_id, index, upgrade_id, level),
                         ("upgrade", station_id, index, upgrade_id))
    return found


def _buy(state, what):
    from features import maps
    from features import stations as station_rules
    if what[0] == "station":
        station_id = what[1]
        entry = maps.station_entries(state["Map"])[station_id]
        instances = state["Stations"].setdefault(station_id, [])
        instances.append(maps._new_instance(entry, state["Map"], station_id))
        build = station_rules._construction_time(station_id)
        if build > 0:
            state.setdefault("Construction", {}).setdefault(station_id, {})[str(len(instances) - 1)] = (
                state["Time"] + build)
    else:
        _kind, station_id, index, upgrade_id = what
        instance = state["Stations"][station_id][index]
        instance[upgrade_id] = maps._level(instance, upgrade_id)   # stored value = new level - 1


def _advance(state, seconds, rate):
    state["Time"] += seconds
    state["Cash"] += rate * seconds
    state["Earned"] += rate * seconds


def _finish(state, reason):
    state["Log"].append("%s %s; earned %s in all, %s cash left" % (
        _clock(state["Time"]), reason, _money(state["Earned"]), _money(state["Cash"])))
    state["SimulationComplete"] = True
    return state


@simulation_step
def SimulateMapEconomy(state):
    state = _checked_state(state, "SimulateMapEconomy")
    limit = state["Minutes"] * 60.0
    rate = _rate(state)
    pending = [finish for builds in (state.get("Construction") or {}).values() for finish in builds.values()
               if finish > state["Time"]]
    built_at = min(pending) if pending else math.inf
    best = _cheapest(state)
    if best is None and not pending:
        return _finish(state, "everything on %s is bought" % state["Map"])
    afford_at = math.inf
    if best is not None:
        short = best[0] - state["Cash"]
        afford_at = state["Time"] if short <= 0 else (state["Time"] + short / rate if rate > 0 else math.inf)
    at = min(built_at, afford_at)
    if at == math.inf:
        return _finish(state, "nothing earns, so %s for %s is never bought" % (best[1], _money(best[0])))
    if at > limit:
        _advance(state, limit - state["Time"], rate)
        waiting = (" (next: %s for %s)" % (best[1], _money(best[0]))) if best is not None else ""
        return _finish(state, "time is up%s" % waiting)
    _advance(state, at - state["Time"], rate)
    if built_at <= afford_at:
        done = [(sid, index) for sid, builds in state["Construction"].items() for index, finish in builds.items()
                if finish <= state["Time"]]
        for sid, index in done:
            del state["Construction"][sid][index]
            state["Log"].append("%s %s %s built; earning %.2f/s" % (_clock(state["Time"]), sid, index, _rate(state)))
        return state
    state["Cash"] = max(0.0, state["Cash"] - best[0])
    _buy(state, best[2])
    state["Log"].append("%s bought %s for %s; earning %.2f/s" % (
        _clock(state["Time"]), best[1], _money(best[0]), _rate(state)))
    return state


@simulation_step
def SimulateStationTransactions(state):
    from features import maps
    state = _checked_state(state, "SimulateStationTransactions")
    arriving = maps._arrivals_per_second() * 60.0
    earned = 0.0
    served = 0.0
    for station_id, index, instance in _instances(state):
        if not _built(state, station_id, index) or station_id == "ParkingLot":
            continue
        figures = maps._figures(station_id, instance, state["Map"])
        count = min(arriving, figures["capacity"] * 60.0 / figures["duration"])
        served += count
        earned += count * figures["value"]
    state["Time"] += 60.0
    state["Earned"] += earned
    state["Cash"] = float(state.get("Cash", 0.0)) + earned
    state["Served"] = float(state.get("Served", 0)) + served
    minute = int(round(state["Time"] / 60.0))
    every = int(state.get("LogEvery", 10)) or 10
    if minute % every == 0:
        state["Log"].append("%s earned %s in the last minute, %s in all" % (
            _clock(state["Time"]), _money(earned), _money(state["Earned"])))
    if state["Time"] >= state["Minutes"] * 60.0:
        state["Log"].append("%s %s services sold, %s earned, %.2f a minute" % (
            _clock(state["Time"]), _money(state["Served"]), _money(state["Earned"]),
            state["Earned"] / max(1.0, minute)))
        state["SimulationComplete"] = True
    return state
