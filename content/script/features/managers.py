"""Managers: ownership, levels, duplicates, assignment to station instances and powers.

Team document layout:
  "GlobalManagers": {manager id: {...}}          managers owned on every map (same record shape)
  <map data key>."managers"."data".<manager id>: {
      "station_info": [station id or "", station index or -1],
      "level": 1.., "dupes": duplicates collected (cumulative),
      "power_starttime", "power_endtime", "power_cooldown_starttime", "power_cooldown_endtime"
  }

Rules: a manager levels up when its duplicates reach the next level's running total
("managers"."Levels", element 5 summed) and its rarity allows the level. At most one manager stands at
an instance; assigning a manager to an occupied instance moves the other one off. A power runs for the
active time of the manager's level (a power with fewer levels uses its last one) and then cools down.
A power runs while the server time is at most its end and cools down while it is at most the cooldown's
end (an end equal to now has not passed). A power starts only for a manager who stands at a station, with
no power running and the cooldown over; a refused start changes nothing. Running powers of target type
"Station" multiply the stat they name ("Duration": service time divided, "Value", "Capacity") of the
instance their manager stands at.
"""
import qsdk

MANAGERS = "managers"
DATA = "data"
GLOBAL = "GlobalManagers"
STARTING = {"mgr_ava": {"level": 1, "dupes": 3}, "mgr_bo": {"level": 1, "dupes": 1}}
STARTING_STATION = ("mgr_ava", "MovieTheater")


def _tuning():
    return qsdk.tuning(MANAGERS) or {}


def _levels():
    return _tuning().get("Levels") or []


def _powers():
    return _tuning().get("Powers") or {}


def _manager_tuning(manager_id):
    return (_tuning().get("Managers") or {}).get(manager_id)


def _new_record(level=1, dupes=0):
    return {"station_info": ["", -1], "level": level, "dupes": dupes, "power_starttime": 0, "power_endtime": 0,
            "power_cooldown_starttime": 0, "power_cooldown_endtime": 0}


def _map_records(team, create=False):
    from features import maps
    data = maps.map_data(team)
    if create:
        data = maps.ensure_map(team, maps.current_data_key(team))
        return data.setdefault(MANAGERS, {}).setdefault(DATA, {})
    return (data.get(MANAGERS) or {}).get(DATA) or {}


def record(team, manager_id):
    """The manager's record on the current map (or its global one), or None when not owned."""
    team = team or {}
    if manager_id in (team.get(GLOBAL) or {}):
        return team[GLOBAL][manager_id]
    return _map_records(team).get(manager_id)


def manager_at(team, station_id, index):
    for records in (_map_records(team), (team or {}).get(GLOBAL) or {}):
        for manager_id, entry in records.items():
            info = entry.get("station_info") or ["", -1]
            if info[0] == station_id and int(info[1]) == index:
                return manager_id
    return ""


def _max_level(manager_id):
    rarity_id = (_manager_tuning(manager_id) or {}).get("Rarity")
    rarity = (_tuning().get("Rarity") or {}).get(rarity_id) or [len(_levels())]
    return min(int(rarity[0]), len(_levels()))


def _total_dupes(level):
    """Duplicates needed to reach that level (1-based)."""
    return sum(int(row[5]) for row in _levels()[:level])


def _power_stats(manager_id, level):
    power = _powers().get((_manager_tuning(manager_id) or {}).get("Power")) or {}
    levels = power.get("levels") or []
    if not levels:
        return None, power
    return levels[max(0, min(level - 1, len(levels) - 1))], power


def _station_tags(station_id):
    return ((qsdk.tuning("stations") or {}).get(station_id) or {}).get("Tags") or []


def _pref_matches(manager_id, station_id):
    prefs = (_manager_tuning(manager_id) or {}).get("Prefs") or []
    if "All" in prefs:
        return 1
    return sum(1 for tag in _station_tags(station_id) if tag in prefs)


@qsdk.new_team
def _new_team(team, _docs):
    from features import maps
    team.setdefault(GLOBAL, {})
    data = maps.ensure_map(team, maps.starting_map())
    records = data.setdefault(MANAGERS, {}).setdefault(DATA, {})
    for manager_id, start in STARTING.items():
        records.setdefault(manager_id, _new_record(start["level"], start["dupes"]))
    # The first manager starts at the first movie theater, so that a power can be used from the start.
    if (data.get("Stations") or {}).get(STARTING_STATION[1]):
        records[STARTING_STATION[0]]["station_info"] = [STARTING_STATION[1], 0]


@qsdk.function
def GetAllLevelInfo():
    return _levels()


@qsdk.function
def GetAllPowerInfo():
    return _powers()


