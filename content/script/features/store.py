"""The catalog's purchases: products bought with game currency ("CommandPurchaseProduct"), real-money
purchases granted from the platform store's signed receipts ("SubmitStorePurchase"), the price ladder's
levels, the production rate the cash packs are priced on and the premium-to-cash conversion of the
low-cash offer.

Tuning "catalog": "Products".<bare id> {"Active", "Type", "Cost" (one {currency: amount} or a list of
them, one per level), "Item"} and "Items".<item id> {"Type", "Items" (an object {currency or inventory id:
amount} or, for a bundle, a list of item ids)}. A product is real money when it has one cost holding
"USD"; the platform store sells only those whose one cost is "USD" alone. Tuning "game"
"ConvertPremiumToRegular" {"DiscountMultiplier", "GreatDealMultiplier"} (0 when absent).

Team document:
  "TotalRevenue": US dollars paid for real-money products (the support desk reads it)
  "Store": {"Purchases": {bare id: times bought}, "PosterBoxPurchases": {item id: times bought}}

Grant rules, by item type (other features add theirs with ``store.grant_rule("Boost")``):
  "Currency": the item's amounts; "HourlyEarnings": whole hours of its seconds (the remainder dropped) x
  the current map's production per hour without boosts, as "Regular"; "Inventory": the item's counts
  (an item without "Items" gives one of itself); "Bundle": each item of its list, by its own rule.
An item whose type (or one of whose contents' types) has no rule, or whose amounts are not numbers, is
refused before anything is charged, with one log line.

"CommandPurchaseProduct"(bare id) refuses unknown, inactive and real-money products and costs that
cannot be paid ({"success": false, "Reason"}, nothing changes); otherwise it pays the cost's current
rung and grants the item: {"success": true, "CurrencyData": {"Currencies"}, "Grants": [grant, ...],
"Granted": {"Currencies": {type: amount}, "Inventory": {id: count}}, "ProductionRateData": the production-rate
record after the purchase (an assistant can change it)}; a product that is one box also answers
"GachaId" (the box opened) and "RewardData" (the ids it drew, in draw order). A grant is {"Type", "ItemID"} with
"Currencies" and/or "Inventory" (and "Hours" for hourly earnings).

"SubmitStorePurchase"(IAPManager object, receipt text) answers one frame later on the object's
"OnCallComplete"(success, answer, error). The backend grants an order once, to one team, when the
receipt's signature is the store's, its package is this app, its product is an active product of the
catalog whose one cost is "USD" and whose full store id (app identifier + "." + bare id) the receipt
names, and the order is neither granted nor voided. Answers:
  granted:         (1, {"Receipts": [{"OrderId", "ProductId", "Status": "Granted", "AlreadyGranted": false,
                        "Grants": [...]}], "CurrencyData": {"Currencies"}}, "")
  again, same team:(1, {"Receipts": [{"OrderId", "ProductId", "Status": "AlreadyGranted",
                        "AlreadyGranted": true}], "CurrencyData"}, "")   (no "Grants", nothing changes)
  refused:         (0, {"Receipts": [{"OrderId", "Status": "Refused", "Definitive": true, "Reason"}],
                        "Definitive": true, "Reason"}, "ReceiptRefused")
  not now:         (0, {"Definitive": false, "Reason"}, reason)   (network down, the team changed,
                        storage refused: the purchase stays open and is submitted again later)
Reasons of a refusal: "DamagedReceipt", "BadSignature", "WrongPackage", "ProductMismatch",
"UnknownProduct", "InactiveProduct", "NotRealMoney", "Voided", "OtherTeam". The log names the order id,
never the receipt, its token or its signature.
"""
import math

import _qsdk
import qsdk
from qsdk import backend

CATALOG = "catalog"
STORE = "Store"
PURCHASES = "Purchases"
POSTER_BOX_PURCHASES = "PosterBoxPurchases"
TOTAL_REVENUE = "TotalRevenue"
# Bundles inside bundles deeper than this are refused (a loop of bundles would never end).
MAX_BUNDLE_DEPTH = 8
SECONDS_PER_HOUR = 3600

