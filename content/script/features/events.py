"""Live events: the schedule, the script's events manager and the events view.

The schedule is backend data that only these rules read: tuning "live_events" "Events", an object keyed
by event key. An entry holds
  "coming_soon", "start", "end"   its three moments: server seconds, or {"after_created": seconds}
                                  counted from the team's "Created" (so a new game always has events)
  "type"                          "MidWeek" for a mid-week event
  "threshold_type"                what its milestones count ("TotalEarnings" and the others)
  "leaderboard_id"                non-empty for a leaderboard event
  "tuning"                        the tuning key of the event's map
  "milestones"                    [{"threshold": amount, "reward_items": [catalog item ids]}, ...]
and the display keys the event screens read ("title", "quote", ...), handed on unchanged.
"CuratedFirstEvent" names the event curated for a new player.

Team document:
  "Events": {"Registered": {event key: the event's entry with its moments resolved, once joined},
             "Completed": [event keys]}

The completed events as the events list shows them ("GetCompletedEventsForDisplay"): an object keyed by
the completed keys, in completion order, each {"title", "threshold_type", "earnings": the event's final
progress, and for a leaderboard event "leaderboard_rank": the player's 0-based place on its board as it
stood at the event's end}. A completed key whose event is neither registered nor scheduled is left out.

Entering an event ("CommandSetCurrentEvent"): the event is registered (its entry with the moments
resolved goes under "Events"."Registered") and so joined; the map entry "ActiveMapData" becomes
{"Data": event key, "Tuning": the event map's tuning key, "Scene": that map's "Scene", "IsEvent": true,
"InChallenge": false, "EndTime": the event's end}; the map's data is kept under the event key. The
first join calls the game back with HandleJoinEvent(key, the registered entry). An event that is
unknown, ended (and not joined), or whose map is not in tuning "maps" is refused.
An ended event is shown as expired ("CanDisplayEventExpired") while joined and not completed.

Rules: an event is coming while the server time is before its start, active while it is before its end
(events not started yet included), and the player participates in it once joined and until it is
completed. The view "MyEventsStateView" holds "schedules" (every scheduled entry with its moments
resolved as "coming_soon_start", "start_time" and "end_time") and "curated_first_event"; the events
document counts as empty while that view holds no schedule and the player has registered for none. HOLD_SCHEDULE (a test snippet may set it)
keeps the view empty at the next "RetrieveViews".
"""
import qsdk

ROOT = "live_events"
VIEW = "MyEventsStateView"
MOMENTS = (("coming_soon", "coming_soon_start"), ("start", "start_time"), ("end", "end_time"))
HOLD_SCHEDULE = False


def _tuning():
    root = qsdk.tuning(ROOT) or {}
    return root if isinstance(root, dict) else {}


def _entries():
    events = _tuning().get("Events") or {}
    if not isinstance(events, dict):
        qsdk.warn_once('tuning "%s" Events is not an object; no event is scheduled' % ROOT)
        return {}
    return {key: entry for key, entry in events.items() if isinstance(entry, dict)}


def _moment(value, created, what):
    """A moment of the schedule in server seconds: a number, or {"after_created": seconds}."""
    if isinstance(value, dict):
        offset = qsdk.checked(value.get("after_created"), int, 0, what + " after_created")
        return int(created) + offset
    return qsdk.checked(value, int, 0, what)


def _created(team):
    return int((team or {}).get("Created", qsdk.now()))


def resolve(key, entry, team=None):
    """The entry with its moments in server seconds."""
    team = qsdk.team() if team is None else team
    created = _created(team)
    resolved = dict(entry)
    for source, target in MOMENTS:
        resolved[target] = _moment(entry.get(source, 0), created, 'tuning "%s" Events %s %s' % (ROOT, key, source))
    milestones = entry.get("milestones")
    if not isinstance(milestones, list):
        qsdk.warn_once('tuning "%s" Events %s milestones is not a list; the event has none' % (ROOT, key))
        resolved["milestones"] = []
    return resolved


