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
