"""Map goals' team data (the rules of quests and acts are in quests.py and acts.py), daily rewards, franchises and tutorial marks, as far as the client's conditions read them.

Team document layout:
  "Quests": {map data key: {"completed": {quest id: claim time}}}
  "Acts":   {map data key: {"completed": {act id: claim time}}}
  "DailyRewards": {"index": 0-based day of the current reward, "last_claim": server time or 0}
  "Franchise": {map id: {"next_reward": server time at which the next reward is ready}}
  "Tutorial": {"Completed": {tutorial id: 1}, "Rewards": [reward ids]}

Rules: a daily reward can be claimed once every DAY seconds; claiming moves to the next day of a
seven-day cycle. A franchised map's reward is ready when its
cooldown has run out; claiming it starts the next cooldown.
"""
import qsdk

DAY = 86400
DAYS_IN_CYCLE = 7
FRANCHISE_COOLDOWN = 8 * 3600
FRANCHISE_PER_CLAIM = 5
FRANCHISE_ASSISTANT = "Franchise_Assistant"


def _current_map():
    from features import maps
    return maps.current_data_key()


def _goals(kind):
    team = qsdk.team() or {}
    return ((team.get(kind) or {}).get(_current_map()) or {})


def _claim(kind, goal_id):
    team = qsdk.team()
    per_map = team.setdefault(kind, {}).setdefault(_current_map(), {})
    per_map.setdefault("completed", {})[goal_id] = qsdk.now()


@qsdk.new_team
def _new_team(team, _docs):
    team.setdefault("Quests", {})
    team.setdefault("Acts", {})
    team.setdefault("DailyRewards", {"index": 0, "last_claim": 0})
    team.setdefault("Franchise", {})
    tutorial = team.setdefault("Tutorial", {})
    tutorial.setdefault("Completed", {})
    tutorial.setdefault("Rewards", [])


# ---- quests and acts ------------------------------------------------------------------------------

@qsdk.function
def GetQuestsTeamData():
    return _goals("Quests")


@qsdk.function
def GetActsTeamData():
    return _goals("Acts")


# ---- daily rewards --------------------------------------------------------------------------------

def _days():
    return DAYS_IN_CYCLE


def _daily(team):
    return (team or {}).get("DailyRewards") or {"index": 0, "last_claim": 0}


@qsdk.function
def get_current_daily_reward_info():
    daily = _daily(qsdk.team())
    last = int(daily.get("last_claim", 0))
    return {"can_claim": last == 0 or qsdk.now() >= last + DAY, "current_index": int(daily.get("index", 0))}


@qsdk.command
def CommandClaimDailyReward():
    team = qsdk.team()
    if not get_current_daily_reward_info()["can_claim"]:
        raise ValueError("the daily reward is not ready")
    daily = team.setdefault("DailyRewards", {"index": 0, "last_claim": 0})
    daily["index"] = (int(daily.get("index", 0)) + 1) % _days()
    daily["last_claim"] = qsdk.now()
    return None


# ---- franchises -----------------------------------------------------------------------------------

class FranchiseManager(qsdk.ScriptObject):
    def get_map_franchised(self, map_id):
        return map_id in ((qsdk.team() or {}).get("Franchise") or {})

    def get_cooldown_remaining(self, map_id):
        entry = ((qsdk.team() or {}).get("Franchise") or {}).get(map_id)
        if entry is None:
            return 0
        return int(entry.get("next_reward", 0)) - qsdk.now()

    def get_total_cooldown(self, map_id):
        return FRANCHISE_COOLDOWN

    def get_reward(self, map_id):
        return franchise_reward(qsdk.team(), map_id)

    def is_franchise_assistant_owned(self):
        inventory = (qsdk.team() or {}).get("Inventory") or {}
        return int(inventory.get(FRANCHISE_ASSISTANT, 0) or 0) > 0

    def get_franchise_assistant_max_collect_time(self):
        entry = ((qsdk.tuning("assistants") or {}).get("assistants") or {}).get(FRANCHISE_ASSISTANT) or {}
        return qsdk.checked(entry.get("max_time_for_collect", 0), int, 0,
                            'tuning "assistants" %s max_time_for_collect' % FRANCHISE_ASSISTANT, 0)

    def get_franchise_assistant_time_remaining(self, map_id):
        return max(0, self.get_cooldown_remaining(map_id))


def franchise_reward(team, map_id):
    """A franchised map's reward: FRANCHISE_PER_CLAIM "Franchise" for each goal claimed on the map, at
    least one claim's worth, and challenges.FRANCHISE_PER_STAR for each star of the map's challenges."""
    from features import challenges, quests
    claims = len(quests.claimed(team, map_id)) + len(((((team or {}).get("Acts") or {}).get(map_id) or {})
                                                      .get("completed") or {}))
    return {"Franchise": FRANCHISE_PER_CLAIM * max(1, claims) +
            challenges.FRANCHISE_PER_STAR * challenges.map_stars(team, map_id)}


_franchise = FranchiseManager()


@qsdk.function
def get_franchise_manager():
    return _franchise


@qsdk.command
def CommandFranchiseMap(map_id):
    from features import maps
    if map_id not in (maps.game().get("maps") or []):
        raise ValueError("unknown map %s" % map_id)
    qsdk.team().setdefault("Franchise", {}).setdefault(map_id, {"next_reward": qsdk.now()})
    return None


@qsdk.command
def CommandClaimFranchiseReward(map_id):
    entry = (qsdk.team().get("Franchise") or {}).get(map_id)
    if entry is None or _franchise.get_cooldown_remaining(map_id) > 0:
        raise ValueError("no franchise reward ready on %s" % map_id)
    from features import economy
    reward = franchise_reward(qsdk.team(), map_id)
    economy.grant(qsdk.team(), reward)
    entry["next_reward"] = qsdk.now() + FRANCHISE_COOLDOWN
    return {"Rewards": reward}


# ---- tutorials and cached views -------------------------------------------------------------------

@qsdk.command
def CommandSetTutorialComplete(tutorial_id):
    qsdk.team().setdefault("Tutorial", {}).setdefault("Completed", {})[tutorial_id] = 1
    return None


@qsdk.function
def GetCachedDoc(name):
    return qsdk.view(name) or {}
