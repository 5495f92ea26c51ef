"""The daily reward calendar: one catalog item a period, in the order of tuning "daily_rewards".

Tuning "daily_rewards": "TimerName" (the time manager's timer that gates the next claim) and, for each
reward list, an array of catalog item ids in calendar order (day 1 first). The lists are played in
the order the file gives them; after the last one the calendar starts again at the first.

Team document layout:
  "DailyRewards": {"list": the current list's name, "index": 0-based index of the next reward in it}
  "Timers".<TimerName>: [start, end] of the wait after the last claim (features/time_manager.py)

Rules (the stand-in backend's):
- A reward can be claimed while the named timer is absent or has elapsed (its end is before now).
- A claim grants the entry at the index through the store's grant rules (features/store.py), moves the
  index on (to the next list at the end of one, and to the start after the last), and starts the named
  timer again for PERIOD seconds.
- A list that is missing (the team names a list the tuning no longer has: the first list is then
  current), an empty list, or an index beyond the list leaves nothing claimable, with a warning.
"""
import qsdk

TUNING = "daily_rewards"
TIMER_NAME = "TimerName"
DAILY_REWARDS = "DailyRewards"
# The wait between two claims, in seconds.
PERIOD = 86400


def _tuning():
    return qsdk.checked(qsdk.tuning(TUNING) or {}, dict, {}, 'tuning "daily_rewards"')


def timer_name():
    return qsdk.checked(_tuning().get(TIMER_NAME, ""), str, "", 'tuning "daily_rewards" TimerName')


def list_names():
    """The reward lists' names, in tuning order."""
    return [name for name, value in _tuning().items() if name != TIMER_NAME and isinstance(value, list)]


def _state(team):
    state = (team or {}).get(DAILY_REWARDS)
    return state if isinstance(state, dict) else {}


def current_list(team):
    names = list_names()
    name = _state(team).get("list")
    if isinstance(name, str) and name in names:
        return name
    return names[0] if names else ""


def current_index(team):
    index = _state(team).get("index", 0)
    return index if isinstance(index, int) and not isinstance(index, bool) and index >= 0 else 0


def current_entry(team):
    """The catalog item id at the index of the current list, or None (logged once) when there is none."""
    name = current_list(team)
    rewards = _tuning().get(name) if name else None
    index = current_index(team)
    if not isinstance(rewards, list) or not rewards:
        qsdk.warn_once('tuning "daily_rewards" has no reward list %r; no daily reward can be claimed' % name)
        return None
    if index >= len(rewards) or not isinstance(rewards[index], str):
        qsdk.warn_once('tuning "daily_rewards" %s has no item at index %d; no daily reward can be claimed'
                       % (name, index))
        return None
    return rewards[index]


def _timer_elapsed():
    from features import time_manager
    name = timer_name()
    return not name or time_manager.get_time_manager().timer_elapsed(name, True)


def can_claim(team):
    return _timer_elapsed() and current_entry(team) is not None


class DailyRewardManager(qsdk.ScriptObject):
    def get_current_reward_list(self):
        return current_list(qsdk.team())

    def get_current_index(self):
        return current_index(qsdk.team())


_manager = DailyRewardManager()


@qsdk.function
def get_daily_reward_manager():
    return _manager


@qsdk.function
def get_daily_reward():
    """The reward to present: [the catalog item id at the index], or [] when there is none."""
    entry = current_entry(qsdk.team())
    return [entry] if entry is not None else []


@qsdk.function
def get_current_daily_reward_info():
    team = qsdk.team()
    return {"can_claim": can_claim(team), "current_index": current_index(team),
            "current_list": current_list(team)}


def _advance(team):
    names = list_names()
    name = current_list(team)
    index = current_index(team) + 1
    if index >= len(_tuning().get(name) or []):
        position = names.index(name) if name in names else -1
        name = names[(position + 1) % len(names)]
        index = 0
    team[DAILY_REWARDS] = {"list": name, "index": index}


@qsdk.command
def CommandClaimDailyReward():
    team = qsdk.team()
    if not _timer_elapsed():
        raise ValueError("the daily reward is not ready: timer %s runs" % timer_name())
    entry = current_entry(team)
    if entry is None:
        raise ValueError("there is no daily reward to claim")
    from features import store, time_manager
    why = store.check_item(entry)
    if why:
        raise ValueError("the daily reward %s cannot be granted: %s" % (entry, why))
    claimed = {"list": current_list(team), "index": current_index(team), "ItemID": entry}
    grants = store.grant_item(team, entry)
    _advance(team)
    if timer_name():
        time_manager.start(team, timer_name(), PERIOD)
    from features import economy
    claimed["Grants"] = grants
    claimed["CurrencyData"] = {"Currencies": dict(team.get(economy.CURRENCIES) or {})}
    return claimed
