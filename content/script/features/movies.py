"""Movie statistics of the active map: each film a theater shows raises two totals.

Team document: <map data key>."MapStats" -> {statistic key: total}. The game calls
IncrementMapStat("moviesShown", 1) and IncrementMapStat("moviesShown" + station id, 1) at the end
of every film and shows the new totals.
"""
import qsdk

MAP_STATS = "MapStats"


@qsdk.command
def IncrementMapStat(key, amount):
    from features import maps
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    data_key = maps.current_data_key(team)
    if not data_key or not isinstance(team.get(data_key), dict):
        raise ValueError("no active map to count %r on" % (key,))
    name = qsdk.checked(key, str, "", "IncrementMapStat key")
    if not name:
        raise ValueError("IncrementMapStat needs a statistic key")
    step = qsdk.checked(amount, int, 0, "IncrementMapStat amount")
    stats = team[data_key].setdefault(MAP_STATS, {})
    stats[name] = int(stats.get(name, 0)) + step
    return stats[name]
