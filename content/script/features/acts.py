"""The acts of each map: ordered groups of quests, their claims and the unlock of the next map by acts.

Tuning "quests"."Maps".<map tuning key> (beside the quests of quests.py):
    "UseActs": bool, the map runs its main goals as acts,
    "Acts": {act id: {"desc_id", "optional", "quest_ids": [quest ids of the map], "reward": [{"type", "value"}]}},
    "ActsInOrder": [main act ids in play order], "OptionalActsOrder": [optional act ids],
    "NextMapUnlockWithActs": [acts claimed on this map, acts claimed over all maps] that unlock the next map,
    "EarlyMapCompletion": bool (shared with the quests).
Team document: "Acts": {map data key: {"completed": {act id: claim time}}}

Rules:
- A map runs acts when "UseActs" is true and it has main acts.
- The first unclaimed act of "ActsInOrder" is the one active main act (each becomes active once the one
  before it is claimed); every unclaimed optional act is active beside it.
- An act is complete when every one of its quests is claimed; "CommandClaimAct" accepts only an active,
  complete act, grants its rewards ("currencies", and "item" through the catalog) and records the claim.
  Anything else is refused and the team is left unchanged.
- An act whose entry is malformed (no quest list, a quest the map does not have, a bad reward) is logged
  once and left out.
"""
import qsdk

TEAM_KEY = "Acts"


# The feature modules this one reads, imported at their first use (not at module level: they import this
# one) and kept, since an import statement costs a lookup through the import machinery on every call.
_modules = {}


def _quests():
    quests = _modules.get("quests")
    if quests is None:
        from features import quests
        _modules["quests"] = quests
    return quests


def _maps():
    maps = _modules.get("maps")
    if maps is None:
        from features import maps
        _modules["maps"] = maps
    return maps


def _why_bad(entry, quest_entries):
    if not isinstance(entry, dict):
        return "is not an object"
    ids = entry.get("quest_ids")
    if not isinstance(ids, list) or not all(isinstance(q, str) for q in ids):
        return "has no list of quest ids"
    unknown = [q for q in ids if q not in quest_entries]
    if unknown:
        return "names the quest %s, which the map does not have" % unknown[0]
    return _quests().why_bad_rewards(entry.get("reward", []))


# The well-formed acts of a map by map tuning key, with the "quests" tuning they were read from: every
# act check (a station's purchase lock, an upgrade's) reads them, and they change only with that tuning.
_entries = {}


def _shared_act_entries(tuning_key=None):
    """act_entries without the copy, for this module's own reading: treat it as read-only."""
    quests = _quests()
    tuning_key = tuning_key or _maps().current_tuning_key()
    root = quests.tuning()
    found = _entries.get(tuning_key)
    if found is not None and found[0] is root:
        return found[1]
    entries = quests.map_goals(tuning_key).get("Acts") or {}
    good = {}
    if not isinstance(entries, dict):
        qsdk.warn_once('tuning "quests" Maps.%s Acts is not an object' % tuning_key)
    else:
        known = quests.shared_quest_entries(tuning_key)
        for act_id, entry in entries.items():
            why = _why_bad(entry, known)
            if why:
                qsdk.warn_once('tuning "quests" Maps.%s act %s %s; it is left out' % (tuning_key, act_id, why))
            else:
                good[act_id] = entry
    _entries[tuning_key] = (root, good)
    return good


def act_entries(tuning_key=None):
    """{act id: entry} of the map's well-formed acts; the others are logged once and left out."""
    return dict(_shared_act_entries(tuning_key))


# The well-formed act ids of "ActsInOrder" and "OptionalActsOrder" by (map tuning key, order key), with
# the "quests" tuning they were read from.
_orders = {}


def _order(key):
    quests = _quests()
    tuning_key = _maps().current_tuning_key()
    root = quests.tuning()
    found = _orders.get((tuning_key, key))
    if found is None or found[0] is not root:
        entries = _shared_act_entries(tuning_key)
        found = _orders[(tuning_key, key)] = (
            root, tuple(a for a in quests._ids(quests.map_goals(tuning_key), key) if a in entries))
    return list(found[1])


def main_act_order():
    """The map's well-formed main acts in play order ("ActsInOrder")."""
    return _order("ActsInOrder")


def uses_acts():
    return _quests().map_goals().get("UseActs") is True and bool(_order("ActsInOrder"))


def claimed(team, data_key=None):
    per_map = (((team or {}).get(TEAM_KEY) or {}).get(data_key or _maps().current_data_key(team))) or {}
    completed = per_map.get("completed") or {}
    return completed if isinstance(completed, dict) else {}


