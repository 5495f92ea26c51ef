"""Production boosts and the video multiplier.

Tuning "boosts": one object per section ("EarningsBoosts", "SpeedUpBoosts" and the sections event maps
name), each from boost id to [multiplier, minutes, icon key]. A boost id is also the id of its catalog
item and product. Tuning "currencies" "StartingBoosts" {boost id: count}: a new team's stock.
Tuning "game": "num_simultaneous_boosts" (1 when absent), "vid_mult_time" (minutes of a standard claim),
"num_vid_mult_boosts", "MarketingBoostData" {"UseVariableTimeIntervals", "MaxTime" (s),
"IntervalsAndValues": [[lower, upper, increment], ...] (s)}, "vid_mult_token_cost" {currency: amount},
"AdPassTokensActive" (true when absent).

Team document layout:
  "Boosts": {"Running": [{"ID", "Type", "Duration" (s), "Multiplier", "StartTime", "EndTime"}],
             "Stock": {boost id: count}}
  "VidMult": {"StartTime", "EndTime"}       the video multiplier's window (server seconds)

Rules:
- A boost runs while the server time is at or before its "EndTime"; from the next second on it no longer
  counts and is left out of every answer (a command drops it from the document).
- "CommandActivateBoost"(id) moves one unit from the stock into the running set, starting now and ending
  now + its duration, unless the running set is at "num_simultaneous_boosts".
- "CommandReplaceBoost"(id, position) moves one unit of id into the running set in place of the running
  boost at that position of "GetTeamDocBoostData"'s "ActiveBoosts".
- After each change of a production boost (and of the video multiplier, under the id "vid_mult") the game
  is told with HandleBoostAction(id), after the command is stored.
- The video multiplier's multiplier is the "Market_Guru" assistant's power; owning that assistant keeps it
  always on. A claim ("CommandAddVidMult", with (use tokens, increment) or no arguments) adds the
  increment of the band of "MarketingBoostData" that holds the time left (the standard "vid_mult_time"
  when bands are off or none holds it), never past the bar's maximum ("MaxTime", or
  "num_vid_mult_boosts" x "vid_mult_time" minutes). It is paid with nothing under the "Ad_Pass" assistant,
  with "vid_mult_token_cost" when tokens are asked for (and allowed), else with one "VidMultVideoReward"
  voucher when one is held, else it is the claim of a watched video. A full bar, or tokens that cannot be
  paid, refuse the claim; nothing changes.
"""
import math

import qsdk

BOOSTS = "Boosts"
RUNNING = "Running"
STOCK = "Stock"
VID_MULT = "VidMult"
VID_MULT_ID = "vid_mult"
EARNINGS = "EarningsBoosts"
SPEED = "SpeedUpBoosts"
VOUCHER = "VidMultVideoReward"
AD_TOKEN = "AdPassToken"
# The largest multiplier and duration a boost's tuning may give; more is clamped.
MAX_MULTIPLIER = 1000.0
MAX_MINUTES = 30 * 24 * 60
MAX_STOCK = 9999


def _game():
    return qsdk.tuning("game") or {}


def pay_for_video_claim(team, use_tokens, voucher):
    """How a claim that a video earns is paid: nothing under the Ad_Pass; the tuned token cost when the
    player pays with ad tokens; else one voucher when one is held; else nothing (the video was
    watched). Answers (what was paid, None), or (None, why it cannot be paid)."""
    from features import assistants, economy
    if assistants.holds(team, "Ad_Pass"):
        return {}, None
    if use_tokens:
        cost = qsdk.checked(_game().get("vid_mult_token_cost") or {}, dict, {}, 'tuning "game" vid_mult_token_cost')
        if _game().get("AdPassTokensActive", True) is False:
            return None, "ad tokens are not accepted"
        if not cost or not economy.spend(team, cost):
            return None, "the token cost %r cannot be paid" % (cost,)
        return cost, None
    if economy.amount(team, voucher) >= 1:
        economy.spend(team, {voucher: 1})
        return {voucher: 1}, None
    return {}, None


