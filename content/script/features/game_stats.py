"""The game stat counters of the current map: the counters the park keeps itself and those the client
pushes, the station table the client mirrors, and the stats callback of the stat quests.

Team document layout (beside the map data of maps.py):
  <map data key>."GameStats": {stat name: value}     values the client sets ("SetGameStat", ...)
  <map data key>."SaveState": {"CustomersServed", "SpecialCustomersServed", ...}   (stations.py)

Rules: the stats of a map are its "SaveState" counters ("CustomersServed", "SpecialCustomersServed")
and the values the client has set there; a stat that was never set reads 0. A change of a stat that an
active stat quest reads is reported to the game once per update ("HandleStatsUpdated").
"""
import math

import qsdk

GAME_STATS = "GameStats"
SAVE_STATE = "SaveState"
# The park's own counters, kept by stations.py; the client cannot set them.
PARK_COUNTERS = ("CustomersServed", "SpecialCustomersServed")
# The largest value a stat can hold (the client mirrors it as a float).
MAX_STAT = 1e15

_callback_pending = [False]


def _maps():
    from features import maps
    return maps


def kept_stats():
    """The names of the stats the script keeps on every map."""
    return PARK_COUNTERS + ("UniqueStationCount",)


def stat_value(team, name, data_key=None):
    """The stat's value on the map (the current one by default); None when the script does not keep it."""
    data = _maps().map_data(team, data_key)
    if name in PARK_COUNTERS:
        return int((data.get(SAVE_STATE) or {}).get(name, 0))
    if name in kept_stats() or name in (data.get(GAME_STATS) or {}):
        value = (data.get(GAME_STATS) or {}).get(name, 0)
        return value if isinstance(value, (int, float)) and not isinstance(value, bool) else 0
    return None


def _stats(team):
    """The park's counters and every stat the client has set on the current map."""
    stats = {name: stat_value(team, name) for name in PARK_COUNTERS}
    for name, value in (_maps().map_data(team).get(GAME_STATS) or {}).items():
        stats.setdefault(name, value)
    return stats


def _amount(value, what):
    number = float(value)
    if not math.isfinite(number):
        raise ValueError("%s is %r, not a number" % (what, value))
    return number


def _set(team, name, value):
    if name in PARK_COUNTERS:
        raise ValueError("%s is counted by the park and cannot be set" % name)
    maps = _maps()
    data = maps.ensure_map(team, maps.current_data_key(team))
    stored = max(-MAX_STAT, min(MAX_STAT, value))
    data.setdefault(GAME_STATS, {})[name] = int(stored) if float(stored).is_integer() else stored
    stats_changed((name,))


def stats_changed(names):
    """Tells the game, once at the next update, that stats changed when an active stat quest reads one."""
    from features import quests
    if _callback_pending[0] or not quests.stat_quests_read(qsdk.team(), names):
        return
    _callback_pending[0] = True
    qsdk.call_later(_report)


def _report():
    _callback_pending[0] = False
    qsdk.host.call("HandleStatsUpdated")


@qsdk.function
def GetStats():
    return _stats(qsdk.team())


@qsdk.command
def SetGameStat(name, value):
    _set(qsdk.team(), str(name), _amount(value, "the value of %s" % name))
    return None


@qsdk.command
def IncrementGameStat(name, amount):
    team = qsdk.team()
    _set(team, str(name), float(stat_value(team, str(name)) or 0) + _amount(amount, "the amount"))
    return None


@qsdk.command
def DecrementGameStat(name, amount):
    team = qsdk.team()
    _set(team, str(name), float(stat_value(team, str(name)) or 0) - _amount(amount, "the amount"))
    return None


@qsdk.command
def CommandInitializeGameStats():
    """Makes the current map's stat table and records the starting value of every active stat quest
    that has none yet (a quest active from the map's first visit counts from there)."""
    from features import quests
    team = qsdk.team()
    maps = _maps()
    maps.ensure_map(team, maps.current_data_key(team)).setdefault(GAME_STATS, {})
    quests.record_baselines(team)
    return None


@qsdk.function
def GetStationTeamData():
    """{station id: [{upgrade id: stored level}, ... one per owned instance in index order]}."""
    stations = _maps().map_data(qsdk.team()).get("Stations") or {}
    return {sid: [dict(instance) for instance in instances] for sid, instances in stations.items()
            if isinstance(instances, list)}


@qsdk.function
def GetStationListDataForMap():
    """{station id: {"MinMax": [min, max]}} of the current map's stations."""
    maps = _maps()
    answer = {}
    for sid, entry in maps.station_entries(maps.current_tuning_key()).items():
        bounds = entry.get("MinMax")
        if not (isinstance(bounds, list) and len(bounds) == 2 and
                all(isinstance(b, int) and not isinstance(b, bool) for b in bounds)):
            qsdk.warn_once('tuning "maps" %s station %s MinMax is %r, not [min, max]' % (
                maps.current_tuning_key(), sid, bounds))
            bounds = [0, 0]
        answer[sid] = {"MinMax": list(bounds)}
    return answer
