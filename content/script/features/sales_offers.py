"""Sales offers: timed special prices on catalog products, triggered and shown at named moments of play.

Tuning "sales_offers":
  "Active"   [offer ids in play]
  "Offers".<id>:
    "ProductID"              the bare catalog product the offer sells
    "template"               the offer screen's template ("event_bundle": an event's offer)
    "IgnoreMaxTriggerCount"  the offer is outside the client's session caps
    "TriggerLogic": {
      "Contexts"     [contexts it may trigger in] (absent: every context)
      "RunTime"      seconds it runs after a trigger (DEFAULT_RUN_TIME when absent)
      "MaxDisplays"  displays one trigger allows (1 when absent)
      "Cooldown"     seconds after a run ends before it may trigger again (0 when absent)
      "StartTime", "EndTime"   optional window in which it may trigger: server seconds, or
                     {"after_created": seconds} counted from the team's "Created"}
    "DisplayLogic": {"Contexts": [contexts it may be displayed in] (absent: every context)}
  "Rules": {"MaxTriggeredOffersInSingleSession", "MaxDisplayedOffersInSingleSession"} (read by the client)

Team document: "sales_offers".<id> {"productID", "triggered" (times triggered), "trigger_time", "expires",
"displays", "purchased"} for the running offers; while the player is on an event map, the event's own
offers are kept under the event map's data: team[event key]."sales_offers" (the main offers can still be
displayed and removed there). "SalesOffersHistory".<id>
{"triggered", "expires"} remembers a removed offer's last run (for its count and its cooldown).

Rules: an offer whose template is "event_bundle" triggers only on an event map, the others only off one.
An offer can trigger when it is in tuning, the context is one of its trigger contexts, the server time
is in its window, it is not running and its cooldown since the last run has passed. A running offer is
active until it expires or is bought; it can be displayed while active, in one of its display contexts,
up to "MaxDisplays" times; it can be removed once expired or bought. Commands that break these rules
raise (the team is unchanged and nothing is queued); the commands answer {} when they succeed.

"CanGrantStation"(station id[, map tuning key]) is true while the map (the current one by default) allows
one more instance of the station than the player owns there.
"""
import qsdk

ROOT = "sales_offers"
OFFERS = "sales_offers"
HISTORY = "SalesOffersHistory"
EVENT_TEMPLATE = "event_bundle"
DEFAULT_RUN_TIME = 24 * 3600
MAX_SECONDS = 365 * 24 * 3600


def _tuning():
    root = qsdk.tuning(ROOT) or {}
    return root if isinstance(root, dict) else {}


def offer_tuning(offer_id):
    offers = _tuning().get("Offers")
    offer = offers.get(offer_id) if isinstance(offers, dict) and isinstance(offer_id, str) else None
    return offer if isinstance(offer, dict) else None


def _logic(offer, name):
    logic = offer.get(name) or {}
    return logic if isinstance(logic, dict) else {}


def _seconds(logic, key, default, offer_id):
    return qsdk.checked(logic.get(key, default), int, default,
                        'tuning "sales_offers" Offers %s TriggerLogic %s' % (offer_id, key), 0, MAX_SECONDS)


def _moment(value, team, what):
    if value is None:
        return None
    if isinstance(value, dict):
        created = int((team or {}).get("Created", qsdk.now()))
        return created + qsdk.checked(value.get("after_created"), int, 0, what + " after_created")
    return qsdk.checked(value, int, 0, what)


def _context_allowed(logic, context):
    contexts = logic.get("Contexts")
    return not isinstance(contexts, list) or context in contexts


def _in_event(team):
    from features import maps
    return bool(maps.active(team).get("IsEvent"))


def store(team, create=False):
    """The running offers of where the player is: the event map's while in an event, else the main."""
    from features import maps
    if _in_event(team):
        data = team.get(maps.current_data_key(team))
        if not isinstance(data, dict):
            return {}
        return data.setdefault(OFFERS, {}) if create else (data.get(OFFERS) or {})
    return team.setdefault(OFFERS, {}) if create else (team.get(OFFERS) or {})


def _holder(team, offer_id, create=False):
    """The running offers that hold the offer: where the player is, else the main ones (an event map
    still shows and removes the main offers); None when neither does."""
    if not isinstance(offer_id, str):
        return None
    for offers in (store(team, create), team.get(OFFERS) if create is False else team.setdefault(OFFERS, {})):
        if isinstance(offers, dict) and isinstance(offers.get(offer_id), dict):
            return offers
    return None


def _entry(team, offer_id):
    holder = _holder(team, offer_id)
    return holder[offer_id] if holder is not None else None


def _active(entry):
    return entry is not None and not entry.get("purchased") and qsdk.now() < int(entry.get("expires", 0))


