"""Boxes ("Gacha" catalog items) and the manager rewards they and the live events give.

Tuning "gacha".<box id>:
  "numProbabilityPasses"   draws per opening (a whole number from 1 to MAX_PASSES; 1 when absent)
  "probabilityData"        [{"probability": weight, "randomItems": [catalog item ids]}, ...]
A pass picks one entry with chance "probability" over the sum of the entries' probabilities, then one
of its "randomItems" uniformly. Entries whose weight is not a positive number, or that list no item, are
left out (logged once). The draws come from qsdk.random(), the team's seeded source, so one seed always
draws the same ids. This is the one roll of the game: every feature that opens a box calls roll().

A "Gacha" catalog item {"Type": "Gacha", "ItemID": box id (the item's own id when absent)} is granted by
opening its box once: every drawn id is granted by its own grant rule (features/store.py) in draw order,
and the drawn ids are kept for "GetGachaRewards" (Team "Gacha"."LastRewards").

"GetOdds"(box id) answers each id's chance of one draw in percent, [[id, chance], ...] in the order the
ids first appear: an entry's chance is its "probability" over the sum of the entries' (the same entries
roll() draws from), shared evenly among its "randomItems", and an id listed by several entries adds
them up, so the chances add up to 100. A box without tuning or without any entry answers [].
"GetGachaID"(full store id of a product, app identifier + "." + bare id; the bare id is taken too)
answers the box its catalog item opens, "" for a product that opens none.

A "Manager" catalog item {"Type": "Manager", "Items": [manager id]} grants that manager on the current
map: a new record, or one more duplicate of an owned one.
"""
import qsdk

ROOT = "gacha"
GACHA = "Gacha"
LAST_REWARDS = "LastRewards"
MAX_PASSES = 100


def box_tuning(box_id):
    root = qsdk.tuning(ROOT) or {}
    box = root.get(box_id) if isinstance(root, dict) and isinstance(box_id, str) else None
    return box if isinstance(box, dict) else None


def _entries(box_id, box):
    entries = []
    data = box.get("probabilityData")
    if not isinstance(data, list):
        qsdk.warn_once('tuning "gacha" %s probabilityData is %r, not a list' % (box_id, data))
        return entries
    for index, entry in enumerate(data):
        weight = entry.get("probability") if isinstance(entry, dict) else None
        items = entry.get("randomItems") if isinstance(entry, dict) else None
        if not isinstance(weight, (int, float)) or isinstance(weight, bool) or not weight > 0 or \
                not isinstance(items, list) or not items or not all(isinstance(i, str) for i in items):
            qsdk.warn_once('tuning "gacha" %s probabilityData[%d] is %r: no positive "probability" with '
                           '"randomItems" ids; it is left out' % (box_id, index, entry))
            continue
        entries.append((float(weight), items))
    return entries


def check_box(box_id):
    """None when the box can be opened, else why not."""
    box = box_tuning(box_id)
    if box is None:
        return 'box %r has no tuning in "gacha"' % (box_id,)
    if not _entries(box_id, box):
        return "box %s has no entry to draw from" % box_id
    return None


def roll(box_id):
    """The ids one opening of the box draws, in draw order (checked with check_box first)."""
    box = box_tuning(box_id)
    entries = _entries(box_id, box)
    passes = qsdk.checked(box.get("numProbabilityPasses", 1), int, 1,
                          'tuning "gacha" %s numProbabilityPasses' % box_id, 1, MAX_PASSES)
    total = sum(weight for weight, _ in entries)
    rng = qsdk.random()
    drawn = []
    for _ in range(passes):
        pick = rng.random() * total
        chosen = entries[-1][1]
        for weight, items in entries:
            if pick < weight:
                chosen = items
                break
            pick -= weight
        drawn.append(chosen[rng.randrange(len(chosen))])
    return drawn


def _store():
    from features import store
    return store


def _box_of(item_id, item):
    box_id = item.get("ItemID", item_id)
    return box_id if isinstance(box_id, str) else item_id


def _check_gacha_item(item_id, item):
    box_id = _box_of(item_id, item)
    why = check_box(box_id)
    if why:
        return why
    for entry in _entries(box_id, box_tuning(box_id)):
        for reward in entry[1]:
            if _store().item_type(reward) == "Gacha":
                return "box %s can draw the box %s" % (box_id, reward)
            why = _store().check_item(reward)
            if why:
                return "box %s can draw %s: %s" % (box_id, reward, why)
    return None


def open_box(team, box_id):
    """Opens the box for the team: draws, grants each drawn id and keeps them for "GetGachaRewards"."""
    drawn = roll(box_id)
    grants = []
    for reward in drawn:
        grants.extend(_store().grant_item(team, reward))
    team.setdefault(GACHA, {})[LAST_REWARDS] = list(drawn)
    return drawn, grants


def _grant_gacha(team, item_id, item):
    drawn, grants = open_box(team, _box_of(item_id, item))
    return {"Type": "Gacha", "ItemID": item_id, "RewardData": drawn, "Grants": grants}


def _manager_of(item):
    items = item.get("Items")
    return items[0] if isinstance(items, list) and items and isinstance(items[0], str) else None


def _check_manager_item(item_id, item):
    from features import managers
    manager_id = _manager_of(item)
    if manager_id is None or managers._manager_tuning(manager_id) is None:
        return "manager item %s names no manager of tuning \"managers\": %r" % (item_id, item.get("Items"))
    return None


def _grant_manager(team, item_id, item):
    from features import managers
    manager_id = _manager_of(item)
    entry = managers.record(team, manager_id)
    if entry is None:
        managers._map_records(team, create=True)[manager_id] = managers._new_record()
    else:
        entry["dupes"] = int(entry.get("dupes", 0)) + 1
    return {"Type": "Manager", "ItemID": item_id, "Managers": [manager_id]}


def _register_grant_rules():
    _store().grant_rule("Gacha")(_grant_gacha, _check_gacha_item)
    _store().grant_rule("Manager")(_grant_manager, _check_manager_item)


_register_grant_rules()


@qsdk.function
def GetGachaRewards():
    return list(((qsdk.team() or {}).get(GACHA) or {}).get(LAST_REWARDS) or [])


@qsdk.function
def GetOdds(box_id):
    box = box_tuning(box_id)
    if box is None:
        qsdk.log_warning('GetOdds: %r is not a box of tuning "gacha"' % (box_id,))
        return []
    entries = _entries(box_id, box)
    total = sum(weight for weight, _ in entries)
    if not total > 0:
        return []
    chances = {}
    for weight, items in entries:
        for item_id in items:
            chances[item_id] = chances.get(item_id, 0.0) + 100.0 * weight / total / len(items)
    return [[item_id, chance] for item_id, chance in chances.items()]


def _bare_product_id(store_id):
    from qsdk import backend
    prefix = backend.app_identifier() + "."
    return store_id[len(prefix):] if store_id.startswith(prefix) else store_id


@qsdk.function
def GetGachaID(store_id):
    if not isinstance(store_id, str):
        qsdk.log_warning("GetGachaID: the product id %r is not a text" % (store_id,))
        return ""
    product = _store()._product(_bare_product_id(store_id))
    item_id = product.get("Item") if product is not None else None
    item = _store()._item(item_id) if isinstance(item_id, str) else None
    if not isinstance(item, dict) or item.get("Type") != "Gacha":
        qsdk.log_warning("GetGachaID: the product %r opens no box" % (store_id,))
        return ""
    return _box_of(item_id, item)
