"""The quests of each map: which are active, their progress, their claims and the unlock of the next map.

Tuning "quests": "AutoClaim", "AwardFutureQuests", "QuestGoTo" (the client's switches), and "Maps".<map
tuning key>: {
    "Quests": {quest id: {"condition": {"type", "stat", "station_id"?, "count"?, "upgradeConditions"?,
               "totalCount"?}, "reward": [{"type", "value"}], "desc_id", "icon", "ignore_grey", "optional"}},
    "QuestOrder": [main quest ids], "OptionalQuestOrder": [optional quest ids],
    "ActiveQuestCount": main quests active at once (default 3),
    "NextMapUnlock": [claims on this map, claims over all maps] that unlock the next map,
    "EarlyMapCompletion": bool,
    and the acts of acts.py }
Team document: "Quests": {map data key: {"completed": {quest id: claim time},
                                         "baselines": {quest id: the stat's value when the quest became active}}}

Rules:
- The active main quests are the first "ActiveQuestCount" unclaimed quests of "QuestOrder"; every
  unclaimed optional quest is active beside them. On a map that runs acts, the quests of the active acts
  are active too (acts.py).
- A quest's condition is counted from the map's stations and managers as the client's quest records count
  it: "Station" ("owned", "upgradeLevel", "upgradeCount", "upgradesOwned", "totalUpgradeOwned"),
  "Manager" ("managerAssigned", "lovingManagerAssigned", "allStationsAssigned") and "Stat" (the stat's
  rise since the quest became active).
- A stat quest counts from the stat's value when it became active; with "AwardFutureQuests" on it counts
  from the map's start, since its completion can be recorded before it is active.
- "CommandClaimQuest" accepts an active quest whose condition holds (a not yet active one too when
  "AwardFutureQuests" is on), grants its rewards and records the claim; anything else is refused and the
  team is left unchanged.
- The next map (the one after this in "game"."maps") is unlocked once this map's claims reach element 0
  of "NextMapUnlock" and the claims over all maps reach element 1; a map without "NextMapUnlock" never
  unlocks its next map by quests.
- A quest whose entry is malformed (no condition, an unknown type or stat, a stat the script does not
  keep) is logged once and left out; so is a reward entry of an unknown type.
"""
import qsdk

QUESTS = "quests"
TEAM_KEY = "Quests"
COMPLETED = "completed"
BASELINES = "baselines"
DEFAULT_ACTIVE_COUNT = 3
MAX_ACTIVE_COUNT = 50
STATION_STATS = ("owned", "upgradeLevel", "upgradeCount", "upgradesOwned", "totalUpgradeOwned")
MANAGER_STATS = ("managerAssigned", "lovingManagerAssigned", "allStationsAssigned")
REWARD_TYPES = ("currencies", "item")


_modules = {}


def _maps():
    # Imported at its first use (it imports this module) and kept: an import statement costs a lookup
    # through the import machinery on every call.
    maps = _modules.get("maps")
    if maps is None:
        from features import maps
        _modules["maps"] = maps
    return maps


def tuning():
    return qsdk.checked(qsdk.tuning(QUESTS) or {}, dict, {}, 'tuning "quests"')


def future_awards():
    return tuning().get("AwardFutureQuests") is True


# The goals tuning of each map by map tuning key, with the "quests" tuning it was read from.
_goals = {}


def map_goals(tuning_key=None):
    """The goals tuning of a map (the current one by default)."""
    tuning_key = tuning_key or _maps().current_tuning_key()
    root = tuning()
    found = _goals.get(tuning_key)
    if found is not None and found[0] is root:
        return found[1]
    per_map = qsdk.checked(root.get("Maps") or {}, dict, {}, 'tuning "quests" Maps')
    goals = qsdk.checked(per_map.get(tuning_key) or {}, dict, {}, 'tuning "quests" Maps.%s' % tuning_key)
    _goals[tuning_key] = (root, goals)
    return goals


