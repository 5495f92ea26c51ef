"""The parking lot's saved state: how many places were taken when the game went to the background.

Team document: <map data key>."SaveState"."ParkingLot" (integer, places taken). The world
repopulation of the next load reads it back from the team document.
"""
import qsdk

SAVE_STATE = "SaveState"
PARKING_LOT = "ParkingLot"


@qsdk.command
def CommandSaveParkingLotState(taken):
    from features import maps
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    data_key = maps.current_data_key(team)
    if not data_key or not isinstance(team.get(data_key), dict):
        raise ValueError("no active map to save the parking lot of")
    count = qsdk.checked(taken, int, 0, "CommandSaveParkingLotState taken")
    if count < 0:
        qsdk.log_warning("CommandSaveParkingLotState: %d places taken is negative; saved as 0" % count)
        count = 0
    save_state = team[data_key].setdefault(SAVE_STATE, {})
    save_state[PARKING_LOT] = count
    return {PARKING_LOT: count}