_grant_rules = {}
_product_rules = {}


def grant_rule(item_type):
    """Registers the grant rule of an item type, as a decorator (``@store.grant_rule("Boost")``) or with
    a check (``store.grant_rule("Boost")(rule, check)``). rule(team, item_id, item) gives the item and
    answers its grant {"Type", "ItemID", "Currencies"?, "Inventory"?}; check(item_id, item) answers None
    or why the item cannot be granted. Rules run only once every item of the purchase passed its check
    and the price was paid; a rule that raises undoes the whole command."""
    def register(rule, check=None):
        _grant_rules[item_type] = (rule, check)
        return rule
    return register


def product_rule(product_id):
    """Registers a rule of one product, as a decorator: rule(team, product_id) answers None, or why the
    product cannot be bought now (the purchase is then refused before anything is charged)."""
    def register(rule):
        _product_rules[product_id] = rule
        return rule
    return register


def _economy():
    from features import economy
    return economy


def _catalog():
    return qsdk.checked(qsdk.tuning(CATALOG) or {}, dict, {}, 'tuning "catalog"')


def _products():
    return qsdk.checked(_catalog().get("Products") or {}, dict, {}, 'tuning "catalog" Products')


def _items():
    return qsdk.checked(_catalog().get("Items") or {}, dict, {}, 'tuning "catalog" Items')


def _product(product_id):
    product = _products().get(product_id) if isinstance(product_id, str) else None
    return product if isinstance(product, dict) else None


def _item(item_id):
    item = _items().get(item_id) if isinstance(item_id, str) else None
    return item if isinstance(item, dict) else None


def _amounts(value, what):
    """{key: amount} of tuning, each a number from 0 to economy.MAX_AMOUNT; None when it is not such an
    object or an amount is not a number (logged once)."""
    if not isinstance(value, dict):
        qsdk.warn_once("%s is %r, not an object of amounts" % (what, value))
        return None
    amounts = {}
    for key, amount in value.items():
        if not isinstance(amount, (int, float)) or isinstance(amount, bool) or not math.isfinite(amount):
            qsdk.warn_once("%s.%s is %r, not a number" % (what, key, amount))
            return None
        amounts[key] = qsdk.checked(amount, float, 0, "%s.%s" % (what, key), 0, _economy().MAX_AMOUNT)
    return amounts


def _costs(product_id, product):
    """The product's price ladder, [{currency: amount}, ...]; None when "Cost" is missing, neither an
    object nor a list of objects, or holds an amount that is not a number (logged once)."""
    what = 'tuning "catalog" product %s Cost' % product_id
    cost = product.get("Cost")
    rungs = cost if isinstance(cost, list) else [cost]
    if cost is None or not rungs:
        qsdk.warn_once("%s is missing; the product cannot be bought" % what)
        return None
    ladder = []
    for number, rung in enumerate(rungs):
        amounts = _amounts(rung, "%s[%d]" % (what, number) if isinstance(cost, list) else what)
        if amounts is None:
            return None
        ladder.append(amounts)
    return ladder


def _is_real_money(ladder):
    return len(ladder) == 1 and "USD" in ladder[0]


def _store_sells(ladder):
    """Sold by the platform store: one cost, and "USD" its only currency."""
    return len(ladder) == 1 and list(ladder[0]) == ["USD"]


def _store(team):
    store = team.get(STORE)
    if not isinstance(store, dict):
        store = team[STORE] = {}
    return store


def _count(value):
    return int(value) if isinstance(value, (int, float)) and not isinstance(value, bool) else 0


# ---- levels of the price ladder --------------------------------------------------------------------

def assistant_level(team, item_id):
    """The level of an inventory item (an assistant): how many of it the team holds."""
    return _count(((team or {}).get(_economy().INVENTORY) or {}).get(item_id, 0))


