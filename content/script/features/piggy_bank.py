"""Piggy banks: savings that grow while the player plays and are bought, usually for real money, for
what they hold.

Backend data of the stand-in (no tuning holds it): BANKS, {bank id: definition}. A definition is what
"get_bank_tuning" answers for the bank, plus the backend's own "AutoStart":
  "Currency":       the currency the bank saves and grants ("Premium")
  "ProductID":      the catalog product that sells the bank; its item is of type "Bank" and its item id
                    is the bank id
  "MinPurchasable": the amount from which the bank can be bought (0 or less: from the start)
  "Max":            the capacity; the amount never grows past it
  "Min", "Levels":  the bank's level range (the developer read-out's levels)
  "Increments":     {requirement type: currency per unit}; the types are "CustomersServed" (a customer
                    served at a station), "UpgradesPurchased" (a station upgrade bought) and
                    "StationsPurchased" (a station bought). Fractions add up: the amount is the whole
                    part of what the progress has earned since the bank started.
  "Timeout":        seconds the bank lasts after "StartedAt" (0 or less: no time limit)
  "BannerText", "DiscountText": optional [text id, format arguments...] of the bank's price banner
  "AutoStart":      the bank starts by itself: with a new game, and again after it expired

Team document layout:
  "PiggyBanks": {bank id: {"Amount": whole currency saved (at most "Max"), "StartedAt": server time it
                           started, "Earned": the currency earned since it started, with its fraction,
                           past "Max" too}}
  A bank in it is active; the others are not.

Rules:
- "CommandUpdatePiggyBanks" ends each active bank whose time is up ("StartedAt" + "Timeout" at or before
  now) and starts each "AutoStart" bank that is not active, calling the game back
  (`HandlePiggyBankUnlocked`(bank id)) for each bank it starts.
- The station transaction, station upgrade and station purchase commands grow every active bank by its
  increment for that progress, capped at "Max". Each whole unit earned calls the game back
  (`HandlePiggyBankValueChanged`(bank id, increment)) BEFORE "Amount" changes, so that the game reads
  the amount from before the increment while it handles the call; a full bank still calls back with
  what it would have gained (its amount stays at "Max"), which the game shows as "FULL".
- Buying the bank's product grants "Amount" of the bank's currency and starts the bank again at 0 (its
  "StartedAt" now). A bank that is not active or not yet purchasable cannot be bought: the purchase is
  refused before anything is paid.
- "DebugCommandResetPiggyBanks" ends every bank (the auto-started ones start again at the next update);
  "DebugCommandClaimPiggyBank"(bank id) grants an active bank's amount and starts it again, as a
  purchase would, without one.
"""
import math

import qsdk

PIGGY_BANKS = "PiggyBanks"
BANK_ITEM_TYPE = "Bank"
CUSTOMERS_SERVED = "CustomersServed"
UPGRADES_PURCHASED = "UpgradesPurchased"
STATIONS_PURCHASED = "StationsPurchased"
# The backend's own keys of a definition, which "get_bank_tuning" does not answer.
_BACKEND_KEYS = ("AutoStart",)

BANKS = {
    "piggy_gems": {
        "Currency": "Premium",
        "ProductID": "piggy_bank_gems",
        "MinPurchasable": 150,
        "Max": 600,
        "Min": 150,
        "Levels": 3,
        "Increments": {CUSTOMERS_SERVED: 0.02, UPGRADES_PURCHASED: 1, STATIONS_PURCHASED: 10},
        "Timeout": 0,
        "BannerText": ["PIGGY_BANNER_VALUE", "3"],
        "DiscountText": ["PIGGY_DISCOUNT", "70"],
        "AutoStart": True,
    },
}


def _number(value, default=0):
    if isinstance(value, bool) or not isinstance(value, (int, float)) or value != value:
        return default
    return value


def definition(bank_id):
    bank = BANKS.get(bank_id) if isinstance(bank_id, str) else None
    return bank if isinstance(bank, dict) else None


def _maximum(bank):
    return max(0, int(_number(bank.get("Max"), 0)))


def _banks(team):
    banks = (team or {}).get(PIGGY_BANKS)
    return banks if isinstance(banks, dict) else {}


def _active(team, bank_id):
    state = _banks(team).get(bank_id)
    return state if isinstance(state, dict) and definition(bank_id) is not None else None


def amount(team, bank_id):
    state = _active(team, bank_id)
    return int(_number(state.get("Amount"), 0)) if state is not None else 0


def purchasable(team, bank_id):
    bank = definition(bank_id)
    if bank is None or _active(team, bank_id) is None:
        return False
    return amount(team, bank_id) >= int(_number(bank.get("MinPurchasable"), 0))


