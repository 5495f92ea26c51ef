"""Developer commands of the backend, called by the developer menu. The SDK refuses every "DebugCommand..."
function unless the developer tools have turned them on, so an ordinary run cannot call them by name.

Team document fields kept here:
  "DebugTimeOffset":                          seconds the server clock is moved by (qsdk.now() adds it)
  "DebugHardCodedStationTransactionReturn":   bool, flipped by its toggle
  "ManagersActivatedCount":                   the count "DebugCommandSetManagersActivatedCount" sets

"DebugCommandAddCurrency"(type, amount): any currency type of tuning "currencies" Types; the amount may be
negative and the balance never falls below 0. "DebugCommandTimeTravel"(offset, _) stores the whole new
offset. "DebugCommandError"(kind): kind is "GameError", "KeyError" or "Client"; the next backend request
answers "DebugError<kind>". "GetRegistryServerTime"() answers the server time (offset included) in whole
seconds since 1970 UTC.
"""
import math

import _qsdk

import qsdk

TIME_OFFSET = "DebugTimeOffset"
HARD_CODED_RETURN = "DebugHardCodedStationTransactionReturn"
MANAGERS_ACTIVATED = "ManagersActivatedCount"
ERROR_KINDS = ("GameError", "KeyError", "Client")


def _finite(value, what):
    if isinstance(value, bool) or not isinstance(value, (int, float)) or not math.isfinite(value):
        raise ValueError("%s is %r, not a finite number" % (what, value))
    return value


def _team():
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    return team


@qsdk.command
def DebugCommandAddCurrency(currency_type, amount):
    from features import economy
    types = (qsdk.tuning("currencies") or {}).get("Types") or []
    if currency_type not in types:
        raise ValueError("%r is not a currency type of the tuning" % (currency_type,))
    amount = _finite(amount, "the amount")
    team = _team()
    now = economy.amount(team, currency_type)
    new = max(0.0, min(economy.MAX_AMOUNT * 1000, now + float(amount)))
    team.setdefault(economy.CURRENCIES, {})[currency_type] = economy._number(new)
    return {"Type": currency_type, "Amount": economy._number(new)}


@qsdk.command
def DebugCommandTimeTravel(offset, _refresh=True):
    seconds = _finite(offset, "the time offset")
    team = _team()
    team[TIME_OFFSET] = int(seconds) if float(seconds).is_integer() else float(seconds)
    return {TIME_OFFSET: team[TIME_OFFSET]}


@qsdk.function
def GetRegistryServerTime():
    return qsdk.now()


@qsdk.command
def DebugCommandSetManagersActivatedCount(count):
    count = _finite(count, "the count")
    if count < 0:
        raise ValueError("the count %r is negative" % (count,))
    _team()[MANAGERS_ACTIVATED] = int(count)


@qsdk.command
def DebugCommandToggleHardCodedStationTransactionReturn():
    team = _team()
    team[HARD_CODED_RETURN] = not bool(team.get(HARD_CODED_RETURN, False))
    return {HARD_CODED_RETURN: team[HARD_CODED_RETURN]}


@qsdk.function
def DebugCommandError(kind):
    if kind not in ERROR_KINDS:
        raise ValueError("%r is not an error kind (%s)" % (kind, ", ".join(ERROR_KINDS)))
    _qsdk.fail_next_request("DebugError" + kind)
