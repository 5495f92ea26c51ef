"""The teleporter's saved state: how many customers in the park had come through the map's teleporters
when the game went to the background.

Team document: <map data key>."SaveState"."Teleporter" (integer, customers). The world repopulation of
the next load reads it back from the team document and spreads a share of it over the map's teleporters.
"""
import qsdk

SAVE_STATE = "SaveState"
TELEPORTER = "Teleporter"


@qsdk.command
def CommandSaveTeleporterState(count):
    from features import maps
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    data_key = maps.current_data_key(team)
    if not data_key or not isinstance(team.get(data_key), dict):
        raise ValueError("no active map to save the teleporter of")
    customers = qsdk.checked(count, int, 0, "CommandSaveTeleporterState count")
    if customers < 0:
        qsdk.log_warning("CommandSaveTeleporterState: %d customers is negative; saved as 0" % customers)
        customers = 0
    team[data_key].setdefault(SAVE_STATE, {})[TELEPORTER] = customers
    return {TELEPORTER: customers}
