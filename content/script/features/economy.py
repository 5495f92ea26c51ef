"""Balances and holdings of the active team.

Team document layout (shared with the other features):
  "Currencies": {currency type: amount}   e.g. {"Regular": 500, "Premium": 25}
  "Inventory":  {inventory id: quantity}

A starting balance or holding in tuning that is not a number is logged and 0 used; a starting balance
outside 0 to MAX_AMOUNT is logged and clamped; a stored balance that is not a number reads as 0 (logged
once per currency type).

Other feature modules change balances inside their own commands with the helpers below, imported inside
the function (``from features import economy``): ``economy.amount(team, type)``,
``economy.can_afford(team, costs)``, ``economy.spend(team, costs)``, ``economy.grant(team, costs)``,
``economy.add_item(team, item_id, quantity)``.
"""
import qsdk

CURRENCIES = "Currencies"
INVENTORY = "Inventory"
# The most of a currency one amount of tuning may give or ask (a starting balance, a price, a reward);
# more is logged once and clamped to it, so that no tuned amount can carry a balance towards what a
# number cannot hold.
MAX_AMOUNT = 1e12


def _setup():
    return qsdk.tuning("currencies") or {}


@qsdk.new_team
def _new_team(team, docs):
    setup = _setup()
    currencies = team.setdefault(CURRENCIES, {})
    starting = qsdk.checked(setup.get("Starting") or {}, dict, {}, 'tuning "currencies" Starting')
    for currency_type, value in starting.items():
        currencies.setdefault(currency_type, qsdk.checked(
            value, float, 0, 'tuning "currencies" Starting.%s' % currency_type, 0, MAX_AMOUNT))
    inventory = team.setdefault(INVENTORY, {})
    items = qsdk.checked(setup.get("StartingItems") or {}, dict, {}, 'tuning "currencies" StartingItems')
    for item_id, quantity in items.items():
        inventory.setdefault(item_id, qsdk.checked(
            quantity, int, 0, 'tuning "currencies" StartingItems.%s' % item_id))


_warned = set()


def amount(team, currency_type):
    value = ((team or {}).get(CURRENCIES) or {}).get(currency_type, 0)
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return float(value)
    if currency_type not in _warned:
        _warned.add(currency_type)
        qsdk.log_warning("The stored %s balance is %r, not a number; it reads as 0" % (currency_type, value))
    return 0.0


def can_afford(team, costs):
    """costs: {currency type: amount}. Real money ("USD") is not a balance and is never affordable here."""
    for currency_type, value in costs.items():
        if currency_type == "USD" or not amount(team, currency_type) >= float(value):
            return False
    return True


def spend(team, costs):
    """Takes the amounts if the team can afford all of them; answers whether it did."""
    if not can_afford(team, costs):
        return False
    currencies = team.setdefault(CURRENCIES, {})
    for currency_type, value in costs.items():
        currencies[currency_type] = _number(amount(team, currency_type) - float(value))
    return True


def grant(team, amounts):
    currencies = team.setdefault(CURRENCIES, {})
    for currency_type, value in amounts.items():
        currencies[currency_type] = _number(amount(team, currency_type) + float(value))


def add_item(team, item_id, quantity):
    """Adds (or, with a negative quantity, removes) items, kept between 0 and the item's "Limit"."""
    items = (qsdk.tuning("inventory") or {}).get("Items") or {}
    limit = int((items.get(item_id) or {}).get("Limit", 1))
    inventory = team.setdefault(INVENTORY, {})
    inventory[item_id] = max(0, min(limit, int(inventory.get(item_id, 0)) + int(quantity)))
    return inventory[item_id]


def _number(value):
    return int(value) if float(value).is_integer() else value


@qsdk.function
def get_currency_by_type(currency_type):
    return amount(qsdk.team(), currency_type)


@qsdk.function
def get_all_currency_amounts():
    return dict(((qsdk.team() or {}).get(CURRENCIES) or {}))


def _affordable(team, types, amounts, function):
    if types and amounts and "," not in types and "," not in amounts:
        # One currency (most prices): the same answer without building the lists.
        try:
            value = float(amounts)
        except ValueError:
            value = None
        if value is not None:
            return types != "USD" and amount(team, types) >= value
    type_list = [t for t in (types or "").split(",") if t]
    amount_list = [a for a in (amounts or "").split(",") if a]
    if not type_list or len(type_list) != len(amount_list):
        qsdk.log_error("%s: %d types for %d amounts" % (function, len(type_list), len(amount_list)))
        return False
    try:
        costs = {}
        for currency_type, value in zip(type_list, amount_list):
            costs[currency_type] = costs.get(currency_type, 0.0) + float(value)
    except ValueError:
        qsdk.log_error("%s: amounts are not numbers: %s" % (function, amounts))
        return False
    return can_afford(team, costs)


@qsdk.function
def has_currency(types, amounts):
    """types and amounts: comma-joined texts of equal length ("Regular,Premium", "1500,5")."""
    return _affordable(qsdk.team(), types, amounts, "has_currency")


@qsdk.function
def has_currency_each(types, amounts):
    """Several prices at once, each as has_currency takes it, the prices separated by ";"
    ("Regular;Regular,Premium", "1500;20,5"). Answers one boolean per price, in order."""
    type_groups = (types or "").split(";")
    amount_groups = (amounts or "").split(";")
    if len(type_groups) != len(amount_groups):
        qsdk.log_error("has_currency_each: %d prices for %d amounts" % (len(type_groups), len(amount_groups)))
        return [False] * len(type_groups)
    team = qsdk.team()
    currencies = (team or {}).get(CURRENCIES) or {}
    # Prices of one currency each (most prices) held as a number are answered here as _affordable
    # answers them, each balance read once; any other price, and an amount that is not a number,
    # through _affordable with its reports.
    single = "," not in (types or "") and "," not in (amounts or "")
    balances = {}
    answers = []
    for t, a in zip(type_groups, amount_groups):
        if single and t and a and t != "USD":
            balance = balances.get(t)
            if balance is None:
                held = currencies.get(t, 0)
                balance = balances[t] = float(held) if held.__class__ in (int, float) else False
            if balance is not False:
                try:
                    answers.append(balance >= float(a))
                    continue
                except ValueError:
                    pass
        answers.append(_affordable(team, t, a, "has_currency_each"))
    return answers


class InventoryManager(qsdk.ScriptObject):
    def has_item(self, item_id, quantity):
        return self.get_quantity(item_id) >= int(quantity or 0)

    def get_quantity(self, item_id):
        return int(((qsdk.team() or {}).get(INVENTORY) or {}).get(item_id, 0))


_inventory_manager = InventoryManager()


@qsdk.function
def get_inventory_manager():
    return _inventory_manager