def _ids(goals, key):
    ids = goals.get(key) or []
    if not isinstance(ids, list):
        qsdk.warn_once('tuning "quests" %s is %r, not a list of ids' % (key, ids))
        return []
    return [i for i in ids if isinstance(i, str)]


def _why_bad_reward(reward):
    if not isinstance(reward, dict) or reward.get("type") not in REWARD_TYPES:
        return "has a reward entry %r of an unknown type" % (reward,)
    value = reward.get("value")
    if not isinstance(value, dict) or not value:
        return "has a reward entry whose value %r is not an object" % (value,)
    for amount in value.values():
        if not isinstance(amount, int) or isinstance(amount, bool) or amount < 0:
            return "has a reward amount %r that is not a whole number" % (amount,)
    return None


def why_bad_rewards(rewards):
    if not isinstance(rewards, list):
        return "has a \"reward\" %r that is not a list" % (rewards,)
    for reward in rewards:
        why = _why_bad_reward(reward)
        if why:
            return why
    return None


def _why_bad(entry):
    from features import game_stats
    if not isinstance(entry, dict):
        return "is not an object"
    condition = entry.get("condition")
    if not isinstance(condition, dict):
        return "has no condition"
    kind, stat = condition.get("type"), condition.get("stat")
    if kind == "Station":
        if stat not in STATION_STATS:
            return "has the station stat %r" % (stat,)
        if not isinstance(condition.get("station_id"), str):
            return "names no station"
    elif kind == "Manager":
        if stat not in MANAGER_STATS:
            return "has the manager stat %r" % (stat,)
    elif kind == "Stat":
        if stat not in game_stats.kept_stats():
            return "reads the stat %r, which is not kept" % (stat,)
    else:
        return "has the condition type %r" % (kind,)
    count = condition.get("count")
    if count is not None and (not isinstance(count, int) or isinstance(count, bool)):
        return "has the count %r" % (count,)
    return why_bad_rewards(entry.get("reward", []))


# The well-formed quests of a map by map tuning key, with the "quests" tuning they were read from: the
# rules ask for them on most calls (every act check reads them), and they change only with that tuning.
_entries = {}


def shared_quest_entries(tuning_key=None):
    """quest_entries without the copy, for the rules' own reading: treat it as read-only."""
    tuning_key = tuning_key or _maps().current_tuning_key()
    root = tuning()
    found = _entries.get(tuning_key)
    if found is not None and found[0] is root:
        return found[1]
    entries = map_goals(tuning_key).get("Quests") or {}
    if not isinstance(entries, dict):
        qsdk.warn_once('tuning "quests" Maps.%s Quests is not an object' % tuning_key)
        good = {}
    else:
        good = {}
        for quest_id, entry in entries.items():
            why = _why_bad(entry)
            if why:
                qsdk.warn_once('tuning "quests" Maps.%s quest %s %s; it is left out' % (tuning_key, quest_id, why))
            else:
                good[quest_id] = entry
    _entries[tuning_key] = (root, good)
    return good


def quest_entries(tuning_key=None):
    """{quest id: entry} of the map's well-formed quests; the others are logged once and left out."""
    return dict(shared_quest_entries(tuning_key))


def _per_map(team, data_key=None):
    data_key = data_key or _maps().current_data_key(team)
    return ((team or {}).get(TEAM_KEY) or {}).get(data_key) or {}


def claimed(team, data_key=None):
    completed = _per_map(team, data_key).get(COMPLETED) or {}
    return completed if isinstance(completed, dict) else {}


def _ordered(key, team):
    entries = quest_entries()
    done = claimed(team)
    return [q for q in _ids(map_goals(), key) if q in entries and q not in done]