@qsdk.function
def GetManagerStat(manager_id):
    entry = record(qsdk.team(), manager_id) or {}
    info = entry.get("station_info") or ["", -1]
    return {"dupes": int(entry.get("dupes", 0)), "level": int(entry.get("level", 0)),
            "max_level": _max_level(manager_id),
            "pref_satisfied": _pref_matches(manager_id, info[0]) if info[0] else 0,
            "assigned": bool(info[0]),
            "power_starttime": int(entry.get("power_starttime", 0)),
            "power_endtime": int(entry.get("power_endtime", 0)),
            "power_cooldown_starttime": int(entry.get("power_cooldown_starttime", 0)),
            "power_cooldown_endtime": int(entry.get("power_cooldown_endtime", 0)),
            "station_info": list(info)}


# data key -> (team revision, answer): a grid sorts its cards at every fill, mostly on an unchanged team.
_sort_records = {}


@qsdk.function
def GetManagerSortRecords(data_key):
    """The station and level of a map's manager records, in one text: a line
    "<manager id>\t<station id or empty>\t<level>" per record, as the records' nodes read ("station_info"[0]
    and "level"). Only records whose "station_info" is a list starting with a text and whose "level" is a
    whole number are listed; the others are read node by node. A team whose ids or stations hold tabs
    or line breaks is answered the empty text. The answer is kept until the team changes."""
    revision = qsdk.team_revision()
    if revision is not None:
        kept = _sort_records.get(data_key) if isinstance(data_key, str) else None
        if kept is not None and kept[0] == revision:
            return kept[1]
    text = _sort_records_text(data_key)
    if revision is not None and isinstance(data_key, str):
        if len(_sort_records) > 16:
            _sort_records.clear()
        _sort_records[data_key] = (revision, text)
    return text


def _sort_records_text(data_key):
    team = qsdk.team() or {}
    data = team.get(data_key) if isinstance(data_key, str) else None
    managers = data.get(MANAGERS) if isinstance(data, dict) else None
    records = managers.get(DATA) if isinstance(managers, dict) else None
    if not isinstance(records, dict):
        return ""
    lines = []
    add = lines.append
    for manager_id, entry in records.items():
        try:
            info = entry["station_info"]
            station = info[0]
            level = entry["level"]
        except (KeyError, IndexError, TypeError):
            continue
        if isinstance(info, list) and station.__class__ is str and level.__class__ is int:
            add(f"{manager_id}\t{station}\t{level}")
    text = "\n".join(lines)
    if text.count("\t") != 2 * len(lines) or text.count("\n") != max(0, len(lines) - 1):
        return ""
    return text


@qsdk.function
def GetManagerPowers():
    """The running powers of the current map's assigned managers."""
    team = qsdk.team()
    now = qsdk.now()
    active = {}
    for manager_id, entry in _map_records(team).items():
        info = entry.get("station_info") or ["", -1]
        if info[0] and now < int(entry.get("power_endtime", 0)):
            stats, power = _power_stats(manager_id, int(entry.get("level", 1)))
            if stats is not None:
                active[manager_id] = {"station_id": info[0], "station_index": int(info[1]),
                                      "stat": power.get("stat", ""), "strength": float(stats[0])}
    return {"active": active}


@qsdk.function
def GetStationStatsImpactedByManagers(power_data, station_id, index):
    multipliers = {}
    for entry in ((power_data or {}).get("active") or {}).values():
        if entry.get("station_id") == station_id and int(entry.get("station_index", -1)) == int(index):
            multipliers[entry["stat"]] = multipliers.get(entry["stat"], 1.0) * float(entry["strength"])
    return multipliers


@qsdk.function
def CanLevelUpManager(manager_id):
    entry = record(qsdk.team(), manager_id)
    if entry is None:
        return False
    level = int(entry.get("level", 1))
    return level < _max_level(manager_id) and int(entry.get("dupes", 0)) >= _total_dupes(level + 1)


@qsdk.command
def CommandLevelUpManager(manager_id):
    if not CanLevelUpManager(manager_id):
        raise ValueError("manager %s cannot level up" % manager_id)
    entry = record(qsdk.team(), manager_id)
    entry["level"] = int(entry.get("level", 1)) + 1
    return None


def _answer(team):
    from features import maps
    return {"ProductionRateData": maps.production_rate(team)}


@qsdk.command
def CommandAssignManager(manager_id, station_id, index):
    from features import maps
    team = qsdk.team()
    maps.ensure_map(team, maps.current_data_key(team))
    entry = record(team, manager_id)
    index = int(index)
    owned = len((maps.map_data(team).get("Stations") or {}).get(station_id) or [])
    if entry is None or not 0 <= index < owned:
        raise ValueError("cannot assign %s to %s %d" % (manager_id, station_id, index))
    standing = manager_at(team, station_id, index)
    if standing and standing != manager_id:
        record(team, standing)["station_info"] = ["", -1]
    entry["station_info"] = [station_id, index]
    return _answer(team)