def _window(team, offer_id, offer):
    logic = _logic(offer, "TriggerLogic")
    what = 'tuning "sales_offers" Offers %s TriggerLogic' % offer_id
    return _moment(logic.get("StartTime"), team, what + " StartTime"), \
        _moment(logic.get("EndTime"), team, what + " EndTime")


def _cooldown_end(team, offer_id, offer):
    last = ((team.get(HISTORY) or {}).get(offer_id) or {}).get("expires")
    if not isinstance(last, int):
        return None
    return last + _seconds(_logic(offer, "TriggerLogic"), "Cooldown", 0, offer_id)


def _blocked_now(team, offer_id, offer):
    """Why the offer cannot trigger now apart from the context, or None."""
    if (offer.get("template") == EVENT_TEMPLATE) != _in_event(team):
        return "it belongs to %s" % ("events" if offer.get("template") == EVENT_TEMPLATE else "the main maps")
    if _entry(team, offer_id) is not None:
        return "it is running or waits for its removal"
    now = qsdk.now()
    start, end = _window(team, offer_id, offer)
    if start is not None and now < start:
        return "its window has not begun"
    if end is not None and now >= end:
        return "its window has ended"
    cooldown = _cooldown_end(team, offer_id, offer)
    if cooldown is not None and now < cooldown:
        return "it cools down"
    return None


def _can_trigger_now(team, offer_id, context):
    offer = offer_tuning(offer_id)
    if offer is None or not _context_allowed(_logic(offer, "TriggerLogic"), context):
        return False
    return _blocked_now(team, offer_id, offer) is None


def _can_display_now(team, offer_id, context):
    offer = offer_tuning(offer_id)
    entry = _entry(team, offer_id)
    if offer is None or not _active(entry) or not _context_allowed(_logic(offer, "DisplayLogic"), context):
        return False
    allowed = qsdk.checked(_logic(offer, "TriggerLogic").get("MaxDisplays", 1), int, 1,
                           'tuning "sales_offers" Offers %s TriggerLogic MaxDisplays' % offer_id, 0, None)
    return int(entry.get("displays", 0)) < allowed


def _future_time(team, offer_id):
    """Seconds until the offer can trigger, when that is in the future; 0 otherwise."""
    offer = offer_tuning(offer_id)
    if offer is None or _entry(team, offer_id) is not None:
        return 0
    now = qsdk.now()
    start, end = _window(team, offer_id, offer)
    ready = max(start if start is not None else now, _cooldown_end(team, offer_id, offer) or now)
    if end is not None and ready >= end:
        return 0
    return max(0, ready - now)


class SalesOffersManager(qsdk.ScriptObject):
    def can_trigger_offers_now_or_future(self, active):
        team = qsdk.team() or {}
        answer = {}
        for offer_id in active if isinstance(active, list) else []:
            if not isinstance(offer_id, str):
                continue
            offer = offer_tuning(offer_id)
            if offer is None:
                answer[offer_id] = False
                continue
            _, end = _window(team, offer_id, offer)
            answer[offer_id] = end is None or qsdk.now() < end
        return answer

    def can_trigger_offers_now(self, joined_ids, context):
        team = qsdk.team() or {}
        ids = [i for i in (joined_ids or "").split(";") if i] if isinstance(joined_ids, str) else []
        return {offer_id: _can_trigger_now(team, offer_id, context) for offer_id in ids}

    def can_trigger_offer_now(self, offer_id, context):
        return _can_trigger_now(qsdk.team() or {}, offer_id, context)

    def can_display_offer_now(self, offer_id, context):
        return _can_display_now(qsdk.team() or {}, offer_id, context)

    def can_remove_offer_now(self, offer_id, context):
        entry = _entry(qsdk.team() or {}, offer_id)
        return entry is not None and not _active(entry)

    def is_offer_active_now(self, offer_id):
        return _active(_entry(qsdk.team() or {}, offer_id))

    def is_offer_valid(self, offer_id, context):
        offer = offer_tuning(offer_id)
        return offer is not None and _active(_entry(qsdk.team() or {}, offer_id)) and \
            _context_allowed(_logic(offer, "DisplayLogic"), context)

    def is_offer_valid_json(self, conditions, context):
        if not isinstance(conditions, dict):
            return False
        if not _context_allowed(conditions, context):
            return False
        team = qsdk.team() or {}
        now = qsdk.now()
        start = _moment(conditions.get("StartTime"), team, "offer conditions StartTime")
        end = _moment(conditions.get("EndTime"), team, "offer conditions EndTime")
        return (start is None or now >= start) and (end is None or now < end)

    def get_offer_expires(self, offer_id):
        entry = _entry(qsdk.team() or {}, offer_id)
        return int(entry.get("expires", 0)) if entry is not None else 0

    def get_offer_time_remaining_now(self, offer_id):
        return max(0, self.get_offer_expires(offer_id) - qsdk.now())

    def get_trigger_offer_future_time(self, offer_id):
        return _future_time(qsdk.team() or {}, offer_id)

    def get_offer_product_id(self, offer_id):
        entry = _entry(qsdk.team() or {}, offer_id)
        if entry is not None and isinstance(entry.get("productID"), str):
            return entry["productID"]
        product = (offer_tuning(offer_id) or {}).get("ProductID", "")
        return product if isinstance(product, str) else ""

    def get_offer_template(self, offer_id):
        template = (offer_tuning(offer_id) or {}).get("template", "")
        return template if isinstance(template, str) else ""


