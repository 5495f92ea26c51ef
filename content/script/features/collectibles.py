"""Collectibles as rewards: the grant rule of "Collectible" catalog items.

A "Collectible" catalog item {"Type": "Collectible"} is granted by adding one copy of it to the team:
  Team "Collectibles"."CollectibleInventory".<catalog item id>: {"level": copies held}
(store.collectible_level reads the same record to price a collectible's next copy). The grant answers
{"Type": "Collectible", "ItemID": id, "CollectibleData": {id: [category, level, level, 1]}}, the shape
the milestone report reads: the collectible's category ("posters" or "global_upgrades" when tuning
"collectibles" lists the id under that category's "Items", else ""), the level after the grant, the level
it completes (the same: a copy held is complete) and the copies gained.
"""
import qsdk

COLLECTIBLES = "Collectibles"
INVENTORY = "CollectibleInventory"
LEVEL = "level"
CATEGORIES = ("posters", "global_upgrades")


def category(item_id):
    root = qsdk.tuning("collectibles") or {}
    for name in CATEGORIES:
        items = ((root.get(name) or {}) if isinstance(root, dict) else {})
        items = items.get("Items") if isinstance(items, dict) else None
        if isinstance(items, dict) and item_id in items:
            return name
    return ""


def _inventory(team):
    collectibles = team.get(COLLECTIBLES)
    if not isinstance(collectibles, dict):
        collectibles = team[COLLECTIBLES] = {}
    inventory = collectibles.get(INVENTORY)
    if not isinstance(inventory, dict):
        inventory = collectibles[INVENTORY] = {}
    return inventory


def _grant_collectible(team, item_id, item):
    from features import store
    level = store.collectible_level(team, item_id) + 1
    _inventory(team)[item_id] = {LEVEL: level}
    return {"Type": "Collectible", "ItemID": item_id,
            "CollectibleData": {item_id: [category(item_id), level, level, 1]}}


def _check_collectible(item_id, item):
    return None if isinstance(item_id, str) and item_id else "a collectible item needs an id"


def collectible_data(grants):
    """The "CollectibleData" of a list of grants, merged in order."""
    data = {}
    for grant in grants or []:
        if isinstance(grant, dict) and isinstance(grant.get("CollectibleData"), dict):
            data.update(grant["CollectibleData"])
    return data


def _register_grant_rules():
    from features import store
    store.grant_rule("Collectible")(_grant_collectible, _check_collectible)


_register_grant_rules()