def _sections():
    return qsdk.checked(qsdk.tuning("boosts") or {}, dict, {}, 'tuning "boosts"')


def boost_tuning(boost_id, preferred=None):
    """(section, multiplier, seconds) of the boost, looked up in the preferred section first; None when no
    section holds a valid [multiplier, minutes, icon key] for it (logged)."""
    sections = _sections()
    order = ([preferred] if preferred in sections else []) + [name for name in sections if name != preferred]
    for name in order:
        section = sections.get(name)
        entry = section.get(boost_id) if isinstance(section, dict) else None
        if entry is None:
            continue
        what = 'tuning "boosts" %s.%s' % (name, boost_id)
        if not isinstance(entry, list) or len(entry) < 3 or not isinstance(entry[2], str):
            qsdk.warn_once("%s is %r, not [multiplier, minutes, icon key]; it is left out" % (what, entry))
            continue
        mult = qsdk.checked(entry[0], float, 1.0, what + "[0]", 0, MAX_MULTIPLIER)
        minutes = qsdk.checked(entry[1], int, 0, what + "[1]", 0, MAX_MINUTES)
        return name, float(mult), int(minutes) * 60
    qsdk.warn_once('Boost %s has no tuning in "boosts"' % boost_id)
    return None


def _record(team):
    record = team.get(BOOSTS)
    if not isinstance(record, dict):
        record = team[BOOSTS] = {}
    if not isinstance(record.get(RUNNING), list):
        record[RUNNING] = []
    if not isinstance(record.get(STOCK), dict):
        record[STOCK] = {}
    return record


def _is_running(entry, now):
    end = entry.get("EndTime") if isinstance(entry, dict) else None
    return isinstance(end, (int, float)) and not isinstance(end, bool) and now <= end


def running(team):
    """The running boosts, in their stored order."""
    now = qsdk.now()
    entries = ((team or {}).get(BOOSTS) or {}).get(RUNNING)
    return [entry for entry in entries if _is_running(entry, now)] if isinstance(entries, list) else []


def stock(team):
    counts = ((team or {}).get(BOOSTS) or {}).get(STOCK)
    if not isinstance(counts, dict):
        return {}
    return {boost_id: int(count) for boost_id, count in counts.items()
            if isinstance(count, (int, float)) and not isinstance(count, bool) and count > 0}


def limit():
    value = _game().get("num_simultaneous_boosts")
    if value is None:
        qsdk.warn_once('tuning "game" num_simultaneous_boosts is missing; 1 is used')
        return 1
    return qsdk.checked(value, int, 1, 'tuning "game" num_simultaneous_boosts', 0, 100)


def add_stock(team, boost_id, count):
    counts = _record(team)[STOCK]
    counts[boost_id] = min(MAX_STOCK, stock(team).get(boost_id, 0) + int(count))
    return counts[boost_id]


def _tell_game(boost_id):
    qsdk.call_later(qsdk.host.call, "HandleBoostAction", boost_id)


def _new_running(boost_id):
    tuned = boost_tuning(boost_id)
    section, mult, seconds = tuned
    now = qsdk.now()
    return {"ID": boost_id, "Type": section, "Duration": seconds, "Multiplier": mult, "StartTime": now,
            "EndTime": now + seconds}


def multipliers(team):
    """(earnings, speed) multipliers of the running boosts: the sum of each kind's multipliers, at least 1.
    Every section but "SpeedUpBoosts" raises earnings."""
    earnings = speed = 0.0
    for entry in running(team):
        mult = entry.get("Multiplier")
        if not isinstance(mult, (int, float)) or isinstance(mult, bool) or not math.isfinite(mult) or mult < 0:
            continue
        if entry.get("Type") == SPEED:
            speed += mult
        else:
            earnings += mult
    return max(earnings, 1.0), max(speed, 1.0)