def schedule(team=None):
    """{event key: resolved entry} of every scheduled event, in tuning order."""
    team = qsdk.team() if team is None else team
    return {key: resolve(key, entry, team) for key, entry in _entries().items()}


def events_doc(team=None):
    team = qsdk.team() if team is None else team
    return (team or {}).get("Events") or {}


def registered(team=None):
    return events_doc(team).get("Registered") or {}


def completed(team=None):
    return list(events_doc(team).get("Completed") or [])


def event_node(key, team=None):
    """The registered entry once joined, else the scheduled one; None for an unknown key."""
    joined = registered(team)
    if key in joined:
        return joined[key]
    return schedule(team).get(key)


class EventsManager(qsdk.ScriptObject):
    def get_coming_events_now_and_future(self):
        now = qsdk.now()
        return [key for key, entry in schedule().items() if now < entry["start_time"]]

    def get_active_events_now_and_future(self):
        now = qsdk.now()
        return [key for key, entry in schedule().items() if now < entry["end_time"]]

    def get_participating_events_now_and_future(self):
        done = completed()
        return [key for key in registered() if key not in done]

    def _moment_of(self, key, name):
        node = event_node(key)
        if node is None:
            qsdk.log_warning("events manager: no event %r" % (key,))
            return 0
        return int(node.get(name, 0))

    def get_coming_soon_start_time(self, key):
        return self._moment_of(key, "coming_soon_start")

    def get_start_time(self, key):
        return self._moment_of(key, "start_time")

    def get_end_time(self, key):
        return self._moment_of(key, "end_time")

    def get_time_until_next_milestone(self, key):
        """Whole seconds (rounded up) until the event's next milestone not yet reached is reached at the
        rate the event map earns or serves now. 0, nothing due, when there is nothing to forecast: an
        unknown or not joined event, every milestone reached, an event map that is not the one being
        played (it earns nothing then), a progress that does not grow with time (upgrades, stations,
        managers), a rate of 0, or a milestone that would come only after the event's end."""
        team = qsdk.team()
        if event_node(key, team) is None:
            qsdk.log_warning("events manager: no event %r" % (key,))
            return 0
        return time_until_next_milestone(key, team)

    def get_num_milestones(self, key):
        node = event_node(key)
        milestones = (node or {}).get("milestones")
        return len(milestones) if isinstance(milestones, list) else 0


_manager = EventsManager()


@qsdk.function
def get_events_manager():
    return _manager


@qsdk.view_provider(VIEW)
def _events_view():
    if HOLD_SCHEDULE:
        return {"schedules": {}, "curated_first_event": ""}
    curated = qsdk.checked(_tuning().get("CuratedFirstEvent", ""), str, "", 'tuning "%s" CuratedFirstEvent' % ROOT)
    return {"schedules": schedule(), "curated_first_event": curated}


@qsdk.function
def IsEventDocEmpty():
    view = qsdk.view(VIEW) or {}
    return not view.get("schedules") and not registered()


@qsdk.function
def GetEventSaveData(key):
    return event_node(key)


@qsdk.command
def CommandSetCurrentEvent(key):
    from features import maps
    team = qsdk.team()
    joined = registered(team)
    entry = joined.get(key) if isinstance(key, str) else None
    first_join = entry is None
    if first_join:
        entry = schedule(team).get(key) if isinstance(key, str) else None
        if entry is None:
            raise ValueError("no event %r" % (key,))
        if qsdk.now() >= entry["end_time"]:
            raise ValueError("the event %s has ended" % key)
    tuning_key = entry.get("tuning")
    map_entry = maps.map_tuning(tuning_key) if isinstance(tuning_key, str) else {}
    if not map_entry:
        raise ValueError("the event %s names no map of tuning \"maps\": %r" % (key, tuning_key))
    previous = maps.current_data_key(team)
    if previous and previous != key and previous in team:
        team[previous]["FirstLoad"] = False
    if first_join:
        team.setdefault("Events", {}).setdefault("Registered", {})[key] = entry
        team["Events"].setdefault("Completed", [])
    maps.ensure_map(team, key, tuning_key)
    scene = map_entry.get("Scene") if isinstance(map_entry.get("Scene"), str) else tuning_key
    team[maps.ACTIVE] = {"Data": key, "Tuning": tuning_key, "Scene": scene, "IsEvent": True,
                         "InChallenge": False, "EndTime": int(entry["end_time"])}
    if first_join:
        qsdk.host.call("HandleJoinEvent", key, dict(entry))
    return None


