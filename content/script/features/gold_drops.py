"""Gold drops (drop cards): catalog items that grant premium currency at once when bought and then once
per interval for a fixed number of intervals, each grant claimed by the player.

Tuning "catalog": "Items".<drop id> {"Type": "GoldDrop", "Drops" (number of intervals), "Interval" (seconds
between two grants), "DiscardMissed" (fixed calendar: interval i falls due at "StartDate" + "Interval" x i,
and an interval not claimed while current is missed), "InstantCurrency" {"Premium"}, "IntervalCurrency"
{"Premium"}, "RepeatInstantBoost" {"Premium"} (extra instant premium when bought while a card of the same
drop id runs)}. The drop id is at once the product id and the id of its item.

Team document:
  "GoldDrops".<unique id>: {"DropId", "StartDate", "Interval", "Remaining", "LastClaim", "Claimed": [index],
                            "repeat_bonus_count"?}   (one per purchase, in purchase order)
  "GoldDropsBought": purchases so far (names the unique ids "<drop id>_<n>")

Without "DiscardMissed" the grants follow one another: the next one is interval "Drops" - "Remaining",
due "Interval" after the last claim (the purchase counts as the first claim's moment). A card bought while another card of the same
drop id runs carries "repeat_bonus_count" = that card's grants not yet given (at most "Drops"): its first
intervals grant their premium twice.
"""
import qsdk

GOLD_DROPS = "GoldDrops"
BOUGHT = "GoldDropsBought"
ITEM_TYPE = "GoldDrop"
PREMIUM = "Premium"
REPEAT_BONUS_COUNT = "repeat_bonus_count"
# The longest card and interval a tuning may ask for; more is clamped.
MAX_DROPS = 365
MAX_INTERVAL = 366 * 24 * 3600


def _store():
    from features import store
    return store


def _economy():
    from features import economy
    return economy


def _tuning(drop_id):
    item = _store()._item(drop_id)
    return item if isinstance(item, dict) and item.get("Type") == ITEM_TYPE else None


def _whole(value, default, what, low, high):
    return int(qsdk.checked(value, int, default, what, low, high))


def _drops(drop_id, tuning):
    return _whole(tuning.get("Drops"), 0, 'tuning "catalog" Items.%s.Drops' % drop_id, 0, MAX_DROPS)


def _interval(drop_id, tuning):
    return _whole(tuning.get("Interval"), 0, 'tuning "catalog" Items.%s.Interval' % drop_id, 0, MAX_INTERVAL)


def _premium(drop_id, tuning, key):
    amount = (tuning.get(key) or {}).get(PREMIUM, 0) if isinstance(tuning.get(key), dict) else 0
    return _whole(amount, 0, 'tuning "catalog" Items.%s.%s.Premium' % (drop_id, key), 0,
                  _economy().MAX_AMOUNT)


def _cards(team, create=False):
    cards = (team or {}).get(GOLD_DROPS)
    if isinstance(cards, dict):
        return cards
    if create and team is not None:
        team[GOLD_DROPS] = {}
        return team[GOLD_DROPS]
    return {}


def _card(team, unique_id):
    card = _cards(team).get(unique_id) if isinstance(unique_id, str) else None
    return card if isinstance(card, dict) else None


def _claimed(card):
    claimed = card.get("Claimed")
    return [int(i) for i in claimed if isinstance(i, int) and not isinstance(i, bool)] \
        if isinstance(claimed, list) else []