def collectible_level(team, item_id):
    from features import collectibles
    return collectibles.level_of(team, item_id)


def is_poster_box(item_id):
    item = _item(item_id)
    if item is None or item.get("Type") != "Gacha":
        return False
    if item.get("IsPoster") is True:
        return True
    boxes = (((qsdk.tuning("collectibles") or {}).get("posters") or {}).get("GachaBoxes") or {})
    return isinstance(boxes, dict) and any(isinstance(box, dict) and box.get("id") == item_id
                                           for box in boxes.values())


def poster_box_purchases(team, item_id):
    return _count((((team or {}).get(STORE) or {}).get(POSTER_BOX_PURCHASES) or {}).get(item_id, 0))


def current_rung(team, product, ladder):
    """The index of the cost that applies now: the item's level (or a poster box's purchases) picks the
    rung, between the first and the last."""
    if len(ladder) == 1:
        return 0
    item_id = product.get("Item")
    item_type = (_item(item_id) or {}).get("Type")
    if item_type == "Inventory":
        level = assistant_level(team, item_id)
    elif item_type == "Collectible":
        level = collectible_level(team, item_id)
    elif item_type == "Gacha" and is_poster_box(item_id):
        level = poster_box_purchases(team, item_id)
    else:
        level = 0
    return min(max(level, 0), len(ladder) - 1)


@qsdk.function
def GetAssistantLevel(item_id):
    return assistant_level(qsdk.team(), item_id)


@qsdk.function
def GetCollectibleItemLevel(item_id):
    return collectible_level(qsdk.team(), item_id)


@qsdk.function
def IsGachaPosterBox(item_id):
    return is_poster_box(item_id)


@qsdk.function
def GetGachaPosterBoxPurchaseStat(item_id):
    return poster_box_purchases(qsdk.team(), item_id)


class CatalogManager(qsdk.ScriptObject):
    """The catalog as the script sees it, read-only."""

    def get_current_cost(self, product_id):
        product = _product(product_id)
        ladder = _costs(product_id, product) if product is not None else None
        return ladder[current_rung(qsdk.team(), product, ladder)] if ladder else {}

    def is_real_money(self, product_id):
        product = _product(product_id)
        ladder = _costs(product_id, product) if product is not None else None
        return bool(ladder) and _is_real_money(ladder)

    def get_purchase_count(self, product_id):
        return _count((((qsdk.team() or {}).get(STORE) or {}).get(PURCHASES) or {}).get(product_id, 0))


_catalog_manager = CatalogManager()


@qsdk.function
def get_catalog_manager():
    return _catalog_manager


# ---- the production the cash packs are priced on -------------------------------------------------

def production_ignoring_boosts(team):
    """The production-rate record of the current map with every boost, the video multiplier and the
    assistants left out (maps.production_rate without boosts): "map" (cash), "capacity_per_sec"."""
    from features import maps
    return maps.production_rate(team, boosts=False)


@qsdk.function
def are_hourly_earnings_offers_active():
    """Whether the catalog sells hourly earnings now: an active product of an "HourlyEarnings" item bought
    with game currency."""
    for product_id, product in _products().items():
        if not isinstance(product, dict) or product.get("Active") is not True:
            continue
        if (_item(product.get("Item")) or {}).get("Type") != "HourlyEarnings":
            continue
        ladder = _costs(product_id, product)
        if ladder and not _is_real_money(ladder):
            return True
    return False


def _hourly_products():
    """The active products of "HourlyEarnings" items bought with game currency, in catalog order."""
    found = []
    for product_id, product in _products().items():
        if not isinstance(product, dict) or product.get("Active") is not True:
            continue
        if (_item(product.get("Item")) or {}).get("Type") != "HourlyEarnings":
            continue
        ladder = _costs(product_id, product)
        if ladder and not _is_real_money(ladder):
            found.append(product_id)
    return found


@qsdk.function
def get_hourly_earnings_offers_tuning():
    """The product ids of the cash-advance packs the store sells now (empty when it sells none)."""
    return _hourly_products()