@qsdk.function
def CanDisplayEventExpired(event_key):
    team = qsdk.team()
    entry = registered(team).get(event_key)
    if entry is None or event_key in completed(team):
        return False
    return qsdk.now() >= int(entry.get("end_time", 0))


# ---- progress and milestones --------------------------------------------------------------------------
# An event's progress is read from its map's data (kept under the event key from the join on), by its
# "threshold_type":
#   "TotalEarnings" (also any unlisted type)  "Regular" the event map's stations earned since the join
#   "CustomersServed", "SpecialCustomersServed"  the map's served counters
#   "UpgradesPurchased"  upgrade levels bought over every owned instance (above each upgrade's minimum)
#   "StationsOwned"      owned station instances;  "ManagersOwned"  managers owned on the map
# So it grows inside the commands that change those figures. An event not joined has progress 0.
# A milestone is reached once the progress is at or above its threshold; team "Events"."Claimed".<key>
# lists the indices claimed.

def _upgrades_bought(tuning_key, stations):
    from features import maps
    bought = 0
    for sid, entry in maps.station_entries(tuning_key).items():
        instances = stations.get(sid) or []
        for upgrade_id, upgrade in maps._upgrades(entry).items():
            minimum, _ = maps._level_range(upgrade, maps._upgrade_what(tuning_key, sid, upgrade_id))
            for instance in instances:
                if isinstance(instance, dict) and upgrade_id in instance:
                    bought += max(0, int(instance[upgrade_id]) + 1 - minimum)
    return bought


def progress(key, team=None):
    team = qsdk.team() if team is None else team
    node = registered(team).get(key) if isinstance(key, str) else None
    if node is None:
        return 0
    data = (team or {}).get(key) or {}
    save = data.get("SaveState") or {}
    kind = node.get("threshold_type")
    if kind == "CustomersServed":
        return int(save.get("CustomersServed", 0))
    if kind == "SpecialCustomersServed":
        return int(save.get("SpecialCustomersServed", 0))
    stations = data.get("Stations") or {}
    if kind == "UpgradesPurchased":
        return _upgrades_bought(node.get("tuning"), stations)
    if kind == "StationsOwned":
        return sum(len(instances) for instances in stations.values() if isinstance(instances, list))
    if kind == "ManagersOwned":
        return len((data.get("managers") or {}).get("data") or {})
    return int(float(save.get("TotalEarnings", 0)))


def thresholds(key, team=None):
    """The thresholds of the event's milestones, in milestone order (a bad one counts as 0, logged)."""
    node = event_node(key, team) if isinstance(key, str) else None
    result = []
    for index, milestone in enumerate((node or {}).get("milestones") or []):
        value = milestone.get("threshold") if isinstance(milestone, dict) else None
        result.append(qsdk.checked(value, int, 0, "event %s milestones[%d] threshold" % (key, index), 0, None))
    return result


def _index(key, index):
    count = len(thresholds(key))
    number = int(index) if isinstance(index, (int, float)) and not isinstance(index, bool) else -1
    return number if 0 <= number < count else None


def claimed(key, team=None):
    return list((events_doc(team).get("Claimed") or {}).get(key) or [])


# The per-second figure of the production-rate record that each growing progress follows.
_RATE_OF_PROGRESS = {"CustomersServed": "capacity_per_sec", "SpecialCustomersServed": "special_capacity_per_sec"}
_STILL_PROGRESS = ("UpgradesPurchased", "StationsOwned", "ManagersOwned")


