"""Manager boxes: what the hire screen's boxes cost and whether they can still award anything.

Tuning "manager_boxes".<box id>:
  "Cost"        {currency: amount}, the box's price
  "Gacha"       the box of tuning "gacha" that opening it rolls (the box id when absent)
  "Legendary"   true for the box paid with one "ManagerToken" when the team holds one
A box can award while one of its entries holds an item that still gives something: a manager not yet
owned on the current map, or one whose duplicates have not reached the running total of its rarity's
last level; any other item always gives. A box without tuning, or whose gacha box cannot be drawn from,
costs nothing and awards nothing (logged once).
"""
import qsdk

ROOT = "manager_boxes"
MANAGER_PREFIX = "Manager_"


def box(box_id):
    root = qsdk.tuning(ROOT) or {}
    entry = root.get(box_id) if isinstance(root, dict) and isinstance(box_id, str) else None
    if not isinstance(entry, dict):
        qsdk.warn_once('manager box %r has no tuning in "%s"' % (box_id, ROOT))
        return None
    return entry


def gacha_of(box_id, entry):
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