@qsdk.new_team
def _new_team(team, _docs):
    starting = qsdk.checked((qsdk.tuning("currencies") or {}).get("StartingBoosts") or {}, dict, {},
                            'tuning "currencies" StartingBoosts')
    counts = _record(team)[STOCK]
    for boost_id, count in starting.items():
        counts[boost_id] = qsdk.checked(count, int, 0, 'tuning "currencies" StartingBoosts.%s' % boost_id, 0,
                                        MAX_STOCK)


@qsdk.function
def GetTeamDocBoostData():
    team = qsdk.team()
    if team is None:
        return None
    active = [dict(entry) for entry in running(team)]
    owned = {}
    for boost_id, count in stock(team).items():
        tuned = boost_tuning(boost_id)
        if tuned is None:
            continue
        section, mult, seconds = tuned
        owned[boost_id] = {"Count": count, "Type": section, "Duration": seconds, "Multiplier": mult}
    return {"ActiveBoosts": active, "InvBoosts": owned}


@qsdk.function
def get_strata_time_difference(end_time):
    if not isinstance(end_time, (int, float)) or isinstance(end_time, bool):
        qsdk.log_warning("get_strata_time_difference: %r is not a time" % (end_time,))
        return 0
    return int(end_time) - qsdk.now()


def _refused(command, boost_id, reason):
    qsdk.log_warning("%s %s refused: %s" % (command, boost_id, reason))
    return {"success": False, "Reason": reason}


def _answer(team):
    from features import maps
    return {"success": True, "ProductionRateData": maps.production_rate(team)}


def _take_unit(team, command, boost_id):
    """None when one unit of the boost can be taken from the stock (and takes it), else why not."""
    if not isinstance(boost_id, str) or boost_tuning(boost_id) is None:
        return "no such boost"
    if stock(team).get(boost_id, 0) <= 0:
        return "none in stock"
    _record(team)[STOCK][boost_id] = stock(team)[boost_id] - 1
    return None


@qsdk.command
def CommandActivateBoost(boost_id):
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    current = running(team)
    if len(current) >= limit():
        return _refused("CommandActivateBoost", boost_id, "%d boosts run already" % len(current))
    why = _take_unit(team, "CommandActivateBoost", boost_id)
    if why:
        return _refused("CommandActivateBoost", boost_id, why)
    record = _record(team)
    record[RUNNING] = current + [_new_running(boost_id)]
    _tell_game(boost_id)
    return _answer(team)


@qsdk.command
def CommandReplaceBoost(boost_id, position):
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    current = running(team)
    index = int(position) if isinstance(position, (int, float)) and not isinstance(position, bool) else -1
    if not 0 <= index < len(current):
        return _refused("CommandReplaceBoost", boost_id, "no running boost at position %r" % (position,))
    why = _take_unit(team, "CommandReplaceBoost", boost_id)
    if why:
        return _refused("CommandReplaceBoost", boost_id, why)
    current[index] = _new_running(boost_id)
    _record(team)[RUNNING] = current
    _tell_game(boost_id)
    return _answer(team)


def _check_boost_item(item_id, item):
    if boost_tuning(item_id) is None:
        return 'boost %s has no tuning in "boosts"' % item_id
    count = (item.get("Items") or {}).get("Boost", 1) if isinstance(item.get("Items"), dict) else 1
    if not isinstance(count, int) or isinstance(count, bool) or count < 1:
        return "boost item %s grants %r units, not a whole number of at least 1" % (item_id, count)
    return None


def _grant_boost(team, item_id, item):
    count = (item.get("Items") or {}).get("Boost", 1) if isinstance(item.get("Items"), dict) else 1
    before = stock(team).get(item_id, 0)
    added = add_stock(team, item_id, count) - before
    _tell_game(item_id)
    return {"Type": "Boost", "ItemID": item_id, "Boosts": {item_id: added}}


def _register_grant_rule():
    from features import store
    store.grant_rule("Boost")(_grant_boost, _check_boost_item)


_register_grant_rule()


# ---- the video multiplier -------------------------------------------------------------------------

