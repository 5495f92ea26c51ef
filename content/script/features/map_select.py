"""What the map selection screen shows of each map: whether it is current and unlocked, its goal
progress, what unlocks it, its challenge run and the stars of its challenges, and (while the bundled
franchise manager answers) whether it is franchised.

Read from tuning "game"."maps" (the map order), tuning "quests"."Maps".<map> (quests.py and acts.py) and
tuning "challenges" (challenges.py), and from the team document (quests.py, acts.py, maps.py,
challenges.py).

Rules:
- The first regular map of the order is always unlocked; so is a map the player has been on (its data
  exists in the team), and the map after one whose claims have reached that map's unlock requirements
  (quests' "NextMapUnlock", or acts' "NextMapUnlockWithActs" on a map that runs acts).
- A map's progress counts its main goals: its main acts when it runs acts, else its main quests. A map
  without goals tuning has the total -1.
- Ids containing "Event_" or ending with "_Custom" are no regular maps: they unlock nothing and are
  never "the previous map".
"""
import _qsdk
import qsdk

EVENT_MARK = "Event_"
CUSTOM_POSTFIX = "_Custom"


def _maps():
    from features import maps
    return maps


def _quests():
    from features import quests
    return quests


def _acts():
    from features import acts
    return acts


def regular(map_id):
    return isinstance(map_id, str) and EVENT_MARK not in map_id and not map_id.endswith(CUSTOM_POSTFIX)


def order():
    return [m for m in (_maps().game().get("maps") or []) if regular(m)]


def previous_map(map_id):
    return _Reading({}).previous_map(map_id)


# The goals' shape of a map by map id, for the tuning generation it was read from: map selection asks
# for every map at each push, and a map's goals change only with the tuning.
_shapes = {}


def _shape(map_id):
    """("Acts" or "Quests", main goal ids, unlock requirements or None) of the map's goals tuning."""
    generation = _qsdk.tuning_generation("quests")
    found = _shapes.get(map_id)
    if found is not None and found[0] == generation:
        return found[1]
    quests = _quests()
    goals = quests.map_goals(map_id)
    acts = _acts().act_entries(map_id)
    act_order = [a for a in quests._ids(goals, "ActsInOrder") if a in acts]
    if goals.get("UseActs") is True and act_order:
        kind, main, key = "Acts", act_order, "NextMapUnlockWithActs"
    else:
        entries = quests.quest_entries(map_id)
        kind, main, key = "Quests", [q for q in quests._ids(goals, "QuestOrder") if q in entries], "NextMapUnlock"
    needs = goals.get(key)
    if not (isinstance(needs, list) and len(needs) == 2 and
            all(isinstance(n, int) and not isinstance(n, bool) and n >= 0 for n in needs)):
        needs = None
    shape = (kind, main if (main or kind == "Acts") else None, needs)
    _shapes[map_id] = (generation, shape)
    return shape


def progress(team, map_id):
    """("Acts" or "Quests", main goals claimed on the map, main goals of the map or -1 without goals)."""
    kind, main, _needs = _shape(map_id)
    if main is None:
        return kind, 0, -1
    done = _acts().claimed(team, map_id) if kind == "Acts" else _quests().claimed(team, map_id)
    return kind, sum(1 for goal in main if goal in done), len(main)


def _requirements(map_id):
    """What the map's claims must reach to unlock the next map: [here, all maps], or None."""
    return _shape(map_id)[2]


def unlocks_next(team, map_id):
    """Whether the map's claims have unlocked the map after it."""
    return _Reading(team or {}).unlocks_next(map_id)


def unlocked(team, map_id):
    return _Reading(team or {}).unlocked(map_id)


def _challenges():
    from features import challenges
    return challenges