def _expired(state, bank, now):
    timeout = int(_number(bank.get("Timeout"), 0))
    return timeout > 0 and int(_number(state.get("StartedAt"), 0)) + timeout <= now


def _start(team, bank_id):
    team.setdefault(PIGGY_BANKS, {})[bank_id] = {"Amount": 0, "StartedAt": qsdk.now(), "Earned": 0.0}


class PiggyBankManager(qsdk.ScriptObject):
    def get_active_banks(self):
        team = qsdk.team()
        return {bank_id: {"Amount": amount(team, bank_id),
                          "StartedAt": int(_number(state.get("StartedAt"), 0))}
                for bank_id, state in _banks(team).items() if _active(team, bank_id) is not None}

    def get_bank_tuning(self, bank_id):
        bank = definition(bank_id)
        if bank is None:
            return {}
        return {key: value for key, value in bank.items() if key not in _BACKEND_KEYS}


_manager = PiggyBankManager()


@qsdk.function
def get_piggy_bank_manager():
    return _manager


@qsdk.command
def CommandUpdatePiggyBanks():
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    now = qsdk.now()
    for bank_id in list(_banks(team).keys()):
        bank = definition(bank_id)
        state = _banks(team)[bank_id]
        if bank is None or not isinstance(state, dict) or _expired(state, bank, now):
            del team[PIGGY_BANKS][bank_id]
    started = []
    for bank_id, bank in BANKS.items():
        if bank.get("AutoStart") is True and bank_id not in _banks(team):
            _start(team, bank_id)
            started.append(bank_id)
    for bank_id in started:
        qsdk.host.call("HandlePiggyBankUnlocked", bank_id)
    return None


def grow(team, requirement, units):
    """Adds what `units` of the progress `requirement` earn to every active bank, capped at "Max"; called
    inside the commands of that progress. Each whole unit of currency earned is told to the game before
    the amount changes, also once the bank is full (the amount then stays at "Max"), so that the game
    can tell the player the bank is full."""
    if team is None or units <= 0:
        return
    for bank_id in list(_banks(team).keys()):
        state = _active(team, bank_id)
        if state is None:
            continue
        bank = definition(bank_id)
        increments = bank.get("Increments")
        rate = _number(increments.get(requirement), 0) if isinstance(increments, dict) else 0
        if rate <= 0:
            continue
        before = amount(team, bank_id)
        earned_before = max(float(before), float(_number(state.get("Earned"), before)))
        # Kept below what a float holds exactly, so the whole units stay countable.
        earned = min(float(economy_limit()), earned_before + rate * units)
        increment = int(math.floor(earned + 1e-9)) - int(math.floor(earned_before + 1e-9))
        if increment > 0:
            qsdk.host.call("HandlePiggyBankValueChanged", bank_id, increment)
        state["Earned"] = earned
        state["Amount"] = min(_maximum(bank), int(math.floor(earned + 1e-9)))


def economy_limit():
    from features import economy
    return economy.MAX_AMOUNT


def _claim(team, bank_id):
    """Grants the bank's amount of its currency and starts the bank again; the grant record."""
    from features import economy
    bank = definition(bank_id)
    currency = bank.get("Currency") if isinstance(bank.get("Currency"), str) else "Premium"
    saved = amount(team, bank_id)
    economy.grant(team, {currency: saved})
    _start(team, bank_id)
    # The store's purchase report reads the premium a bank granted from "PiggyBankPurchase".
    return {"Type": BANK_ITEM_TYPE, "ItemID": bank_id, "Currencies": {currency: saved},
            "PiggyBankPurchase": {"PremiumCount": saved if currency == "Premium" else 0}}


def _check_bank_item(item_id, _item):
    if definition(item_id) is None:
        return "bank %s is not a piggy bank of the backend" % item_id
    team = qsdk.team()
    if _active(team, item_id) is None:
        return "bank %s is not active" % item_id
    if not purchasable(team, item_id):
        return "bank %s holds %d, less than it can be bought for" % (item_id, amount(team, item_id))
    return None


def _grant_bank_item(team, item_id, _item):
    return _claim(team, item_id)


def _register_grant_rule():
    from features import store
    store.grant_rule(BANK_ITEM_TYPE)(_grant_bank_item, _check_bank_item)


_register_grant_rule()


@qsdk.command
def DebugCommandResetPiggyBanks():
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    team[PIGGY_BANKS] = {}
    return None


@qsdk.command
def DebugCommandClaimPiggyBank(bank_id):
    team = qsdk.team()
    if _active(team, bank_id) is None:
        raise ValueError("%r is not an active piggy bank" % (bank_id,))
    return _claim(team, bank_id)