def active_acts(team):
    if not uses_acts():
        return []
    done = claimed(team)
    main = [a for a in _order("ActsInOrder") if a not in done][:1]
    return main + [a for a in _order("OptionalActsOrder") if a not in done]


def active_act_quests(team):
    """The quest ids of the active acts, in order."""
    entries = act_entries() if uses_acts() else {}
    ids = []
    for act_id in active_acts(team):
        for quest_id in entries[act_id]["quest_ids"]:
            if quest_id not in ids:
                ids.append(quest_id)
    return ids


def _complete(team, entry):
    done = _quests().claimed(team)
    return all(q in done for q in entry["quest_ids"])


def completed_acts_here(team):
    return len(claimed(team))


@qsdk.function
def GetActsTuning():
    return {"Acts": act_entries(), "ActsInOrder": _order("ActsInOrder"),
            "OptionalActsOrder": _order("OptionalActsOrder")}


@qsdk.function
def GetActiveActs():
    return active_acts(qsdk.team())


@qsdk.function
def GetClaimedActs():
    return list(claimed(qsdk.team()))


@qsdk.function
def GetClaimedActsCount():
    """Main acts claimed on the current map (optional acts never count towards the map's end)."""
    main = set(_order("ActsInOrder"))
    return sum(1 for a in claimed(qsdk.team()) if a in main)


@qsdk.function
def GetAllMapActsCount():
    return _quests().all_map_claims(qsdk.team(), TEAM_KEY)


@qsdk.function
def GetActsProgress():
    main = _order("ActsInOrder")
    done = claimed(qsdk.team())
    return [sum(1 for a in main if a in done), len(main)]


@qsdk.function
def GetActsForMap(tuning_key):
    """The main acts of a map in play order: {"ActsInOrder": [act ids], "Acts": {act id: {"Tuning": its
    entry, "Claimed": bool, "Locked": bool}}}. The first unclaimed act is the one in play; the acts after
    it are locked."""
    team = qsdk.team()
    entries = act_entries(tuning_key)
    order = [a for a in _quests()._ids(_quests().map_goals(tuning_key), "ActsInOrder") if a in entries]
    current = _maps().current_tuning_key(team)
    done = claimed(team, _maps().current_data_key(team) if tuning_key == current else tuning_key)
    acts = {}
    in_play = False
    for act_id in order:
        is_claimed = act_id in done
        acts[act_id] = {"Tuning": entries[act_id], "Claimed": is_claimed,
                        "Locked": not is_claimed and in_play}
        in_play = in_play or not is_claimed
    return {"ActsInOrder": order, "Acts": acts}


@qsdk.function
def GetNextUnlockedAct(last_act_id):
    """The act that follows the given one in play order, as {"id", "desc"}; None when there is none."""
    order = _order("ActsInOrder")
    if last_act_id not in order or order.index(last_act_id) + 1 >= len(order):
        return None
    next_id = order[order.index(last_act_id) + 1]
    return {"id": next_id, "desc": act_entries()[next_id].get("desc_id", "")}


@qsdk.function
def GetNextMapUnlockRequirementsWithActs():
    return _quests().unlock_requirements("NextMapUnlockWithActs")


@qsdk.function
def GetNextMapUnlockedWithActs():
    team = qsdk.team()
    main = set(_order("ActsInOrder"))
    here = sum(1 for a in claimed(team) if a in main)
    return _quests().next_map_unlocked(here, _quests().all_map_claims(team, TEAM_KEY), "NextMapUnlockWithActs")


@qsdk.function
def GetEarlyMapCompletionActiveWithActs():
    return _quests().map_goals().get("EarlyMapCompletion", False) is True


@qsdk.command
def CommandClaimAct(act_id):
    team = qsdk.team()
    entry = act_entries().get(act_id)
    if entry is None:
        raise ValueError("act %s is not an act of this map" % act_id)
    if act_id not in active_acts(team):
        raise ValueError("act %s is not active" % act_id)
    if not _complete(team, entry):
        raise ValueError("act %s has quests still to claim" % act_id)
    granted = _quests().grant_rewards(team, entry.get("reward", []), "act %s" % act_id)
    team.setdefault(TEAM_KEY, {}).setdefault(_maps().current_data_key(team), {}).setdefault(
        "completed", {})[act_id] = qsdk.now()
    _quests().record_baselines(team)
    return {"Rewards": granted, "PiggyBankData": {}}
