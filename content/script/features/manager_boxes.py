"""Manager boxes: what the hire screen's boxes cost and whether they can still award anything.

Tuning "manager_boxes".<box id>:
  "Cost"        {currency: amount}, the box's price
  "Gacha"       the box of tuning "gacha" that opening it rolls on a map without boxes of its own (the
                box id when absent)
Tuning "managers"."ManagerPurchase".<box id>."GachaBoxPrefix": each map's own box is the prefix followed
by the active map's tuning key ("ActiveMapData"."Tuning"); the hire screen's odds tables show that box,
so it is the one rolled whenever "gacha" holds it.
  "Legendary"   true for the box paid with one "ManagerToken" when the team holds one
A box can award while one of its entries holds an item that still gives something: a manager not yet
owned on the current map, or one whose duplicates have not reached the running total of its rarity's
last level; any other item always gives. A box without tuning, or whose gacha box cannot be drawn from,
costs nothing and awards nothing (logged once).
A box may also be named by its kind: "Legendary" is the first box of the tuning marked "Legendary", and
"Regular" the first box that is not (the developer menu's box commands name them so).
"""
import qsdk

ROOT = "manager_boxes"
MANAGER_PREFIX = "Manager_"


KINDS = ("Regular", "Legendary")


def resolve(box_id):
    """The box id that a box id or a box kind names; the name itself when nothing matches."""
    root = qsdk.tuning(ROOT) or {}
    if not isinstance(root, dict) or box_id in root or box_id not in KINDS:
        return box_id
    legendary = box_id == "Legendary"
    for key, entry in root.items():
        if isinstance(entry, dict) and not key.startswith("_") and (entry.get("Legendary") is True) == legendary:
            return key
    return box_id


def box(box_id):
    root = qsdk.tuning(ROOT) or {}
    box_id = resolve(box_id)
    entry = root.get(box_id) if isinstance(root, dict) and isinstance(box_id, str) else None
    if not isinstance(entry, dict):
        qsdk.warn_once('manager box %r has no tuning in "%s"' % (box_id, ROOT))
        return None
    return entry


def gacha_of(box_id, entry):
    """The box of "gacha" the purchase opens on the active map: its map's own box when the purchase
    names a prefix and "gacha" holds that box, else "Gacha" (the box id when absent)."""
    from features import maps
    purchases = (qsdk.tuning("managers") or {}).get("ManagerPurchase")
    purchase = purchases.get(box_id) if isinstance(purchases, dict) else None
    prefix = purchase.get("GachaBoxPrefix") if isinstance(purchase, dict) else None
    if isinstance(prefix, str):
        own = prefix + str(maps.current_tuning_key() or "")
        boxes = qsdk.tuning("gacha")
        if isinstance(boxes, dict) and own in boxes:
            return own
    gacha_id = entry.get("Gacha", box_id)
    return gacha_id if isinstance(gacha_id, str) else box_id


def cost(box_id, entry):
    """The box's price as {currency: amount}; {} when the tuning holds none (logged once)."""
    value = entry.get("Cost")
    if not isinstance(value, dict):
        qsdk.warn_once('tuning "%s" %s Cost is %r, not an object of amounts' % (ROOT, box_id, value))
        return {}
    amounts = {}
    for currency, amount in value.items():
        number = qsdk.checked(amount, float, 0, 'tuning "%s" %s Cost.%s' % (ROOT, box_id, currency), 0)
        amounts[currency] = int(number) if float(number).is_integer() else number
    return amounts


def _still_gives(team, item_id):
    from features import managers, store
    item = store._item(item_id)
    if not isinstance(item, dict) or item.get("Type") != "Manager":
        return True
    items = item.get("Items")
    manager_id = items[0] if isinstance(items, list) and items and isinstance(items[0], str) else None
    if manager_id is None:
        return False
    entry = managers.record(team, manager_id)
    if entry is None:
        return True
    return int(entry.get("dupes", 0)) < managers._total_dupes(managers._max_level(manager_id))


def can_award(team, box_id, entry):
    from features import gacha
    gacha_id = gacha_of(box_id, entry)
    why = gacha.check_box(gacha_id)
    if why:
        qsdk.warn_once("manager box %s cannot be opened: %s" % (box_id, why))
        return False
    return any(_still_gives(team, item_id)
               for _weight, items in gacha._entries(gacha_id, gacha.box_tuning(gacha_id))
               for item_id in items)


@qsdk.function
def GetBoxPurchaseCost(box_id):
    entry = box(box_id)
    if entry is None:
        return {"Cost": {}, "CanAward": False}
    return {"Cost": cost(box_id, entry), "CanAward": can_award(qsdk.team() or {}, box_id, entry)}


# ---- buying a box ------------------------------------------------------------------------------------

TOKEN = "ManagerToken"


def price(team, box_id, entry):
    """What the box costs the team now: one ManagerToken for the legendary box while one is held, else
    its "Cost"."""
    from features import economy
    if entry.get("Legendary") is True and economy.amount(team, TOKEN) >= 1:
        return {TOKEN: 1}
    return cost(box_id, entry)


def check_grants(box_id, gacha_id):
    """Raises when an entry of the box's gacha cannot be granted."""
    from features import gacha, store
    why = None
    for _weight, items in gacha._entries(gacha_id, gacha.box_tuning(gacha_id)):
        for item_id in items:
            why = why or store.check_item(item_id)
    if why:
        raise ValueError("manager box %s cannot grant what it draws: %s" % (box_id, why))


@qsdk.command
def CommandPurchaseManagerBox(box_id):
    """Pays the box and opens its gacha box once (gacha.open_box: the one roll, each drawn id granted by
    its grant rule, a manager already owned taking one more duplicate). Refused, with nothing changed,
    for a box without tuning, one that can no longer award or be drawn from, and a price the team cannot
    pay (or a box that costs nothing, which only a broken tuning gives).
    Answers {"GachaId", "RewardData": [drawn item ids], "Grants", "Paid", "CurrencyData": {"Currencies"},
    "PiggyBankData", "ProductionRateData"}."""
    from features import economy, gacha, maps, store
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    box_id = resolve(box_id)
    entry = box(box_id)
    if entry is None:
        raise ValueError("manager box %r has no tuning" % (box_id,))
    gacha_id = gacha_of(box_id, entry)
    if not can_award(team, box_id, entry):
        raise ValueError("manager box %s can no longer award anything" % box_id)
    check_grants(box_id, gacha_id)
    paid = price(team, box_id, entry)
    if not paid:
        raise ValueError("manager box %s has no price" % box_id)
    if not economy.spend(team, paid):
        raise ValueError("manager box %s: the price %r cannot be paid" % (box_id, paid))
    drawn, grants = gacha.open_box(team, gacha_id)
    return {"GachaId": gacha_id, "RewardData": drawn, "Grants": grants, "Paid": paid,
            "CurrencyData": {"Currencies": dict(team.get(economy.CURRENCIES) or {})},
            "PiggyBankData": {}, "ProductionRateData": maps.production_rate(team)}
