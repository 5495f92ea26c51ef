"""Tips: the script's tips manager, which says whether a tip may show now ("get_tips_manager"() answers
it; its "can_trigger_tip"(tip id, context[, index]) is asked for static tips without index and for
dynamic tips with the station index).

Tuning "tips": "Tips".<tip id> {"Type": "Static" | "Dynamic", "Trigger": [[condition, ...]]}.

A tip may show when tuning holds it with one of the two types and every condition of its trigger
that the script rules holds, read from the team document as it is now:
  ["Context", c]                      the toast's context is c
  ["Park", "AffordableStation"]       the current map offers a station the team owns none of, and its
                                      price can be paid now
  ["Park", "AffordableUpgrade"]       the next level of an upgrade of an owned station can be paid now
                                      (of the station named by the context at the index asked, when
                                      the context names a station of the map and an index is given)
  ["Park", "CustomersServed", op, n]  the customers served on the current map compare with n
                                      (op: "==", "!=", ">=", "<=", ">", "<")
Conditions of another first item ("Sim": the park simulation's live counts, customers turned away
among them) are the simulation's to answer on the client and pass here. A condition of a form the
script does not know fails, with one warning.
"""
import operator

import qsdk

TIPS = "tips"
TYPES = ("Static", "Dynamic")
OPERATORS = {"==": operator.eq, "!=": operator.ne, ">=": operator.ge, "<=": operator.le,
             ">": operator.gt, "<": operator.lt}


def _tip(tip_id):
    tips = (qsdk.tuning(TIPS) or {}).get("Tips")
    tip = tips.get(tip_id) if isinstance(tips, dict) and isinstance(tip_id, str) else None
    return tip if isinstance(tip, dict) else None


def _affordable_station(team):
    from features import economy, maps
    owned = maps.map_data(team).get("Stations") or {}
    for station_id in maps.station_entries(maps.current_tuning_key(team)):
        if owned.get(station_id):
            continue
        price = maps._station_price(team, station_id)
        if price is not None and economy.can_afford(team, price):
            return True
    return False


def _affordable_upgrade(team, context, index):
    from features import maps
    entries = maps.station_entries(maps.current_tuning_key(team))
    if context in entries and index is not None:
        candidates = [(context, int(index))]
    else:
        candidates = [(sid, i) for sid in entries for i in range(len(maps._instances(team, sid)))]
    for station_id, number in candidates:
        for upgrade_id in maps._upgrades(entries.get(station_id) or {}):
            if maps._upgrade_payment(team, station_id, number, upgrade_id) is not None:
                return True
    return False


def _customers_served(team):
    from features import maps
    served = (maps.map_data(team).get("SaveState") or {}).get("CustomersServed", 0)
    return served if isinstance(served, (int, float)) and not isinstance(served, bool) else 0


def _holds(tip_id, condition, team, context, index):
    if not isinstance(condition, list) or not condition:
        qsdk.warn_once("tip %s has the trigger condition %r, which is no list" % (tip_id, condition))
        return False
    kind = condition[0]
    if kind == "Context":
        return len(condition) == 2 and condition[1] == context
    if kind != "Park":
        return True
    fact = condition[1] if len(condition) > 1 else None
    if fact == "AffordableStation" and len(condition) == 2:
        return _affordable_station(team)
    if fact == "AffordableUpgrade" and len(condition) == 2:
        return _affordable_upgrade(team, context, index)
    if fact == "CustomersServed" and len(condition) == 4 and condition[2] in OPERATORS \
            and isinstance(condition[3], (int, float)) and not isinstance(condition[3], bool):
        return OPERATORS[condition[2]](_customers_served(team), condition[3])
    qsdk.warn_once("tip %s has the trigger condition %r, which the tips manager does not know"
                   % (tip_id, condition))
    return False


class TipsManager(qsdk.ScriptObject):
    def can_trigger_tip(self, tip_id, context, index=None):
        tip = _tip(tip_id)
        if tip is None or tip.get("Type") not in TYPES:
            return False
        trigger = tip.get("Trigger")
        if trigger is None:
            return True
        conditions = trigger[0] if isinstance(trigger, list) and trigger else None
        if not isinstance(conditions, list):
            qsdk.warn_once("tip %s has the trigger %r, whose first element is no list of conditions"
                           % (tip_id, trigger))
            return False
        team = qsdk.team() or {}
        return all(_holds(tip_id, condition, team, context, index) for condition in conditions)


_tips = TipsManager()


@qsdk.function
def get_tips_manager():
    return _tips