_manager = SalesOffersManager()


@qsdk.function
def get_sales_offers_manager():
    return _manager


def _offer_or_raise(offer_id):
    offer = offer_tuning(offer_id)
    if offer is None:
        raise ValueError("no sales offer %r" % (offer_id,))
    return offer


def _start(team, offer_id, offer):
    history = (team.get(HISTORY) or {}).get(offer_id) or {}
    product = offer.get("ProductID", "")
    run = _seconds(_logic(offer, "TriggerLogic"), "RunTime", DEFAULT_RUN_TIME, offer_id)
    store(team, create=True)[offer_id] = {
        "productID": product if isinstance(product, str) else "",
        "triggered": int(history.get("triggered", 0)) + 1, "trigger_time": qsdk.now(),
        "expires": qsdk.now() + run, "displays": 0, "purchased": False}


@qsdk.command
def CommandTriggerSalesOffer(offer_id, context):
    team = qsdk.team()
    offer = _offer_or_raise(offer_id)
    if not _context_allowed(_logic(offer, "TriggerLogic"), context):
        raise ValueError("the sales offer %s does not trigger in %r" % (offer_id, context))
    why = _blocked_now(team, offer_id, offer)
    if why:
        raise ValueError("the sales offer %s cannot trigger now: %s" % (offer_id, why))
    _start(team, offer_id, offer)
    return {}


@qsdk.command
def CommandDisplaySalesOffer(offer_id, context):
    team = qsdk.team()
    if not _can_display_now(team, offer_id, context):
        raise ValueError("the sales offer %r cannot be displayed in %r now" % (offer_id, context))
    entry = _entry(team, offer_id)
    entry["displays"] = int(entry.get("displays", 0)) + 1
    return {}


def _remove(team, offer_id):
    entry = _holder(team, offer_id, create=True).pop(offer_id)
    team.setdefault(HISTORY, {})[offer_id] = {"triggered": int(entry.get("triggered", 1)),
                                              "expires": min(int(entry.get("expires", 0)), qsdk.now())}


@qsdk.command
def CommandRemoveSalesOffer(offer_id, _context):
    team = qsdk.team()
    entry = _entry(team, offer_id)
    if entry is None or _active(entry):
        raise ValueError("the sales offer %r is not expired or bought" % (offer_id,))
    _remove(team, offer_id)
    return {}


@qsdk.command
def CommandSetSalesOfferPurchase(offer_id):
    team = qsdk.team()
    entry = _entry(team, offer_id)
    if not _active(entry):
        raise ValueError("the sales offer %r is not running" % (offer_id,))
    entry["purchased"] = True
    return {}


@qsdk.command
def DebugCommandForceTriggerSalesOffer(offer_id, _context):
    team = qsdk.team()
    _start(team, offer_id, _offer_or_raise(offer_id))
    return None


@qsdk.command
def DebugCommandForceDisplaySalesOffer(offer_id, _context):
    entry = _entry(qsdk.team(), offer_id)
    if entry is None:
        raise ValueError("the sales offer %r is not triggered" % (offer_id,))
    entry["displays"] = int(entry.get("displays", 0)) + 1
    return None


@qsdk.command
def DebugCommandForceClearSalesOffers():
    team = qsdk.team()
    team[OFFERS] = {}
    team[HISTORY] = {}
    from features import maps
    data = team.get(maps.current_data_key(team))
    if _in_event(team) and isinstance(data, dict):
        data[OFFERS] = {}
    return None


@qsdk.function
def CanGrantStation(station_id, map_key=None):
    from features import maps
    team = qsdk.team() or {}
    tuning_key = map_key if isinstance(map_key, str) and map_key else maps.current_tuning_key(team)
    entry = maps.station_entries(tuning_key).get(station_id) if isinstance(station_id, str) else None
    if entry is None:
        return False
    bounds = entry.get("MinMax") or [0, 0]
    most = qsdk.checked(bounds[1] if isinstance(bounds, list) and len(bounds) > 1 else 0, int, 0,
                        'tuning "maps" %s station %s MinMax[1]' % (tuning_key, station_id))
    data_key = tuning_key if map_key else maps.current_data_key(team)
    owned = len(((team.get(data_key) or {}).get("Stations") or {}).get(station_id) or [])
    return owned < most
