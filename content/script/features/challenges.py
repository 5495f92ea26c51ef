"""Challenge runs: timed replays of a map with three goal tiers, stars, rewards and cooldowns.

Tuning "challenges":
  "ActiveList": {map id: [challenge id, ...]}          the challenges each map offers, in order
  "RequireMapComplete": true                            a map offers its challenges once its goals have
                                                        unlocked the map after it (true when absent)
  "Challenges": {challenge id: {
      "condition_type", "station_id", "upgrade_keys", "time_limit" (seconds), "cooldown" (seconds after a
      run ends before the challenge starts again, 0 when absent), "start_offer" (a sales offer id shown
      when a run starts), "conditions": [{"count", "level", "reward": [catalog item id],
      "paricipation_reward": [catalog item id]}, ...], and the text ids the client shows}}

Team document:
  "Challenges": {
      "Runs": {map id: {"challenge_id", "data_key", "start", "end", "tiers_completed"}}   one run a map
      "Stars": {challenge id: stars held (the most tiers one run reached)},
      "Ended": {challenge id: server time its last run ended (completed or left)},
      "OldRuns": [run data key, ...]   maps of ended runs, dropped when the next run starts}
  <run data key>: the run's own map data (maps.py), made new when the run starts; the key is
      <map id> + "_" + <challenge id> + "_" + <start time>, one key a run.

Rules: a run lasts "time_limit" seconds from its start; a tier is reached when the goal value, computed
from the run's map data as the client's header computes it, is at least the tier's "count" while time is
left; each tier reached is a star. Completing a run grants, for each tier it reached, "reward"[0] when the
tier is earned for the first time (its index is not below the stars held), else "paricipation_reward"[0];
the stars held become the most of both. Each star held on a map adds FRANCHISE_PER_STAR to the map's
franchise reward (franchise.py). A completed or left run is no longer the map's run, and the challenge
cools down for its "cooldown". Leaving an expired run's map keeps the run, ended, to be claimed.
"""
import qsdk

ROOT = "Challenges"
RUNS = "Runs"
STARS = "Stars"
ENDED = "Ended"
OLD_RUNS = "OldRuns"
FRANCHISE_PER_STAR = 5
CONDITION_TYPES = ("UpgradesPurchased", "UpgradeLevel", "ActivateManagerPower", "StationsOwned",
                   "ManagersOwned", "ManagerLevel", "CustomersServed", "MoviesShown", "CurrencyRegular")
ACTIVATE_MANAGER_POWER = "activateManagerPower"
MAP_STATS = "MapStats"


def _maps():
    from features import maps
    return maps


def _tuning():
    value = qsdk.tuning("challenges") or {}
    return value if isinstance(value, dict) else {}


def challenge_entries():
    entries = _tuning().get("Challenges") or {}
    return entries if isinstance(entries, dict) else {}


def challenge_tuning(challenge_id):
    entry = challenge_entries().get(challenge_id)
    return entry if isinstance(entry, dict) else None


def active_list(map_id):
    listed = (_tuning().get("ActiveList") or {})
    ids = listed.get(map_id) if isinstance(listed, dict) else None
    if not isinstance(ids, list):
        return []
    return [cid for cid in ids if isinstance(cid, str) and challenge_tuning(cid) is not None]


def conditions(tuning, what):
    """The tiers of a challenge tuning; [] with a log line when "conditions" is missing or malformed."""
    tiers = tuning.get("conditions")
    if not isinstance(tiers, list) or not all(isinstance(t, dict) for t in tiers):
        qsdk.warn_once('%s has "conditions" %r, not a list of tiers; the run can reach no tier' % (what, tiers))
        return []
    return tiers


def time_limit(tuning, what):
    limit = qsdk.checked(tuning.get("time_limit", 0), int, 0, what + " time_limit", 0)
    if limit <= 0:
        qsdk.warn_once("%s has no time limit; its runs end as soon as they start" % what)
    return limit


def _state(team, create=False):
    if create:
        return team.setdefault(ROOT, {})
    return (team or {}).get(ROOT) or {}