@qsdk.command
def CommandUnassignManager(manager_id, _replacing_manager_id):
    team = qsdk.team()
    entry = record(team, manager_id)
    if entry is None:
        raise ValueError("manager %s is not owned" % manager_id)
    entry["station_info"] = ["", -1]
    return _answer(team)


def _running(entry, now):
    return int(entry.get("power_starttime", 0)) <= now <= int(entry.get("power_endtime", 0)) and \
        int(entry.get("power_endtime", 0)) > 0


def _cooling(entry, now):
    return not _running(entry, now) and now <= int(entry.get("power_cooldown_endtime", 0))


def _running_station_power(team, manager_id, now):
    """{stat: factor} of the manager's running "Station" power, {} when none runs."""
    entry = record(team, manager_id) if manager_id else None
    if entry is None or not _running(entry, now):
        return {}
    stats, power = _power_stats(manager_id, int(entry.get("level", 1)))
    if stats is None or power.get("target_type") != "Station":
        return {}
    return {power.get("stat", ""): float(stats[0])}


def station_power_table(team, now=None):
    """{(station id, index): {stat: factor}} of every instance whose manager's "Station" power runs, the
    manager of an instance being the first standing at it (manager_at), from one read of the records: the
    production rate asks it of every instance."""
    now = qsdk.now() if now is None else now
    standing = {}
    for records in (_map_records(team), (team or {}).get(GLOBAL) or {}):
        for manager_id, entry in records.items():
            info = entry.get("station_info") or ["", -1]
            if not info[0]:
                continue
            try:
                place = (info[0], int(info[1]))
            except (TypeError, ValueError, IndexError):
                qsdk.warn_once("manager %s stands at %r, not [station id, index]; it counts as at no station"
                               % (manager_id, info))
                continue
            standing.setdefault(place, manager_id)
    table = {}
    for place, manager_id in standing.items():
        powers = _running_station_power(team, manager_id, now)
        if powers:
            table[place] = powers
    return table


def _start_power(team, manager_id, now):
    """Starts the manager's power; False (nothing changed) when the rules refuse it."""
    entry = record(team, manager_id)
    if entry is None or not (entry.get("station_info") or [""])[0]:
        return False
    if _running(entry, now) or now <= int(entry.get("power_cooldown_endtime", 0)):
        return False
    stats, _power = _power_stats(manager_id, int(entry.get("level", 1)))
    if stats is None:
        return False
    entry["power_starttime"] = now
    entry["power_endtime"] = now + int(stats[1])
    entry["power_cooldown_starttime"] = entry["power_endtime"]
    entry["power_cooldown_endtime"] = entry["power_endtime"] + int(stats[2])
    from features import challenges
    challenges.count_power_activation(team)
    return True


def _power_answer(team):
    from features import park_simulation
    answer = _answer(team)
    answer["VIPPower"] = park_simulation.GetActiveVIPPowers()
    return answer


def _command_time(now):
    return int(now) if now else qsdk.now()


@qsdk.command
def CommandActivateManagerPower(manager_id, now, _screen_name):
    team = qsdk.team()
    if not _start_power(team, manager_id, _command_time(now)):
        raise ValueError("power of %s cannot start now" % manager_id)
    return _power_answer(team)


@qsdk.command
def CommandActivateAllManagerPowers(manager_ids, now, _screen_name):
    """The ids joined by ";"; each power starts by the single rule. Refused when none starts."""
    team = qsdk.team()
    now = _command_time(now)
    started = [manager_id for manager_id in str(manager_ids or "").split(";")
               if manager_id and _start_power(team, manager_id, now)]
    if not started:
        raise ValueError("no power of %s can start now" % manager_ids)
    return _power_answer(team)


@qsdk.function
def IsStationPowerActive(station_id, index):
    team = qsdk.team()
    manager_id = manager_at(team, station_id, int(index))
    entry = record(team, manager_id) if manager_id else None
    return entry is not None and _running(entry, qsdk.now())


@qsdk.function
def IsManagerPowerCooldownActive(manager_id):
    entry = record(qsdk.team(), manager_id)
    return entry is not None and _cooling(entry, qsdk.now())


@qsdk.command
def CommandGrantManager(manager_id):
    """A new manager, or a duplicate of one already owned, on the current map."""
    team = qsdk.team()
    if _manager_tuning(manager_id) is None:
        raise ValueError("unknown manager %s" % manager_id)
    entry = record(team, manager_id)
    if entry is None:
        _map_records(team, create=True)[manager_id] = _new_record()
    else:
        entry["dupes"] = int(entry.get("dupes", 0)) + 1
    return None