def time_until_next_milestone(key, team=None):
    """See EventsManager.get_time_until_next_milestone."""
    import math
    from features import maps
    team = qsdk.team() if team is None else team
    node = registered(team).get(key) if isinstance(key, str) else None
    if node is None:
        return 0
    value = progress(key, team)
    ahead = [threshold for threshold in thresholds(key, team) if threshold > value]
    kind = node.get("threshold_type")
    if not ahead or kind in _STILL_PROGRESS or maps.current_data_key(team) != key:
        return 0
    rate = float(maps.production_rate(team).get(_RATE_OF_PROGRESS.get(kind, "map"), 0.0) or 0.0)
    if not rate > 0.0:
        return 0
    seconds = int(math.ceil((ahead[0] - value) / rate))
    left = int(node.get("end_time", 0)) - int(qsdk.now())
    return seconds if 0 < seconds <= left else 0


@qsdk.function
def GetEventTotalEarnings(key):
    return progress(key)


@qsdk.function
def GetNumMilestonesReached(key):
    value = progress(key)
    return sum(1 for threshold in thresholds(key) if threshold <= value)


@qsdk.function
def IsMilestoneReached(key, index):
    index = _index(key, index)
    return index is not None and thresholds(key)[index] <= progress(key)


@qsdk.function
def GetEventNextMilestoneAmount(key):
    """The first threshold not reached; the final one once every milestone is reached (0 without any)."""
    value = progress(key)
    amounts = thresholds(key)
    for threshold in amounts:
        if threshold > value:
            return threshold
    return amounts[-1] if amounts else 0


@qsdk.function
def GetEventLastMilestoneAmount(key):
    """The threshold of the last milestone reached (0 before the first)."""
    value = progress(key)
    reached = [threshold for threshold in thresholds(key) if threshold <= value]
    return reached[-1] if reached else 0


@qsdk.function
def GetEventFinalMilestoneAmount(key):
    amounts = thresholds(key)
    return amounts[-1] if amounts else 0


@qsdk.function
def GetEventMilestoneRewards(key, index):
    index = _index(key, index)
    if index is None:
        return []
    milestone = event_node(key)["milestones"][index]
    rewards = milestone.get("reward_items") if isinstance(milestone, dict) else None
    return [r for r in rewards if isinstance(r, str)] if isinstance(rewards, list) else []


@qsdk.function
def IsMilestoneClaimed(key, index):
    index = _index(key, index)
    return index is not None and index in claimed(key)


@qsdk.command
def CommandClaimEventMilestone(key, index):
    """Grants element 0 of the milestone's rewards by the catalog's grant rules and records the claim.
    Refused (raising) for an event not joined, a milestone out of range, not reached or already claimed,
    and a reward the rules cannot grant."""
    from features import store
    team = qsdk.team()
    if not isinstance(key, str) or key not in registered(team):
        raise ValueError("the event %r is not joined" % (key,))
    number = _index(key, index)
    if number is None:
        raise ValueError("the event %s has no milestone %r" % (key, index))
    if thresholds(key, team)[number] > progress(key, team):
        raise ValueError("milestone %d of the event %s is not reached" % (number, key))
    if number in claimed(key, team):
        raise ValueError("milestone %d of the event %s is already claimed" % (number, key))
    rewards = GetEventMilestoneRewards(key, number)
    if not rewards:
        raise ValueError("milestone %d of the event %s gives no reward" % (number, key))
    why = store.check_item(rewards[0])
    if why:
        raise ValueError("milestone %d of the event %s: %s" % (number, key, why))
    grants = store.grant_item(team, rewards[0])
    team.setdefault("Events", {}).setdefault("Claimed", {}).setdefault(key, []).append(number)
    from features import collectibles, economy
    return {"ItemID": rewards[0], "Grants": grants,
            "CollectibleData": collectibles.collectible_data(grants),
            "Currencies": dict(team.get(economy.CURRENCIES) or {})}


