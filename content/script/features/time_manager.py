"""The named timers of the active team.

Team document layout: "Timers": {timer name: [start, end]}, server times in whole seconds since 1970 UTC.
Other features start timers inside their own commands with ``time_manager.start(team, name, seconds)``
(imported inside the function: ``from features import time_manager``).
"""
import qsdk

TIMERS = "Timers"


@qsdk.new_team
def _new_team(team, docs):
    team.setdefault(TIMERS, {})


def start(team, name, seconds):
    now = qsdk.now()
    team.setdefault(TIMERS, {})[name] = [now, now + int(seconds)]
    return team[TIMERS][name]


def _timer(name):
    timer = ((qsdk.team() or {}).get(TIMERS) or {}).get(name)
    if isinstance(timer, (list, tuple)) and len(timer) >= 2:
        return int(timer[0]), int(timer[1])
    return None


class TimeManager(qsdk.ScriptObject):
    def has_timer(self, name):
        return _timer(name) is not None

    def timer_elapsed(self, name, default_elapsed):
        """A timer is elapsed once its end is before now; an unknown timer answers the given default."""
        timer = _timer(name)
        if timer is None:
            return bool(default_elapsed)
        return timer[1] < qsdk.now()

    def time_remaining(self, name):
        timer = _timer(name)
        return max(0, timer[1] - qsdk.now()) if timer else 0

    def time_total(self, name):
        timer = _timer(name)
        return max(0, timer[1] - timer[0]) if timer else 0

    def get_timer(self, name):
        """[start, end], or no node for an unknown timer."""
        timer = _timer(name)
        return list(timer) if timer else None


_time_manager = TimeManager()


@qsdk.function
def get_time_manager():
    return _time_manager
