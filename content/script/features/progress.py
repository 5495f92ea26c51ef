"""Map goals' team data (the rules of quests and acts are in quests.py and acts.py) and tutorial marks, as far as the client's conditions read them.

Team document layout:
  "Quests": {map data key: {"completed": {quest id: claim time}}}
  "Acts":   {map data key: {"completed": {act id: claim time}}}
  "Tutorial": {"Completed": {tutorial id: 1}, "Rewards": [reward ids]}

The daily rewards are in daily_rewards.py, the franchises in franchise.py.
"""
import qsdk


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


# ---- tutorials and cached views -------------------------------------------------------------------

@qsdk.command
def CommandSetTutorialComplete(tutorial_id):
    qsdk.team().setdefault("Tutorial", {}).setdefault("Completed", {})[tutorial_id] = 1
    return None


@qsdk.function
def GetCachedDoc(name):
    return qsdk.view(name) or {}