# ---- the start presentation ---------------------------------------------------------------------------
# Team "Events"."StartShown" lists the events whose start presentation was shown.

@qsdk.function
def CanDisplayEventStarted(key):
    team = qsdk.team()
    entry = schedule(team).get(key) if isinstance(key, str) else None
    if entry is None or key in registered(team):
        return False
    now = qsdk.now()
    shown = events_doc(team).get("StartShown") or []
    return entry["start_time"] <= now < entry["end_time"] and key not in shown


@qsdk.command
def CommandDisplayEventStarted(key):
    team = qsdk.team()
    if not isinstance(key, str) or key not in schedule(team):
        raise ValueError("no event %r" % (key,))
    shown = team.setdefault("Events", {}).setdefault("StartShown", [])
    if key not in shown:
        shown.append(key)
    return None


# ---- the events list ----------------------------------------------------------------------------------

@qsdk.function
def GetCompletedEventsForDisplay():
    from features import leaderboard
    team = qsdk.team()
    result = {}
    for key in completed(team):
        node = event_node(key, team) if isinstance(key, str) else None
        if not isinstance(node, dict) or key in result:
            continue
        entry = {"title": node.get("title", ""), "threshold_type": node.get("threshold_type", ""),
                 "earnings": progress(key, team)}
        board_id = node.get("leaderboard_id")
        if isinstance(board_id, str) and board_id:
            end = node.get("end_time")
            at = int(end) if isinstance(end, (int, float)) and not isinstance(end, bool) else None
            rows = leaderboard.board(board_id, team, min(at, qsdk.now()) if at is not None else None)
            for row in rows:
                if row["id"] == qsdk.team_id():
                    entry["leaderboard_rank"] = row["rank"]
                    break
        result[key] = entry
    return result


# ---- milestone art ------------------------------------------------------------------------------------
# The milestones screen's rows show each milestone's backing art from the schedule: a milestone's
# "backing" and the event's "dummy_backing" (the filler row under the first milestone), each
#   {"main": sprite key, "overlays": [{sprite key: [x, y, z]}, ...]}
# A missing or malformed part answers the "default" backing without overlays; a malformed overlay is
# left out. Both are logged once.

DEFAULT_BACKING = "default"


def _backing(value, what):
    if value is None:
        return {"main": DEFAULT_BACKING, "overlays": []}
    if not isinstance(value, dict):
        qsdk.warn_once("%s is not an object; the default backing is shown" % what)
        return {"main": DEFAULT_BACKING, "overlays": []}
    main = value.get("main")
    if not isinstance(main, str) or not main:
        qsdk.warn_once("%s main is not a sprite key; the default backing is shown" % what)
        main = DEFAULT_BACKING
    overlays = []
    raw = value.get("overlays", [])
    if not isinstance(raw, list):
        qsdk.warn_once("%s overlays is not a list; none are shown" % what)
        raw = []
    for number, overlay in enumerate(raw):
        ok = isinstance(overlay, dict) and len(overlay) == 1
        if ok:
            (sprite, position), = overlay.items()
            ok = (isinstance(sprite, str) and isinstance(position, list) and len(position) == 3 and
                  all(isinstance(v, (int, float)) and not isinstance(v, bool) for v in position))
        if not ok:
            qsdk.warn_once("%s overlays[%d] is not {sprite key: [x, y, z]}; it is left out" % (what, number))
            continue
        overlays.append({sprite: [float(v) for v in position]})
    return {"main": main, "overlays": overlays}


@qsdk.function
def GetEventMilestoneBackingData(key, index):
    number = _index(key, index) if isinstance(key, str) else None
    if number is None:
        return _backing(None, "event %r milestone %r backing" % (key, index))
    milestone = event_node(key)["milestones"][number]
    value = milestone.get("backing") if isinstance(milestone, dict) else None
    return _backing(value, 'tuning "%s" Events %s milestones[%d] backing' % (ROOT, key, number))