def _runs(team, create=False):
    if create:
        return _state(team, True).setdefault(RUNS, {})
    return _state(team).get(RUNS) or {}


def stars(team, challenge_id):
    value = (_state(team).get(STARS) or {}).get(challenge_id, 0)
    return value if isinstance(value, int) and not isinstance(value, bool) and value > 0 else 0


def map_stars(team, map_id):
    return sum(stars(team, cid) for cid in active_list(map_id))


def run_by_data_key(team, data_key):
    """(map id, run) of the run kept under that map data key, or (None, None)."""
    for map_id, run in _runs(team).items():
        if isinstance(run, dict) and run.get("data_key") == data_key:
            return map_id, run
    return None, None


def remaining(run):
    end = run.get("end", 0)
    return int(end - qsdk.now()) if isinstance(end, (int, float)) else 0


def data_key_for(map_id, challenge_id, start):
    """A key of its own for each run, so that nothing of an earlier run's map (here or in the client's
    records of the map) is taken for the new one."""
    return "%s_%s_%d" % (map_id, challenge_id, start)


def offered(team, map_id):
    """Whether the map offers challenges: it lists some, and (unless the tuning says otherwise) its goals
    have unlocked the map after it."""
    if not active_list(map_id):
        return False
    if not _tuning().get("RequireMapComplete", True):
        return True
    from features import map_select
    return map_id in _runs(team) or map_select.unlocks_next(team, map_id)


def cooldown(team, challenge_id):
    tuning = challenge_tuning(challenge_id) or {}
    length = qsdk.checked(tuning.get("cooldown", 0), int, 0, 'challenge %s cooldown' % challenge_id, 0)
    ended = (_state(team).get(ENDED) or {}).get(challenge_id)
    if not isinstance(ended, (int, float)) or length <= 0:
        return 0
    return max(0, int(ended + length - qsdk.now()))


# ---- goal values ------------------------------------------------------------------------------------

def _upgrades_bought(team, data_key, map_id):
    maps = _maps()
    bought = 0
    for sid, instances in (maps.map_data(team, data_key).get("Stations") or {}).items():
        entry = maps.station_entries(map_id).get(sid) or {}
        for upgrade_id, upgrade in maps._upgrades(entry).items():
            low = maps._level_range(upgrade, maps._upgrade_what(map_id, sid, upgrade_id))[0]
            for instance in instances if isinstance(instances, list) else []:
                if isinstance(instance, dict) and upgrade_id in instance:
                    bought += maps._level(instance, upgrade_id) - low
    return bought


def _upgrade_levels_at(team, data_key, station_id, keys, level):
    count = 0
    instances = (_maps().map_data(team, data_key).get("Stations") or {}).get(station_id) or []
    for key in keys:
        for instance in instances:
            if isinstance(instance, dict) and _maps()._level(instance, key) >= level:
                count += 1
    return count


def _owned_managers(team, data_key):
    from features import managers
    records = (_maps().map_data(team, data_key).get(managers.MANAGERS) or {}).get(managers.DATA) or {}
    return dict(records)


def map_stats(team, data_key):
    data = _maps().map_data(team, data_key)
    shown = data.get("MoviesShown") or {}
    stats = {"moviesShown": sum(int(v) for v in shown.values())}
    for genre, count in shown.items():
        stats["moviesShown" + genre] = int(count)
    stats["customersServed"] = int((data.get("SaveState") or {}).get("CustomersServed", 0))
    # The counters the game raises (IncrementMapStat: movies shown, power activations) are the map's.
    for key, value in (data.get(MAP_STATS) or {}).items():
        if isinstance(value, int) and not isinstance(value, bool):
            stats[key] = value
    stats.setdefault(ACTIVATE_MANAGER_POWER, 0)
    return stats