def active_quests(team):
    """The active quest ids of the current map, main then optional (quests of active acts apart)."""
    goals = map_goals()
    window = qsdk.checked(goals.get("ActiveQuestCount", DEFAULT_ACTIVE_COUNT), int, DEFAULT_ACTIVE_COUNT,
                          'tuning "quests" ActiveQuestCount', 1, MAX_ACTIVE_COUNT)
    return _ordered("QuestOrder", team)[:window] + _ordered("OptionalQuestOrder", team)


def all_active(team):
    """Every active quest: the quest list's and those of the active acts."""
    from features import acts
    ids = list(active_quests(team))
    for quest_id in acts.active_act_quests(team):
        if quest_id not in ids:
            ids.append(quest_id)
    return ids


# ---- conditions -----------------------------------------------------------------------------------

def _instances(team, station_id):
    instances = (_maps().map_data(team).get("Stations") or {}).get(station_id) or []
    return [i for i in instances if isinstance(i, dict)]


def _level(instance, key):
    """The bought level of an upgrade (stored level + 1), 0 when it has none."""
    stored = instance.get(key)
    return int(stored) + 1 if isinstance(stored, int) and not isinstance(stored, bool) else 0


def _upgrade_conditions(condition):
    """({upgrade key: level}, total count of "keys" or None)."""
    upgrades = condition.get("upgradeConditions")
    if not isinstance(upgrades, dict):
        return {}, None
    if "keys" in upgrades:
        keys = upgrades.get("keys") if isinstance(upgrades.get("keys"), list) else []
        return {str(k): 1 for k in keys}, int(upgrades.get("totalCount", 0) or 0)
    return {k: int(v) for k, v in upgrades.items() if isinstance(v, int)}, None


def _station_progress(team, condition):
    station_id = condition.get("station_id", "")
    count = condition.get("count", -1)
    instances = _instances(team, station_id)
    stat = condition.get("stat")
    if stat == "owned":
        return len(instances), count
    upgrades, keys_total = _upgrade_conditions(condition)
    if stat == "upgradeLevel":
        total = reached = 0
        for key, level in upgrades.items():
            total += count * level
            values = [min(level, _level(instance, key)) for instance in instances]
            for _ in range(max(0, count)):
                if not values:
                    break
                best = max(values)
                reached += best
                values.remove(best)
        return reached, total
    if stat == "upgradeCount":
        required = keys_total or 0
        reached = sum(_level(instance, key) for key in upgrades for instance in instances)
        return min(reached, required), required
    if stat == "upgradesOwned":
        required = int(condition.get("totalCount", 0) or 0)
        index = count
        reached = sum(_level(instances[index], key) for key in instances[index]) \
            if 0 <= index < len(instances) else 0
        return min(reached, required), required
    if stat == "totalUpgradeOwned":
        reached = sum(_level(instance, key) for instance in instances for key in instance)
        return min(reached, count), count
    return -1, -1


def _manager_progress(team, condition):
    from features import managers
    maps = _maps()
    records = dict(((maps.map_data(team).get(managers.MANAGERS) or {}).get(managers.DATA) or {}))
    records.update((team or {}).get(managers.GLOBAL) or {})
    stat = condition.get("stat")
    station_id = (condition.get("station_id") or "").strip()

    def assigned(station, loving):
        number = 0
        for manager_id, entry in records.items():
            info = (entry or {}).get("station_info") or ["", -1]
            if not info[0] or (station and info[0] != station):
                continue
            if loving and managers._pref_matches(manager_id, info[0]) <= 0:
                continue
            number += 1
        return number

    if stat == "managerAssigned":
        return assigned(station_id, False), condition.get("count", -1)
    if stat == "lovingManagerAssigned":
        return assigned(station_id, True), condition.get("count", -1)
    if stat == "allStationsAssigned":
        copies = sum(len(v) for v in (maps.map_data(team).get("Stations") or {}).values() if isinstance(v, list))
        return assigned("", False), copies
    return -1, -1