@qsdk.function
def GetEventDummyMilestoneBackingData(key):
    node = event_node(key) if isinstance(key, str) else None
    return _backing((node or {}).get("dummy_backing"), 'tuning "%s" Events %s dummy_backing' % (ROOT, key))


# ---- the event's end ----------------------------------------------------------------------------------
# "CommandCompleteEvent"(key) closes an ended event the player joined: it grants element 0 of the rewards
# of every reached milestone not claimed yet (in milestone order) and, for a leaderboard event, every
# reward of the tiers holding the player's final place (the board as it stood at the event's end),
# through the catalog's grant rules; it records the milestones as claimed and the event as completed.
# Refused (raising, nothing granted) for an event not joined, not ended or already completed, and for a
# reward the rules cannot grant. Answer: {"unclaimed_milestone_rewards": [ids], "leaderboard_rewards":
# [ids], "title", "threshold_type", "total_earnings": the final progress, "leaderboard_rank": the 0-based
# final place (-1 without a board), "leaderboard_id"}.

def final_rank(key, team=None):
    """The player's 0-based place on the event's board as it stood at the event's end; -1 without one."""
    from features import leaderboard
    team = qsdk.team() if team is None else team
    node = event_node(key, team) or {}
    board_id = node.get("leaderboard_id")
    if not isinstance(board_id, str) or not board_id:
        return -1
    end = node.get("end_time")
    at = int(end) if isinstance(end, (int, float)) and not isinstance(end, bool) else None
    for row in leaderboard.board(board_id, team, min(at, qsdk.now()) if at is not None else None):
        if row["id"] == qsdk.team_id():
            return int(row["rank"])
    return -1


def _tier_rewards(key, place):
    """The reward ids of every tier [first, last, [ids]] (1-based places) that holds place."""
    from features import leaderboard
    rewards = []
    for tier in leaderboard.GetEventLeaderboardRewards(key):
        low, high, ids = tier
        if not all(isinstance(v, int) and not isinstance(v, bool) for v in (low, high)) or not isinstance(ids, list):
            qsdk.warn_once("event %s leaderboard tier %r is not [first, last, [ids]]; it is skipped" % (key, tier))
            continue
        if low <= place <= high:
            rewards.extend(r for r in ids if isinstance(r, str))
    return rewards


@qsdk.command
def CommandCompleteEvent(key):
    from features import store
    team = qsdk.team()
    if not isinstance(key, str) or key not in registered(team):
        raise ValueError("the event %r is not joined" % (key,))
    node = registered(team)[key]
    if qsdk.now() < int(node.get("end_time", 0)):
        raise ValueError("the event %s has not ended" % key)
    if key in completed(team):
        raise ValueError("the event %s is already completed" % key)
    value = progress(key, team)
    done = claimed(key, team)
    unclaimed, indices = [], []
    for number, threshold in enumerate(thresholds(key, team)):
        if threshold > value or number in done:
            continue
        rewards = GetEventMilestoneRewards(key, number)
        if rewards:
            unclaimed.append(rewards[0])
            indices.append(number)
    rank = final_rank(key, team)
    board_rewards = _tier_rewards(key, rank + 1) if rank >= 0 else []
    for item in unclaimed + board_rewards:
        why = store.check_item(item)
        if why:
            raise ValueError("the end of the event %s: %s" % (key, why))
    for item in unclaimed + board_rewards:
        store.grant_item(team, item)
    events = team.setdefault("Events", {})
    events.setdefault("Claimed", {}).setdefault(key, []).extend(indices)
    events.setdefault("Completed", []).append(key)
    board_id = node.get("leaderboard_id")
    return {"unclaimed_milestone_rewards": unclaimed, "leaderboard_rewards": board_rewards,
            "title": node.get("title", ""), "threshold_type": node.get("threshold_type", ""),
            "total_earnings": value, "leaderboard_rank": rank,
            "leaderboard_id": board_id if isinstance(board_id, str) else ""}