@qsdk.function
def inventory_can_purchase_item(item_id):
    """Whether an inventory item may be bought now. An item sold only by "NonConsumable" products is
    bought once per such product: it is for sale while the team holds fewer of it than there are of
    those products and one of them has not been bought. Items of other types, and inventory items any
    consumable product sells, are always for sale; an item the catalog does not know is not."""
    if not isinstance(item_id, str) or _item(item_id) is None:
        return False
    if _item(item_id).get("Type") != "Inventory":
        return True
    team = qsdk.team() or {}
    store = team.get(STORE) if isinstance(team.get(STORE), dict) else {}
    purchases = store.get(PURCHASES) if isinstance(store.get(PURCHASES), dict) else {}
    once = []
    for product_id, product in _products().items():
        if not isinstance(product, dict) or product.get("Active") is not True or product.get("Item") != item_id:
            continue
        if product.get("Type") != "NonConsumable":
            return True
        once.append(product_id)
    if not once:
        return False
    held = assistant_level(team, item_id)
    unbought = [pid for pid in once if _count(purchases.get(pid, 0)) == 0]
    return held < len(once) and bool(unbought)


@qsdk.function
def GetProductionRateDataIgnoreBoosts():
    rate = production_ignoring_boosts(qsdk.team())
    rate["map_per_hour"] = rate["map"] * SECONDS_PER_HOUR
    return rate


# ---- grants ---------------------------------------------------------------------------------------

def _check_item(item_id, depth=0, seen=()):
    """None when the item and everything it holds can be granted, else why not."""
    item = _item(item_id)
    if item is None:
        return "item %s is not in the catalog" % item_id
    item_type = item.get("Type")
    if item_type not in _grant_rules:
        return "item %s is of type %r, which has no grant rule" % (item_id, item_type)
    if item_type == "Bundle":
        if depth >= MAX_BUNDLE_DEPTH or item_id in seen:
            return "bundle %s holds itself or bundles nested deeper than %d" % (item_id, MAX_BUNDLE_DEPTH)
        contents = item.get("Items")
        if not isinstance(contents, list) or not all(isinstance(c, str) for c in contents):
            return "bundle %s has \"Items\" %r, not a list of item ids" % (item_id, contents)
        for content in contents:
            why = _check_item(content, depth + 1, seen + (item_id,))
            if why:
                return why
        return None
    check = _grant_rules[item_type][1]
    return check(item_id, item) if check is not None else None


def check_catalog_item(item_id):
    """None when the catalog item and everything it holds can be granted, else why not."""
    return _check_item(item_id)


def grant_catalog_item(team, item_id):
    """The grants of a catalog item that check_catalog_item accepted, given to the team."""
    return _grant_item(team, item_id)


def check_by_rule(item_type, item_id, item):
    """None when the grant rule of that type can grant the item (an item given outside the catalog)."""
    if item_type not in _grant_rules:
        return "type %r has no grant rule" % (item_type,)
    check = _grant_rules[item_type][1]
    return check(item_id, item) if check is not None else None


def grant_by_rule(team, item_type, item_id, item):
    """Gives an item that check_by_rule accepted by the grant rule of its type."""
    return _grant_rules[item_type][0](team, item_id, item)


def _grant_item(team, item_id):
    """The grants of an item checked by _check_item, given to the team."""
    item = _item(item_id)
    if item.get("Type") == "Bundle":
        grants = []
        for content in item["Items"]:
            for grant in _grant_item(team, content):
                grant.setdefault("Bundle", item_id)
                grants.append(grant)
        return grants
    return [_grant_rules[item["Type"]][0](team, item_id, item)]


def item_type(item_id):
    """The catalog item's "Type", or None for an item the catalog does not hold."""
    item = _item(item_id)
    return item.get("Type") if item is not None else None


def check_item(item_id):
    """None when the catalog item and everything it holds can be granted by the rules, else why not."""
    return _check_item(item_id)


