"""Event leaderboards.

An event is a leaderboard event when its schedule entry has a non-empty "leaderboard_id";
"leaderboard_rewards" lists its reward tiers [first place, last place, [catalog item ids]] over 1-based
places (none when absent).

The board of a leaderboard ("FetchLeaderboard"(id)) is the local player, whose score is the progress of
the event of that id (features/events.py), among the bots of tuning "live_events" "LeaderboardBots":
  "Count"              bots on every board (0 to MAX_BOTS; DEFAULT_BOTS when absent)
  "ScorePerSecond"     [lowest, highest] score a bot gains per second since the event's start
Each bot's rate is drawn once from a source seeded by the leaderboard id and the team id, so a board
is the same on every fetch, and grows with the server time. Entries are ordered by score, highest first
(the player first on a tie), and ranked from 0. The answer comes one SDK frame later, through the game's
HandleLeaderboardData({"success", "entries"}); "FetchLeaderboard" itself answers nothing.

"CommandClearExpiredLeaderboards"() drops the boards of completed events: their ids go to team
"Events"."ClearedLeaderboards", and a fetch of a dropped board comes back with no entry.

NEXT_FETCH (a test snippet may set it) makes the next fetch fail ("fail": {"success": false}) or come
back with no entry ("empty"); it then returns to None.
"""
import random

import qsdk

MAX_BOTS = 100
DEFAULT_BOTS = 9
NEXT_FETCH = None
BOT_NAMES = ("Ada", "Bram", "Cleo", "Dario", "Esme", "Farid", "Greta", "Hugo", "Iris", "Jonas", "Kira",
             "Lior", "Mona", "Nils", "Olga", "Pavel", "Quinn", "Rosa", "Sami", "Tova")


def _events():
    from features import events
    return events


def _bots_tuning():
    bots = _events()._tuning().get("LeaderboardBots") or {}
    return bots if isinstance(bots, dict) else {}


def _event_of(leaderboard_id, team):
    for key in list(_events().registered(team)) + list(_events().schedule(team)):
        node = _events().event_node(key, team) or {}
        if leaderboard_id and node.get("leaderboard_id") == leaderboard_id:
            return key, node
    return None, None


def _rates():
    what = 'tuning "live_events" LeaderboardBots ScorePerSecond'
    rates = _bots_tuning().get("ScorePerSecond", [0.5, 2.0])
    if not isinstance(rates, list) or len(rates) != 2 or \
            not all(isinstance(r, (int, float)) and not isinstance(r, bool) and r >= 0 for r in rates):
        qsdk.warn_once("%s is %r, not [lowest, highest]; [0.5, 2.0] is used" % (what, rates))
        return 0.5, 2.0
    return float(min(rates)), float(max(rates))


def board(leaderboard_id, team=None, at=None):
    """The entries of the board, ranked from 0, as they stand at the server time at (now when None)."""
    team = qsdk.team() if team is None else team
    at = qsdk.now() if at is None else at
    key, node = _event_of(leaderboard_id, team)
    if key is None:
        return []
    count = qsdk.checked(_bots_tuning().get("Count", DEFAULT_BOTS), int, DEFAULT_BOTS,
                         'tuning "live_events" LeaderboardBots Count', 0, MAX_BOTS)
    low, high = _rates()
    seeded = random.Random("%s|%s" % (leaderboard_id, qsdk.team_id()))
    elapsed = max(0, at - int(node.get("start_time", at)))
    rows = [(_events().progress(key, team), 0, qsdk.team_id(), "YOU")]
    for number in range(count):
        rate = seeded.uniform(low, high)
        name = BOT_NAMES[number % len(BOT_NAMES)] + ("" if number < len(BOT_NAMES) else str(number))
        rows.append((int(rate * elapsed), 1, "bot_%s_%d" % (leaderboard_id, number), name))
    rows.sort(key=lambda row: (-row[0], row[1], row[2]))
    return [{"id": team_id, "rank": rank, "user_data": {"name": name, "score": score}}
            for rank, (score, _, team_id, name) in enumerate(rows)]


def _deliver(result):
    qsdk.host.call("HandleLeaderboardData", result)


@qsdk.function
def FetchLeaderboard(leaderboard_id):
    global NEXT_FETCH
    mode, NEXT_FETCH = NEXT_FETCH, None
    if mode == "fail":
        result = {"success": False, "entries": []}
    elif mode == "empty":
        result = {"success": True, "entries": []}
    elif isinstance(leaderboard_id, str) and leaderboard_id in _cleared(qsdk.team()):
        result = {"success": True, "entries": []}
    else:
        result = {"success": True, "entries": board(leaderboard_id if isinstance(leaderboard_id, str) else "")}
    qsdk.call_later(_deliver, result)
    return None


@qsdk.function
def GetEventLeaderboardId(key):
    node = _events().event_node(key) if isinstance(key, str) else None
    value = (node or {}).get("leaderboard_id", "")
    return value if isinstance(value, str) else ""


@qsdk.function
def GetEventLeaderboardRewards(key):
    node = _events().event_node(key) if isinstance(key, str) else None
    tiers = (node or {}).get("leaderboard_rewards") or []
    if not isinstance(tiers, list):
        qsdk.warn_once("event %s leaderboard_rewards is %r, not a list of tiers" % (key, tiers))
        return []
    return [tier for tier in tiers if isinstance(tier, list) and len(tier) == 3]


def _cleared(team):
    cleared = ((team or {}).get("Events") or {}).get("ClearedLeaderboards") or []
    return cleared if isinstance(cleared, list) else []


@qsdk.command
def CommandClearExpiredLeaderboards():
    team = qsdk.team()
    events = _events()
    cleared = team.setdefault("Events", {}).setdefault("ClearedLeaderboards", [])
    for key in events.completed(team):
        node = events.event_node(key, team) if isinstance(key, str) else None
        board_id = (node or {}).get("leaderboard_id")
        if isinstance(board_id, str) and board_id and board_id not in cleared:
            cleared.append(board_id)
    return None