def baseline(team, quest_id):
    value = (_per_map(team).get(BASELINES) or {}).get(quest_id, 0)
    return value if isinstance(value, (int, float)) and not isinstance(value, bool) else 0


def stat_quest_data(team, quest_id, entry):
    """[[baseline, required], current] of a stat quest."""
    from features import game_stats
    condition = entry["condition"]
    current = game_stats.stat_value(team, condition["stat"]) or 0
    return [[int(baseline(team, quest_id)), int(condition.get("count", -1))], int(current)]


def progress(team, quest_id, entry):
    """(reached, required) of a quest; (-1, -1) when it cannot be counted."""
    condition = entry["condition"]
    kind = condition.get("type")
    if kind == "Station":
        return _station_progress(team, condition)
    if kind == "Manager":
        return _manager_progress(team, condition)
    (base, required), current = stat_quest_data(team, quest_id, entry)
    return current - base, required


def condition_holds(team, quest_id, entry):
    reached, required = progress(team, quest_id, entry)
    return reached != -1 and required != -1 and reached >= required


def record_baselines(team):
    """Records the starting value of every active stat quest that has none (inside a command)."""
    from features import game_stats
    entries = quest_entries()
    for quest_id in all_active(team):
        entry = entries.get(quest_id)
        if entry is None or entry["condition"].get("type") != "Stat":
            continue
        per_map = team.setdefault(TEAM_KEY, {}).setdefault(_maps().current_data_key(team), {})
        baselines = per_map.setdefault(BASELINES, {})
        if quest_id not in baselines:
            # With future awards a stat quest can complete before it is active, so it counts from the
            # map's start, as its early completion was counted.
            baselines[quest_id] = 0 if future_awards() else \
                (game_stats.stat_value(team, entry["condition"]["stat"]) or 0)


def stat_quests_read(team, names):
    """True when an active, unclaimed stat quest reads one of these stats."""
    if team is None:
        return False
    entries = quest_entries()
    for quest_id in all_active(team):
        entry = entries.get(quest_id)
        if entry is not None and entry["condition"].get("type") == "Stat" and entry["condition"]["stat"] in names:
            return True
    return False


# ---- rewards --------------------------------------------------------------------------------------

def grant_rewards(team, rewards, what):
    """Grants reward entries through the store's grant rules; answers the entries granted."""
    from features import store
    for reward in rewards:
        if reward["type"] == "currencies":
            why = store.check_by_rule("Currency", what, {"Type": "Currency", "Items": reward["value"]})
        else:
            why = next((store.check_catalog_item(item_id) for item_id in reward["value"]
                        if store.check_catalog_item(item_id)), None)
        if why:
            raise ValueError("%s cannot be granted: %s" % (what, why))
    for reward in rewards:
        if reward["type"] == "currencies":
            store.grant_by_rule(team, "Currency", what, {"Type": "Currency", "Items": reward["value"]})
        else:
            for item_id, amount in reward["value"].items():
                for _ in range(amount):
                    store.grant_catalog_item(team, item_id)
    return [{"type": r["type"], "value": dict(r["value"])} for r in rewards]


# ---- map unlock -----------------------------------------------------------------------------------

def next_map(team):
    maps = _maps()
    order = [m for m in (maps.game().get("maps") or []) if isinstance(m, str)]
    here = maps.current_tuning_key(team)
    if here not in order or order.index(here) + 1 >= len(order):
        return None
    return order[order.index(here) + 1]


def _requirements(key):
    needs = map_goals().get(key)
    if not (isinstance(needs, list) and len(needs) == 2 and
            all(isinstance(n, int) and not isinstance(n, bool) and n >= 0 for n in needs)):
        if needs is not None:
            qsdk.warn_once('tuning "quests" %s is %r, not [this map, all maps]' % (key, needs))
        return None
    return needs


def unlock_requirements(key):
    return _requirements(key) or [0, 0]


