"""Tutorial rewards and the welcome tutorial's rollback. ("CommandSetTutorialComplete" is in progress.py,
beside the other marks the client's conditions read.)

Tuning "tutorials": "FirstTutorial" (id of the welcome tutorial) and "Rewards".<reward id> (id of the
catalog item the reward grants, by the store's grant rules).

Team document: "Tutorial": {"Completed": {tutorial id: 1}, "Rewards": [reward ids already granted]}.

Rules: a tutorial reward is granted once: a reward id already recorded grants nothing again, and a reward
id that tuning does not name (or whose item cannot be granted) grants nothing and is not recorded.
"CommandRollBackWelcomeTutorial"() gives the starting map back the state a new team starts it with
(its starting stations, no customers saved, first load), so the welcome tutorial plays again from its
start; it acts only while the first tutorial is named and not complete. Balances, other maps and the
rewards already granted stay.
"""
import qsdk

TUTORIALS = "tutorials"
TUTORIAL = "Tutorial"
COMPLETED = "Completed"
REWARDS = "Rewards"


def _tuning():
    return qsdk.checked(qsdk.tuning(TUTORIALS) or {}, dict, {}, 'tuning "tutorials"')


def _record(team):
    record = team.setdefault(TUTORIAL, {})
    record.setdefault(COMPLETED, {})
    record.setdefault(REWARDS, [])
    return record


def _is_complete(team, tutorial_id):
    value = _record(team)[COMPLETED].get(tutorial_id)
    return isinstance(value, (int, float)) and not isinstance(value, bool) and value == 1


def _first_tutorial():
    first = _tuning().get("FirstTutorial")
    return first if isinstance(first, str) and first.strip() else None


@qsdk.command
def CommandGrantTutorialReward(reward_id):
    team = qsdk.team()
    record = _record(team)
    if reward_id in record[REWARDS]:
        return {"success": False, "Reason": "AlreadyGranted"}
    rewards = qsdk.checked(_tuning().get(REWARDS) or {}, dict, {}, 'tuning "tutorials" Rewards')
    item_id = rewards.get(reward_id) if isinstance(reward_id, str) else None
    if not isinstance(item_id, str):
        qsdk.log_warning('tutorial reward %r is not named in tuning "tutorials" Rewards; nothing is granted'
                         % (reward_id,))
        return {"success": False, "Reason": "UnknownReward"}
    from features import store
    why = store._check_item(item_id)
    if why:
        qsdk.log_warning("tutorial reward %s cannot be granted: %s" % (reward_id, why))
        return {"success": False, "Reason": "UnknownItem"}
    grants = store._grant_item(team, item_id)
    record[REWARDS].append(reward_id)
    return {"success": True, "Grants": grants, "CurrencyData": store._currency_data(team)}


@qsdk.command
def CommandRollBackWelcomeTutorial():
    from features import managers, maps
    team = qsdk.team()
    first = _first_tutorial()
    start = maps.starting_map()
    if first is None or _is_complete(team, first) or maps.current_data_key(team) != start:
        return {"RolledBack": False}
    team[start] = maps._new_map_data(start)
    maps.ensure_map(team, start)
    managers._new_team(team, {})
    return {"RolledBack": True}