def earned_in_run(team, data_key):
    save = _maps().map_data(team, data_key).get("SaveState") or {}
    value = save.get("TotalEarnings", 0)
    return int(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else 0


def goal_value(team, data_key, map_id, tuning, tier_index, what):
    """(value, tier value) of the goal for reaching the tier, as the challenge header counts it."""
    kind = tuning.get("condition_type", "")
    station = tuning.get("station_id") if isinstance(tuning.get("station_id"), str) else ""
    tiers = conditions(tuning, what)
    tier = tiers[min(tier_index, len(tiers) - 1)] if tiers else {}
    data = _maps().map_data(team, data_key)
    save = data.get("SaveState") or {}
    if kind == "UpgradesPurchased":
        value = _upgrades_bought(team, data_key, map_id)
    elif kind == "UpgradeLevel":
        keys = [k for k in tuning.get("upgrade_keys") or [] if isinstance(k, str)]
        final = qsdk.checked(tiers[-1].get("level", 0) if tiers else 0, int, 0, what + " level")
        nxt = qsdk.checked(tier.get("level", 0), int, 0, what + " level")
        return (_upgrade_levels_at(team, data_key, station, keys, final),
                _upgrade_levels_at(team, data_key, station, keys, nxt))
    elif kind == "ActivateManagerPower":
        value = map_stats(team, data_key)[ACTIVATE_MANAGER_POWER]
    elif kind == "StationsOwned":
        value = sum(len(v) for v in (data.get("Stations") or {}).values() if isinstance(v, list))
    elif kind == "ManagersOwned":
        value = len(_owned_managers(team, data_key))
    elif kind == "ManagerLevel":
        level = qsdk.checked(tier.get("level", 0), int, 0, what + " level")
        value = sum(1 for entry in _owned_managers(team, data_key).values()
                    if isinstance(entry, dict) and int(entry.get("level", 1)) >= level)
    elif kind == "CustomersServed":
        if station in ("", "All"):
            value = int(save.get("CustomersServed", 0))
        elif station == "Special":
            value = int(save.get("SpecialCustomersServed", 0))
        else:
            value = int(save.get("CustomersIn" + station, 0))
    elif kind == "MoviesShown":
        stats = map_stats(team, data_key)
        value = stats.get("moviesShown" + station, 0) if station else stats.get("moviesShown", 0)
    elif kind == "CurrencyRegular":
        value = earned_in_run(team, data_key)
    else:
        qsdk.warn_once('%s has "condition_type" %r, which counts nothing' % (what, kind))
        value = 0
    return value, value


# ---- answers ----------------------------------------------------------------------------------------

@qsdk.function
def CanDisplayChallenges(map_key):
    """Whether the map (a map id, or a run's map data key) offers challenges."""
    team = qsdk.team() or {}
    map_id, _run = run_by_data_key(team, map_key)
    return offered(team, map_id or map_key)


@qsdk.function
def HasChallengeDataForMap(map_id, *_text):
    team = qsdk.team() or {}
    run = _runs(team).get(map_id)
    if not isinstance(run, dict):
        return {"active": False, "challenge_id": "", "data": None}
    left = remaining(run)
    cid = run.get("challenge_id", "")
    return {"active": left > 0, "challenge_id": run.get("data_key", ""),
            "data": {"challenge_id": cid, "time_remaining": max(0, left),
                     "tiers_completed": int(run.get("tiers_completed", -1)),
                     "tuning": challenge_tuning(cid) or {}}}


@qsdk.function
def GetChallengesStateForMap(map_id):
    team = qsdk.team() or {}
    run = _runs(team).get(map_id)
    answer = {}
    for cid in active_list(map_id):
        entry = {"tuning": challenge_tuning(cid), "stars": stars(team, cid)}
        if isinstance(run, dict) and run.get("challenge_id") == cid:
            entry["active_data"] = {"tiers_completed": int(run.get("tiers_completed", -1)),
                                    "challenge_map_id": run.get("data_key", ""),
                                    "time_remaining": max(0, remaining(run))}
        answer[cid] = entry
    return answer


@qsdk.function
def GetChallengeTuningAndData(challenge_map_id):
    """The tuning and progress of the run kept under the map data key; None when it is no run."""
    team = qsdk.team() or {}
    map_id, run = run_by_data_key(team, challenge_map_id)
    if run is None:
        return None
    tuning = challenge_tuning(run.get("challenge_id", ""))
    if tuning is None:
        qsdk.log_warning("GetChallengeTuningAndData: challenge %r of %s has no tuning" % (
            run.get("challenge_id"), challenge_map_id))
        return None
    return {"tuning": tuning, "team_doc_data": {"tiers_completed": int(run.get("tiers_completed", -1))},
            "challenge_id": run.get("challenge_id", ""), "map_id": map_id}


@qsdk.function
def GetTimeRemainingForChallenge(challenge_map_id):
    _map_id, run = run_by_data_key(qsdk.team() or {}, challenge_map_id)
    return max(0, remaining(run)) if run is not None else 0


@qsdk.function
def GetStartCooldownForChallenge(_map_id, challenge_id):
    return cooldown(qsdk.team() or {}, challenge_id)


@qsdk.function
def GetCurrencyEarnedInChallenge(challenge_map_id, currency):
    team = qsdk.team() or {}
    _map_id, run = run_by_data_key(team, challenge_map_id)
    if run is None or currency != "Regular":
        return 0
    return earned_in_run(team, challenge_map_id)


@qsdk.function
def GetMapStats(stat_name=None):
    """Without a name, the current map's stats; with one, that stat's value (0 when the map has none)."""
    team = qsdk.team() or {}
    stats = map_stats(team, _maps().current_data_key(team))
    if stat_name is None:
        return stats
    return int(stats.get(stat_name, 0))


@qsdk.function
def GetChallengeStartOffer(data_key):
    team = qsdk.team() or {}
    _map_id, run = run_by_data_key(team, data_key)
    if run is None:
        return None
    offer = (challenge_tuning(run.get("challenge_id", "")) or {}).get("start_offer")
    offers = (qsdk.tuning("sales_offers") or {}).get("Offers") or {}
    if not isinstance(offer, str) or not isinstance(offers, dict) or offer not in offers:
        return None
    return {"offer_id": offer, "context": "ChallengeStart"}


# ---- commands ---------------------------------------------------------------------------------------

def count_power_activation(team):
    """A manager power started on the current map (managers.py calls it)."""
    maps = _maps()
    data_key = maps.current_data_key(team)
    if data_key and isinstance(team.get(data_key), dict):
        stats = team[data_key].setdefault(MAP_STATS, {})
        stats[ACTIVATE_MANAGER_POWER] = int(stats.get(ACTIVATE_MANAGER_POWER, 0)) + 1


@qsdk.command
def CommandSetCurrentMapChallengeMode(challenge_id, map_id):
    """Enters the map's run of the challenge: the one under way, or a new one when the map has none."""
    maps = _maps()
    team = qsdk.team()
    if challenge_id not in active_list(map_id) or not offered(team, map_id):
        raise ValueError("map %s offers no challenge %s" % (map_id, challenge_id))
    runs = _runs(team, True)
    run = runs.get(map_id)
    if isinstance(run, dict) and run.get("challenge_id") != challenge_id:
        raise ValueError("map %s has a run of %s; it must end first" % (map_id, run.get("challenge_id")))
    if not isinstance(run, dict):
        if cooldown(team, challenge_id) > 0:
            raise ValueError("challenge %s cools down" % challenge_id)
        what = 'challenge "%s"' % challenge_id
        now = qsdk.now()
        data_key = data_key_for(map_id, challenge_id, now)
        # The maps of the map's ended runs go; the new run starts from a fresh map.
        state = _state(team, True)
        for old in state.pop(OLD_RUNS, []):
            if old != maps.current_data_key(team):
                team.pop(old, None)
        team.pop(data_key, None)
        maps.ensure_map(team, data_key, map_id)
        run = runs[map_id] = {"challenge_id": challenge_id, "data_key": data_key, "start": now,
                              "end": now + time_limit(challenge_tuning(challenge_id), what),
                              "tiers_completed": -1}
    previous = maps.current_data_key(team)
    if previous and previous != run["data_key"] and isinstance(team.get(previous), dict):
        team[previous]["FirstLoad"] = False
    maps.ensure_map(team, run["data_key"], map_id)
    team[maps.ACTIVE] = {"Data": run["data_key"], "Tuning": map_id, "Scene": map_id, "IsEvent": False,
                         "InChallenge": True, "ChallengeID": challenge_id, "EndTime": run["end"]}
    return {"challenge_map_id": run["data_key"], "time_remaining": max(0, remaining(run))}


@qsdk.command
def CommandCheckChallengeProgress(challenge_map_id):
    """Records every tier the run's goal has reached while time is left; the goal-complete analytics
    when one was, else None."""
    team = qsdk.team()
    map_id, run = run_by_data_key(team, challenge_map_id)
    if run is None or remaining(run) <= 0:
        return None
    cid = run.get("challenge_id", "")
    tuning = challenge_tuning(cid) or {}
    what = 'challenge "%s"' % cid
    tiers = conditions(tuning, what)
    before = int(run.get("tiers_completed", -1))
    reached = before
    while reached + 1 < len(tiers):
        index = reached + 1
        _value, tier_value = goal_value(team, challenge_map_id, map_id, tuning, index, what)
        need = qsdk.checked(tiers[index].get("count", 0), int, 0, "%s tier %d count" % (what, index))
        if tier_value < need:
            break
        reached = index
    if reached == before:
        return None
    run["tiers_completed"] = reached
    return {"challenge_id": cid, "map_id": map_id, "tiers_completed": reached,
            "time_remaining": max(0, remaining(run))}


def _end_run(team, map_id, run):
    state = _state(team, True)
    state.setdefault(ENDED, {})[run.get("challenge_id", "")] = qsdk.now()
    state.setdefault(OLD_RUNS, []).append(run.get("data_key", ""))
    _runs(team, True).pop(map_id, None)


@qsdk.command
def CommandExitActiveChallenge(challenge_map_id):
    """Leaves the run without its rewards; the client then switches to the last ordinary map."""
    team = qsdk.team()
    map_id, run = run_by_data_key(team, challenge_map_id)
    if run is None:
        raise ValueError("%s is no challenge run" % challenge_map_id)
    _end_run(team, map_id, run)
    return {"challenge_id": run.get("challenge_id", ""), "map_id": map_id,
            "tiers_completed": int(run.get("tiers_completed", -1)), "time_remaining": max(0, remaining(run))}


@qsdk.command
def CommandCompleteChallenge(challenge_map_id, cancelled):
    """Ends the run and grants each reached tier's reward; None when it is no run (nothing twice)."""
    from features import franchise, store
    team = qsdk.team()
    map_id, run = run_by_data_key(team, challenge_map_id)
    if run is None:
        return None
    cid = run.get("challenge_id", "")
    what = 'challenge "%s"' % cid
    tiers = conditions(challenge_tuning(cid) or {}, what)
    held = stars(team, cid)
    reached = min(len(tiers), int(run.get("tiers_completed", -1)) + 1)
    prev = franchise.franchise_reward(team, map_id).get("Franchise", 0)
    rewards = []
    for index in range(reached):
        key = "paricipation_reward" if index < held else "reward"
        named = tiers[index].get(key)
        item_id = named[0] if isinstance(named, list) and named else None
        if not isinstance(item_id, str):
            continue
        why = store.check_catalog_item(item_id)
        if why:
            qsdk.log_warning("CommandCompleteChallenge: %s tier %d %s: %s; not granted" % (what, index, key, why))
            continue
        store.grant_catalog_item(team, item_id)
        rewards.append(item_id)
    now_held = max(held, reached)
    _state(team, True).setdefault(STARS, {})[cid] = now_held
    _end_run(team, map_id, run)
    cur = franchise.franchise_reward(team, map_id).get("Franchise", 0)
    return {"rewards": rewards,
            "gold_production": {"prev": prev, "cur": cur, "total_prod_time": franchise.cooldown(map_id) // 3600,
                                "total": {"Franchise": cur}},
            "star_count": now_held, "stars_delta": now_held - held,
            "analytics_data": {"challenge_id": cid, "map_id": map_id, "tiers_completed": reached - 1,
                               "cancelled": bool(cancelled), "rewards": list(rewards)}}