def current_interval(card, tuning, now):
    """The index of the card's current interval: with a fixed calendar the interval whose time has come
    (0 before the start, "Drops" once the last has passed), else the next grant ("Drops" - "Remaining")."""
    drops = _drops(card.get("DropId"), tuning)
    if tuning.get("DiscardMissed") is True:
        interval = _interval(card.get("DropId"), tuning)
        start = int(card.get("StartDate", now))
        if now < start:
            return 0
        if interval <= 0:
            return drops
        return min((now - start) // interval, drops)
    remaining = int(card.get("Remaining", 0))
    return max(0, min(drops - remaining, drops))


def _due(card, tuning, index):
    """The server time at which the interval falls due."""
    if tuning.get("DiscardMissed") is True:
        return int(card.get("StartDate", 0)) + _interval(card.get("DropId"), tuning) * index
    return int(card.get("LastClaim", 0)) + _interval(card.get("DropId"), tuning)


def grants_left(card, tuning, now):
    """How many grants the card can still give."""
    remaining = int(card.get("Remaining", 0))
    if tuning.get("DiscardMissed") is not True:
        return max(remaining, 0)
    drops = _drops(card.get("DropId"), tuning)
    claimed = set(_claimed(card))
    claimable = sum(1 for i in range(current_interval(card, tuning, now), drops) if i not in claimed)
    return max(min(remaining, claimable), 0)


# ---- buying a card ------------------------------------------------------------------------------

def _check_card(item_id, item):
    if _drops(item_id, item) <= 0:
        return "drop card %s has no intervals" % item_id
    return None


def _grant_card(team, item_id, item):
    now = qsdk.now()
    cards = _cards(team, create=True)
    running = [card for card in cards.values()
               if isinstance(card, dict) and card.get("DropId") == item_id
               and grants_left(card, _tuning(item_id) or item, now) > 0]
    drops = _drops(item_id, item)
    instant = _premium(item_id, item, "InstantCurrency")
    bought = _whole(team.get(BOUGHT, 0), 0, 'team "GoldDropsBought"', 0, None) + 1
    while "%s_%d" % (item_id, bought) in cards:
        bought += 1
    team[BOUGHT] = bought
    card = {"DropId": item_id, "StartDate": now, "Interval": _interval(item_id, item), "Remaining": drops,
            "LastClaim": now, "Claimed": []}
    if running:
        instant += _premium(item_id, item, "RepeatInstantBoost")
        card[REPEAT_BONUS_COUNT] = min(int(running[0].get("Remaining", 0)), drops)
    cards["%s_%d" % (item_id, bought)] = card
    _economy().grant(team, {PREMIUM: instant})
    return {"Type": ITEM_TYPE, "ItemID": item_id, "Currencies": {PREMIUM: instant}}


_store().grant_rule(ITEM_TYPE)(_grant_card, _check_card)


# ---- what the client reads ----------------------------------------------------------------------

@qsdk.function
def get_active_gold_drops():
    return {unique_id: card for unique_id, card in _cards(qsdk.team()).items() if isinstance(card, dict)}


@qsdk.function
def get_available_gold_drops():
    """The active products whose item is a drop card, in catalog order."""
    available = []
    for product_id, product in _store()._products().items():
        if isinstance(product, dict) and product.get("Active") is True and _tuning(product.get("Item")):
            available.append(product_id)
    return available


@qsdk.function
def get_current_gold_drop_interval(unique_id):
    card = _card(qsdk.team(), unique_id)
    tuning = _tuning(card.get("DropId")) if card else None
    if card is None or tuning is None:
        qsdk.log_warning("get_current_gold_drop_interval: no drop card %r is owned" % (unique_id,))
        return -1
    return current_interval(card, tuning, qsdk.now())


# ---- claiming and retiring ----------------------------------------------------------------------

def _claim_refused(unique_id, reason):
    qsdk.log_warning("CommandClaimGoldDrop %s refused: %s" % (unique_id, reason))
    return {"success": False, "Reason": reason}


@qsdk.command
def CommandClaimGoldDrop(unique_id):
    team = qsdk.team()
    card = _card(team, unique_id)
    tuning = _tuning(card.get("DropId")) if card else None
    if card is None or tuning is None:
        return _claim_refused(unique_id, "no such drop card is owned")
    now = qsdk.now()
    index = current_interval(card, tuning, now)
    claimed = _claimed(card)
    if int(card.get("Remaining", 0)) <= 0 or index >= _drops(card.get("DropId"), tuning):
        return _claim_refused(unique_id, "the card has nothing left to grant")
    if index in claimed:
        return _claim_refused(unique_id, "interval %d was claimed already" % index)
    if now < _due(card, tuning, index):
        return _claim_refused(unique_id, "interval %d is not due yet" % index)
    premium = _premium(card["DropId"], tuning, "IntervalCurrency")
    if index < int(card.get(REPEAT_BONUS_COUNT, 0)):
        premium *= 2
    card["Claimed"] = claimed + [index]
    card["Remaining"] = int(card["Remaining"]) - 1
    card["LastClaim"] = now
    _economy().grant(team, {PREMIUM: premium})
    return {"success": True, "RewardData": {PREMIUM: premium}, "Interval": index,
            "CurrencyData": {"Currencies": dict(team.get(_economy().CURRENCIES) or {})}}


@qsdk.command
def CommandFinalizeGoldDrop(unique_id):
    """Retires a card that can grant nothing more; a card with grants left stays."""
    team = qsdk.team()
    card = _card(team, unique_id)
    if card is None:
        qsdk.log_warning("CommandFinalizeGoldDrop: no drop card %r is owned" % (unique_id,))
        return {"success": False}
    tuning = _tuning(card.get("DropId")) or {}
    if grants_left(card, tuning, qsdk.now()) > 0:
        qsdk.log_warning("CommandFinalizeGoldDrop %s refused: the card has grants left" % unique_id)
        return {"success": False}
    del _cards(team)[unique_id]
    return {"success": True}