def next_map_unlocked(here, everywhere, key):
    needs = _requirements(key)
    if needs is None or next_map(qsdk.team()) is None:
        return False
    return here >= needs[0] and everywhere >= needs[1]


def all_map_claims(team, kind):
    goals = (team or {}).get(kind) or {}
    return sum(len((per_map or {}).get(COMPLETED) or {}) for per_map in goals.values() if isinstance(per_map, dict))


# ---- script functions -----------------------------------------------------------------------------

@qsdk.function
def ShouldUseActs():
    from features import acts
    return acts.uses_acts()


@qsdk.function
def GetQuestTuning():
    goals = map_goals()
    entries = quest_entries()
    return {"Quests": entries,
            "QuestOrder": [q for q in _ids(goals, "QuestOrder") if q in entries],
            "OptionalQuestOrder": [q for q in _ids(goals, "OptionalQuestOrder") if q in entries]}


@qsdk.function
def GetActiveQuests():
    return active_quests(qsdk.team())


@qsdk.function
def GetClaimedQuests():
    return list(claimed(qsdk.team()))


@qsdk.function
def GetClaimedOptionalQuests():
    optional = set(_ids(map_goals(), "OptionalQuestOrder"))
    return [q for q in claimed(qsdk.team()) if q in optional]


@qsdk.function
def GetClaimedQuestCount():
    main = set(_ids(map_goals(), "QuestOrder"))
    return sum(1 for q in claimed(qsdk.team()) if q in main)


@qsdk.function
def GetAllMapQuestsCount():
    return all_map_claims(qsdk.team(), TEAM_KEY)


@qsdk.function
def GetQuestProgress():
    main = [q for q in _ids(map_goals(), "QuestOrder") if q in quest_entries()]
    done = claimed(qsdk.team())
    return [sum(1 for q in main if q in done), len(main)]


@qsdk.function
def GetStatQuestData(quest_id):
    entry = quest_entries().get(quest_id)
    if entry is None or entry["condition"].get("type") != "Stat":
        return None
    return stat_quest_data(qsdk.team(), quest_id, entry)


@qsdk.function
def GetOptionalQuestsActive():
    return bool(_ordered("OptionalQuestOrder", qsdk.team()))


@qsdk.function
def IsQuestCompleted(quest_id):
    return quest_id in claimed(qsdk.team())


@qsdk.function
def GetNextMapUnlockRequirements():
    return unlock_requirements("NextMapUnlock")


@qsdk.function
def GetNextMapUnlocked():
    team = qsdk.team()
    return next_map_unlocked(GetClaimedQuestCount(), all_map_claims(team, TEAM_KEY), "NextMapUnlock")


@qsdk.function
def GetEarlyMapCompletionActive():
    return bool(map_goals().get("EarlyMapCompletion", False) is True)


@qsdk.command
def CommandClaimQuest(quest_id, from_quest_list):
    team = qsdk.team()
    entry = quest_entries().get(quest_id)
    if entry is None:
        raise ValueError("quest %s is not a quest of this map" % quest_id)
    if quest_id in claimed(team):
        raise ValueError("quest %s is already claimed" % quest_id)
    future = future_awards() and bool(from_quest_list) and \
        quest_id in _ordered("QuestOrder", team) + _ordered("OptionalQuestOrder", team)
    if quest_id not in all_active(team) and not future:
        raise ValueError("quest %s is not active" % quest_id)
    if not condition_holds(team, quest_id, entry):
        raise ValueError("quest %s is not complete" % quest_id)
    granted = grant_rewards(team, entry.get("reward", []), "quest %s" % quest_id)
    per_map = team.setdefault(TEAM_KEY, {}).setdefault(_maps().current_data_key(team), {})
    per_map.setdefault(COMPLETED, {})[quest_id] = qsdk.now()
    record_baselines(team)
    return {"Rewards": granted, "PiggyBankData": {}}