class _Reading:
    """What answers about several maps share within one question: the map order, each map's progress
    and the claims of all maps, worked out once (nothing changes the team during a question)."""

    def __init__(self, team):
        self.team = team
        self.listed = _maps().game().get("maps") or []
        self.order = order()
        self._progress = {}
        self._claims = {}
        self._shared = None

    def _answers_shared(self):
        """What each map's data reads of the team and the scripts alike: the current map's tuning key
        (empty on an event map), the challenge runs and whether the franchise manager is the script's."""
        if self._shared is None:
            maps = _maps()
            current = maps.current_tuning_key(self.team)
            if maps.active(self.team).get("IsEvent", False):
                current = None
            self._shared = (current, _challenges()._runs(self.team), _bundled_franchise_manager())
        return self._shared

    def previous_map(self, map_id):
        if map_id not in self.order or self.order.index(map_id) == 0:
            return ""
        return self.order[self.order.index(map_id) - 1]

    def progress(self, map_id):
        found = self._progress.get(map_id)
        if found is None:
            found = self._progress[map_id] = progress(self.team, map_id)
        return found

    def all_map_claims(self, kind):
        found = self._claims.get(kind)
        if found is None:
            found = self._claims[kind] = _quests().all_map_claims(self.team, kind)
        return found

    def unlocks_next(self, map_id):
        needs = _requirements(map_id)
        if needs is None:
            return False
        kind, done, _total = self.progress(map_id)
        return done >= needs[0] and self.all_map_claims("Acts" if kind == "Acts" else "Quests") >= needs[1]

    def franchised(self, map_id):
        """A map of the order whose main goals are all claimed (features/franchise.py)."""
        if not isinstance(map_id, str) or map_id not in self.order:
            return False
        _kind, done, total = self.progress(map_id)
        return total > 0 and done >= total

    def unlocked(self, map_id):
        if map_id not in self.order:
            return False
        if self.order.index(map_id) == 0 or map_id in self.team:
            return True
        return self.unlocks_next(self.previous_map(map_id))

    def map_data(self, map_id, function):
        team = self.team
        if not isinstance(map_id, str) or map_id not in self.listed:
            qsdk.log_warning("%s: %r is no map of tuning \"game\" maps" % (function, map_id))
            return None
        kind, done, total = self.progress(map_id)
        previous = self.previous_map(map_id)
        needs = _requirements(previous) if previous else None
        current, runs, own_franchise = self._answers_shared()
        answer = {"IsCurrent": current is not None and current == map_id,
                  "Unlocked": self.unlocked(map_id),
                  kind: {"Total": total, "Completed": done},
                  "UnlockRequirements": list(needs) if needs else [0, 0],
                  "PreviousMap": previous}
        if own_franchise:
            # The franchise manager's own answer, from the progress worked out above: map selection
            # asks it of every panel at each push.
            answer["Franchised"] = self.franchised(map_id)
        run = runs.get(map_id)
        if isinstance(run, dict):
            answer["active_challenge_data"] = {"IsCurrent": _maps().current_data_key(team) == run.get("data_key"),
                                               "data": [run.get("data_key", ""),
                                                        {"challenge_id": run.get("challenge_id", "")}]}
        return answer


def _bundled_franchise_manager():
    """Whether "get_franchise_manager" answers the franchise module's own manager (a test or a tool
    may give another, whose answers a map's data cannot know)."""
    from qsdk import runtime
    from features import franchise
    method = getattr(franchise._franchise, "get_map_franchised", None)
    return (runtime.FUNCTIONS.get("get_franchise_manager") is franchise.get_franchise_manager and
            (franchise.franchised, getattr(method, "__func__", None)) == franchise._OWN_RULE)


@qsdk.function
def GetMapData(map_id):
    return _Reading(qsdk.team() or {}).map_data(map_id, "GetMapData")


@qsdk.function
def GetMapDataEach(map_ids):
    """GetMapData of each map of a comma-joined list of map ids, in one question: a list with one
    answer per id, in order (None for an id GetMapData answers None)."""
    from qsdk import runtime
    ids = map_ids.split(",") if isinstance(map_ids, str) and map_ids else []
    single = runtime.FUNCTIONS.get("GetMapData")
    if single is not GetMapData:
        # "GetMapData" was replaced (a later module, a tool): each map is answered as it answers.
        return [single(map_id) if single is not None else None for map_id in ids]
    reading = _Reading(qsdk.team() or {})
    return [reading.map_data(map_id, "GetMapDataEach") for map_id in ids]


@qsdk.function
def GetStarsProgressForMap(map_id):
    """The stars of the map's challenges: one a tier, held by the most tiers one of its runs reached."""
    team = qsdk.team() or {}
    rules = _challenges()
    so_far = most = 0
    for challenge_id in rules.active_list(map_id):
        tiers = rules.challenge_tuning(challenge_id).get("conditions")
        count = len(tiers) if isinstance(tiers, list) else 0
        most += count
        so_far += min(count, rules.stars(team, challenge_id))
    return {"stars_so_far": so_far, "max_stars": most}