def _window(team):
    """(start, end) of the running window; None when none runs."""
    window = (team or {}).get(VID_MULT)
    if not isinstance(window, dict):
        return None
    start, end = window.get("StartTime"), window.get("EndTime")
    if not all(isinstance(v, int) and not isinstance(v, bool) for v in (start, end)) or qsdk.now() > end:
        return None
    return start, end


def vid_mult_multiplier(team):
    from features import assistants
    return max(assistants.type_power(team, "Market_Guru"), 1.0)


def vid_mult_active(team):
    """The multiplier that the video multiplier adds to earnings now (1 when it is off)."""
    from features import assistants
    if _window(team) is not None or assistants.counted_record(team, "Market_Guru")["has_item"]:
        return vid_mult_multiplier(team)
    return 1.0


def _marketing():
    return qsdk.checked(_game().get("MarketingBoostData") or {}, dict, {}, 'tuning "game" MarketingBoostData')


def standard_time():
    return 60 * qsdk.checked(_game().get("vid_mult_time", 0), int, 0, 'tuning "game" vid_mult_time', 0, MAX_MINUTES)


def max_time():
    data = _marketing()
    if data.get("UseVariableTimeIntervals") is True:
        return qsdk.checked(data.get("MaxTime", 0), int, 0, 'tuning "game" MarketingBoostData.MaxTime', 0,
                            MAX_MINUTES * 60)
    claims = qsdk.checked(_game().get("num_vid_mult_boosts", 0), int, 0, 'tuning "game" num_vid_mult_boosts', 0,
                          1000)
    return claims * standard_time()


def band_increment(left):
    """The increment of the first band [lower, upper, increment] holding the time left (both bounds
    inclusive); 0 when bands are off or none holds it."""
    data = _marketing()
    if data.get("UseVariableTimeIntervals") is not True:
        return 0
    bands = data.get("IntervalsAndValues")
    for number, band in enumerate(bands if isinstance(bands, list) else []):
        if (not isinstance(band, list) or len(band) < 3
                or not all(isinstance(v, int) and not isinstance(v, bool) for v in band[:3])):
            qsdk.warn_once('tuning "game" MarketingBoostData.IntervalsAndValues[%d] is %r, not [lower, upper, '
                           'increment]; it is left out' % (number, band))
            continue
        if band[0] <= left <= band[1]:
            return band[2]
    return 0


def _vid_mult_answer(team):
    window = _window(team)
    if window is None:
        return {}
    start, end = window
    return {"Delta": end - qsdk.now(), "StartTime": start, "EndTime": end, "Multiplier": vid_mult_multiplier(team)}


@qsdk.function
def GetVidMultData():
    return _vid_mult_answer(qsdk.team())


def _claim_refused(team, reason):
    qsdk.log_warning("CommandAddVidMult refused: %s" % reason)
    return {"success": False, "Reason": reason, "VidMultData": _vid_mult_answer(team)}


@qsdk.command
def CommandAddVidMult(use_tokens=0, increment=0):
    from features import assistants, economy
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    now = qsdk.now()
    window = _window(team)
    left = window[1] - now if window is not None else 0
    granted = band_increment(left) or standard_time()
    if increment and int(increment) != band_increment(left):
        qsdk.log_warning("CommandAddVidMult: %r seconds were asked for with %d seconds left; the band gives %d"
                         % (increment, left, granted))
    cap = max_time()
    if granted <= 0 or left >= cap:
        return _claim_refused(team, "the bar is full" if left >= cap else "no time to add")
    paid, why = pay_for_video_claim(team, use_tokens, VOUCHER)
    if why is not None:
        return _claim_refused(team, why)
    start = window[0] if window is not None else now
    end = min(now + left + granted, now + cap)
    team[VID_MULT] = {"StartTime": start, "EndTime": end}
    _tell_game(VID_MULT_ID)
    from features import maps
    return {"success": True, "Paid": paid, "Added": end - now - left, "VidMultData": _vid_mult_answer(team),
            "CurrencyData": {"Currencies": dict(team.get(economy.CURRENCIES) or {})},
            "ProductionRateData": maps.production_rate(team)}