def grant_item(team, item_id):
    """The grants of an item that check_item passed, given to the team (other features' rewards)."""
    return _grant_item(team, item_id)


def _item_amounts(item_id, item):
    return _amounts(item.get("Items") if item.get("Items") is not None else {},
                    'tuning "catalog" item %s Items' % item_id)


def _check_amounts(item_id, item):
    return None if _item_amounts(item_id, item) is not None else \
        "item %s has amounts that are not numbers" % item_id


def _grant_currency(team, item_id, item):
    amounts = _item_amounts(item_id, item)
    _economy().grant(team, amounts)
    return {"Type": "Currency", "ItemID": item_id, "Currencies": amounts}


def _check_hourly(item_id, item):
    amounts = _item_amounts(item_id, item)
    if amounts is None or "HourlyEarnings" not in amounts:
        return "item %s has no \"HourlyEarnings\" seconds" % item_id
    return None


def _grant_hourly(team, item_id, item):
    hours = int(_item_amounts(item_id, item)["HourlyEarnings"] // SECONDS_PER_HOUR)
    cash = hours * production_ignoring_boosts(team)["map"] * SECONDS_PER_HOUR
    cash = min(cash, _economy().MAX_AMOUNT)
    _economy().grant(team, {"Regular": cash})
    return {"Type": "HourlyEarnings", "ItemID": item_id, "Hours": hours, "Currencies": {"Regular": cash}}


def _check_inventory(item_id, item):
    contents = item.get("Items")
    if contents is None or isinstance(contents, list):
        return None
    return _check_amounts(item_id, item)


def _grant_inventory(team, item_id, item):
    contents = item.get("Items")
    if contents is None:
        counts = {item_id: 1}
    elif isinstance(contents, list):
        counts = {str(content): 1 for content in contents}
    else:
        counts = {key: int(value) for key, value in _item_amounts(item_id, item).items()}
    held = {}
    for inventory_id, count in counts.items():
        before = _count(((team.get(_economy().INVENTORY) or {}).get(inventory_id, 0)))
        held[inventory_id] = _economy().add_item(team, inventory_id, count) - before
    return {"Type": "Inventory", "ItemID": item_id, "Inventory": held}


grant_rule("Currency")(_grant_currency, _check_amounts)
grant_rule("HourlyEarnings")(_grant_hourly, _check_hourly)
grant_rule("Inventory")(_grant_inventory, _check_inventory)
# Bundles are granted through their contents (see _grant_item); the entry marks the type as known.
grant_rule("Bundle")(lambda team, item_id, item: {"Type": "Bundle", "ItemID": item_id})


def _totals(grants):
    currencies, inventory = {}, {}
    for grant in grants:
        for key, amount in (grant.get("Currencies") or {}).items():
            currencies[key] = currencies.get(key, 0) + amount
        for key, count in (grant.get("Inventory") or {}).items():
            inventory[key] = inventory.get(key, 0) + count
    return {"Currencies": currencies, "Inventory": inventory}


def _currency_data(team):
    return {"Currencies": dict((team or {}).get(_economy().CURRENCIES) or {})}


def _count_purchase(team, product_id, product):
    store = _store(team)
    purchases = store.get(PURCHASES) if isinstance(store.get(PURCHASES), dict) else None
    if purchases is None:
        purchases = store[PURCHASES] = {}
    purchases[product_id] = _count(purchases.get(product_id, 0)) + 1
    item_id = product.get("Item")
    if is_poster_box(item_id):
        boxes = store.get(POSTER_BOX_PURCHASES) if isinstance(store.get(POSTER_BOX_PURCHASES), dict) else None
        if boxes is None:
            boxes = store[POSTER_BOX_PURCHASES] = {}
        boxes[item_id] = _count(boxes.get(item_id, 0)) + 1


# ---- products bought with game currency ------------------------------------------------------------

def _refused(product_id, reason, team=None):
    qsdk.log_warning("CommandPurchaseProduct %s refused: %s" % (product_id, reason))
    return {"success": False, "Reason": reason, "CurrencyData": _currency_data(team)}


@qsdk.command
def CommandPurchaseProduct(product_id):
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    product = _product(product_id)
    if product is None:
        return _refused(product_id, "no such product", team)
    if product.get("Active") is not True:
        return _refused(product_id, "the product is not active", team)
    rule = _product_rules.get(product_id)
    why = rule(team, product_id) if rule is not None else None
    if why:
        return _refused(product_id, why, team)
    ladder = _costs(product_id, product)
    if ladder is None:
        return _refused(product_id, "its cost in tuning cannot be read", team)
    if _is_real_money(ladder):
        return _refused(product_id, "it is sold for real money, through the platform store", team)
    why = _check_item(product.get("Item"))
    if why:
        return _refused(product_id, why, team)
    cost = ladder[current_rung(team, product, ladder)]
    if not _economy().spend(team, cost):
        return _refused(product_id, "the cost %r cannot be paid" % cost, team)
    grants = _grant_item(team, product["Item"])
    _count_purchase(team, product_id, product)
    from features import maps
    answer = {"success": True, "CurrencyData": _currency_data(team), "Grants": grants, "Granted": _totals(grants),
              "Paid": cost, "ProductionRateData": maps.production_rate(team)}
    box = next((g for g in grants if isinstance(g, dict) and g.get("Type") == "Gacha"), None)
    if box is not None:
        # A box names itself and what it drew, for the reward-opening screen.
        from features import gacha
        answer["GachaId"] = gacha._box_of(box["ItemID"], _item(box["ItemID"]) or {})
        answer["RewardData"] = list(box.get("RewardData") or [])
    return answer


# ---- real-money purchases: the store's receipts ---------------------------------------------------

class _Refusal(Exception):
    def __init__(self, reason, order_id=""):
        Exception.__init__(self, reason)
        self.reason = reason
        self.order_id = order_id


def _text_field(record, key):
    value = record.get(key)
    return value if isinstance(value, str) and value else None


def _read_receipt(receipt):
    """(order id, bare product id) of a receipt the store signed for this app, for an active product the
    store sells; raises _Refusal."""
    import json
    try:
        envelope = json.loads(receipt) if isinstance(receipt, str) else None
    except ValueError:
        envelope = None
    if not isinstance(envelope, dict):
        raise _Refusal("DamagedReceipt")
    order_hint = _text_field(envelope, "TransactionID") or ""
    payload_text, signature = envelope.get("Payload"), envelope.get("Signature")
    if not isinstance(payload_text, str):
        raise _Refusal("DamagedReceipt", order_hint)
    if not backend.signature_valid("Store", payload_text, signature):
        raise _Refusal("BadSignature", order_hint)
    try:
        payload = json.loads(payload_text)
    except ValueError:
        payload = None
    if not isinstance(payload, dict):
        raise _Refusal("DamagedReceipt", order_hint)
    order_id, package, full_id = (_text_field(payload, key) for key in ("orderId", "packageName", "productId"))
    purchase_time = payload.get("purchaseTime")
    if (order_id is None or package is None or full_id is None or _text_field(payload, "purchaseToken") is None
            or not isinstance(purchase_time, int) or isinstance(purchase_time, bool)):
        raise _Refusal("DamagedReceipt", order_hint)
    if envelope.get("TransactionID") != order_id:
        raise _Refusal("DamagedReceipt", order_id)
    if package != backend.app_identifier():
        raise _Refusal("WrongPackage", order_id)
    if envelope.get("ProductID") != full_id:
        raise _Refusal("ProductMismatch", order_id)
    prefix = backend.app_identifier() + "."
    product_id = full_id[len(prefix):] if full_id.startswith(prefix) else None
    product = _product(product_id)
    if product is None:
        raise _Refusal("UnknownProduct", order_id)
    if product.get("Active") is not True:
        raise _Refusal("InactiveProduct", order_id)
    ladder = _costs(product_id, product)
    if ladder is None or not _store_sells(ladder):
        raise _Refusal("NotRealMoney", order_id)
    if _check_item(product.get("Item")):
        qsdk.log_error("Store order %s: %s" % (order_id, _check_item(product.get("Item"))))
        raise _Refusal("UnknownProduct", order_id)
    return order_id, product_id


def _grant_order(order_id, product_id):
    team = qsdk.team()
    product = _product(product_id)
    grants = _grant_item(team, product["Item"])
    revenue = team.get(TOTAL_REVENUE, 0)
    revenue = revenue if isinstance(revenue, (int, float)) and not isinstance(revenue, bool) else 0
    usd = _costs(product_id, product)[0]["USD"]
    team[TOTAL_REVENUE] = round(revenue + usd, 2)
    _count_purchase(team, product_id, product)
    backend.record_grant(order_id, product_id)
    return grants


_grant_command = backend.command("CommandGrantStorePurchase")(_grant_order)


def _not_now(reason):
    return 0, {"Definitive": False, "Reason": reason}, reason


def _check_and_grant(receipt):
    team_id = qsdk.team_id()
    try:
        order_id, product_id = _read_receipt(receipt)
        entry = backend.ledger_order(order_id)
        if entry is not None and entry["Voided"]:
            raise _Refusal("Voided", order_id)
        if entry is not None and entry["Team"] and entry["Team"] != team_id:
            raise _Refusal("OtherTeam", order_id)
    except _Refusal as refusal:
        qsdk.log_warning("Store receipt refused (%s): order %s" % (refusal.reason, refusal.order_id or "unknown"))
        record = {"OrderId": refusal.order_id, "Status": "Refused", "Definitive": True, "Reason": refusal.reason}
        return 0, {"Receipts": [record], "Definitive": True, "Reason": refusal.reason}, "ReceiptRefused"
    if entry is not None and entry["Team"] == team_id:
        qsdk.log("Store order %s was granted to this team before; nothing more is granted" % order_id)
        record = {"OrderId": order_id, "ProductId": product_id, "Status": "AlreadyGranted", "AlreadyGranted": True}
        return 1, {"Receipts": [record], "CurrencyData": _currency_data(qsdk.team())}, ""
    grants = _grant_command(order_id, product_id)
    qsdk.log("Store order %s granted: %s" % (order_id, product_id))
    record = {"OrderId": order_id, "ProductId": product_id, "Status": "Granted", "AlreadyGranted": False,
              "Grants": grants}
    return 1, {"Receipts": [record], "CurrencyData": _currency_data(qsdk.team())}, ""


def _answer_submission(iap_manager, team_id, receipt):
    failure = _qsdk.backend_request_failure()
    if failure is not None:
        answer = _not_now(str(failure))
    elif qsdk.team_id() != team_id or qsdk.team() is None:
        answer = _not_now("TeamChanged")
    else:
        try:
            answer = _check_and_grant(receipt)
        except backend.StorageRefused as refused:
            qsdk.log_error("A store receipt could not be checked or stored: %s" % refused)
            answer = _not_now("StorageUnavailable")
        except Exception as error:
            # Nothing was stored (the grant's command undoes itself); the purchase stays open.
            qsdk.report_error("A store receipt could not be granted: %s: %s" % (type(error).__name__, error))
            answer = _not_now("GrantFailed")
    qsdk.host.call_method(iap_manager, "OnCallComplete", *answer)


@qsdk.function
def SubmitStorePurchase(iap_manager, receipt):
    """Answers True at once; the backend's answer comes one frame later on iap_manager's
    "OnCallComplete"."""
    if not isinstance(iap_manager, int) or isinstance(iap_manager, bool):
        qsdk.log_error("SubmitStorePurchase: %r is not the object to answer" % type(iap_manager).__name__)
        return False
    qsdk.call_later(_answer_submission, iap_manager, qsdk.team_id(), receipt)
    return True


@backend.partner_notice("Store")
def _store_notice(payload):
    """The store's signed notices: a voided purchase (a refund) is recorded in the ledger."""
    if payload.get("notificationType") != "VoidedPurchase":
        return "the store's notice %r is not one the backend takes" % payload.get("notificationType")
    order_id, package, full_id = (_text_field(payload, key) for key in ("orderId", "packageName", "productId"))
    if order_id is None or full_id is None:
        return "the voided-purchase notice names no order or product"
    if package != backend.app_identifier():
        return "the voided-purchase notice is for another app"
    voided = payload.get("voidedTime")
    voided = voided / 1000.0 if isinstance(voided, (int, float)) and not isinstance(voided, bool) else qsdk.now()
    backend.record_void(order_id, full_id, voided)
    qsdk.log("Store order %s voided" % order_id)
    return True


# ---- the premium-to-cash conversion of the low-cash offer ----------------------------------------

def _conversion(team, station_id, index, upgrade_id, great_deal):
    """(cash, premium) of the offer: the upgrade's next cash cost and its premium conversion cost, or for
    the great deal the cash x "GreatDealMultiplier" for the premium x "GreatDealMultiplier" x
    "DiscountMultiplier", each in whole units (rounded down, as the offer shows them; a premium price
    that rounds to 0 costs 1). None when the upgrade has no cash cost with a conversion."""
    from features import maps
    if not isinstance(station_id, str) or not isinstance(upgrade_id, str):
        return None
    try:
        index = int(index)
    except (TypeError, ValueError):
        return None
    prices = maps._upgrade_price(team, station_id, index, upgrade_id)
    if prices is None or prices[1] is None or "Regular" not in prices[0]:
        return None
    cash, premium = prices[0]["Regular"], prices[1]["Premium"]
    if great_deal:
        settings = qsdk.checked((qsdk.tuning("game") or {}).get("ConvertPremiumToRegular") or {}, dict, {},
                                'tuning "game" ConvertPremiumToRegular')
        discount = qsdk.checked(settings.get("DiscountMultiplier", 0), float, 0,
                                'tuning "game" ConvertPremiumToRegular.DiscountMultiplier', 0, 1000)
        deal = qsdk.checked(settings.get("GreatDealMultiplier", 0), float, 0,
                            'tuning "game" ConvertPremiumToRegular.GreatDealMultiplier', 0, 1000)
        cash, premium = cash * deal, premium * deal * discount
    cash = min(math.floor(cash), _economy().MAX_AMOUNT)
    premium = math.floor(premium) if premium <= 0 or premium >= 1 else 1
    if cash <= 0 or premium <= 0:
        return None
    return cash, premium


@qsdk.function
def CanConvertPremiumToRegularForStationUpgrade(station_id, index, upgrade_id, great_deal):
    team = qsdk.team()
    offer = _conversion(team, station_id, index, upgrade_id, bool(great_deal))
    return offer is not None and _economy().can_afford(team, {"Premium": offer[1]})


@qsdk.command
def CommandConvertPremiumToRegularForStationUpgrade(station_id, index, upgrade_id, great_deal):
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    offer = _conversion(team, station_id, index, upgrade_id, bool(great_deal))
    if offer is None:
        qsdk.log_warning("Premium to cash for %s %s %s refused: no such offer" % (station_id, index, upgrade_id))
        return {"success": False, "Reason": "no such offer", "CurrencyData": _currency_data(team)}
    cash, premium = offer
    if not _economy().spend(team, {"Premium": premium}):
        qsdk.log_warning("Premium to cash for %s %s %s refused: %s premium cannot be paid"
                         % (station_id, index, upgrade_id, premium))
        return {"success": False, "Reason": "the premium price cannot be paid", "CurrencyData": _currency_data(team)}
    _economy().grant(team, {"Regular": cash})
    return {"success": True, "CurrencyData": _currency_data(team),
            "Granted": {"Currencies": {"Regular": cash}}, "Paid": {"Premium": premium}}
