"""Assistants: items the player buys that change a rule while owned ("Banker", "Ad_Pass", "Market_Guru",
"Franchise_Assistant").

Tuning "assistants": "RegularAssistantsDisabledInEvents", "upgrade_assistants_enabled", and
"assistants".<type> {"product_id", "upgrade_product_id", "display_conditions", "power" (the power when
owned: a multiplier, or the Banker's offline cap in seconds), "limited_power" (the same for a limited
ownership; "power" when absent), "base_power" (what applies without the assistant; 1 when absent)}.

Team document layout:
  "Inventory".<item id>: count; at least 1 is outright ownership (economy.py)
  "LimitedItems".<item id>: server time at which a limited ownership ends

Item ids: "<type>", "Event_<type>" (counts first on an event map), "Non_Event_<type>" (the fallback on other
maps). A limited ownership holds while the server time is at or before its end, and counts down on server
time. On the current map the record that counts is chosen as the game chooses it: the first item's outright
ownership, else (unless regular assistants are off on event maps) the fallback's outright or limited one,
else the first item's record.
"""
import qsdk

ASSISTANTS = "assistants"
LIMITED_ITEMS = "LimitedItems"
EVENT_PREFIX = "Event_"
NON_EVENT_PREFIX = "Non_Event_"
TYPES = ("Banker", "Ad_Pass", "Market_Guru", "Franchise_Assistant")
# The most an assistant's power may be (a multiplier, or the Banker's cap in seconds); more is clamped.
MAX_POWER = 30 * 24 * 3600.0


def _tuning():
    return qsdk.checked(qsdk.tuning(ASSISTANTS) or {}, dict, {}, 'tuning "assistants"')


def type_of(item_id):
    """The assistant type an item id names ("Event_Banker" -> "Banker")."""
    for prefix in (EVENT_PREFIX, NON_EVENT_PREFIX):
        if isinstance(item_id, str) and item_id.startswith(prefix):
            return item_id[len(prefix):]
    return item_id


def entry(assistant_type):
    entries = qsdk.checked(_tuning().get(ASSISTANTS) or {}, dict, {}, 'tuning "assistants" assistants')
    found = entries.get(assistant_type)
    return found if isinstance(found, dict) else {}


def _power(assistant_type, key, default):
    tuned = entry(assistant_type)
    value = tuned.get(key, tuned.get("power", default) if key == "limited_power" else default)
    return float(qsdk.checked(value, float, default,
                              'tuning "assistants" assistants.%s.%s' % (assistant_type, key), 0, MAX_POWER))


def owned(team, item_id):
    from features import economy
    count = ((team or {}).get(economy.INVENTORY) or {}).get(item_id, 0)
    return isinstance(count, (int, float)) and not isinstance(count, bool) and count >= 1


def limited_time_left(team, item_id):
    """Whole seconds left of a limited ownership; None when there is none (or it has ended)."""
    end = ((team or {}).get(LIMITED_ITEMS) or {}).get(item_id)
    if not isinstance(end, (int, float)) or isinstance(end, bool):
        return None
    left = int(end) - qsdk.now()
    return left if left >= 0 else None


def item_record(team, item_id):
    """The ownership record of an item id."""
    assistant_type = type_of(item_id)
    left = limited_time_left(team, item_id)
    return {"has_item": owned(team, item_id), "has_item_prefix": left is not None,
            "item_mult": _power(assistant_type, "power", 1.0),
            "item_prefix_mult": _power(assistant_type, "limited_power", 1.0),
            "item_prefix_time_remaining": left if left is not None else 0}


def _in_event(team):
    from features import maps
    return bool(maps.active(team).get("IsEvent", False))


def counted_record(team, assistant_type):
    """The record of the type that counts on the current map."""
    in_event = _in_event(team)
    first_id = EVENT_PREFIX + assistant_type if in_event else assistant_type
    fallback_id = assistant_type if in_event else NON_EVENT_PREFIX + assistant_type
    first = item_record(team, first_id)
    if first["has_item"]:
        return first
    if in_event and _tuning().get("RegularAssistantsDisabledInEvents") is True:
        return first
    fallback = item_record(team, fallback_id)
    if fallback["has_item"] or fallback["has_item_prefix"]:
        return fallback
    return first


def holds(team, assistant_type):
    """Owned outright or for a limited time on the current map."""
    record = counted_record(team, assistant_type)
    return record["has_item"] or record["has_item_prefix"]


def type_power(team, assistant_type):
    """The power of the type as it applies on the current map: the limited power while only a limited
    ownership counts, else the power."""
    record = counted_record(team, assistant_type)
    if not record["has_item"] and record["has_item_prefix"]:
        return record["item_prefix_mult"]
    return record["item_mult"]


@qsdk.function
def HasAssistant(assistant_type):
    return holds(qsdk.team(), assistant_type)


@qsdk.function
def CanUpgradeAssistant(name):
    """Whether the held assistant may be upgraded now: upgrades are on ("upgrade_assistants_enabled"), the
    type is known and held on the current map, and its tuning names an "upgrade_product_id". The name is
    the type after "Non_Event", as the client joins them, with or without the underscore."""
    if not isinstance(name, str):
        return False
    assistant_type = name[len("Non_Event"):] if name.startswith("Non_Event") else name
    if assistant_type.startswith("_"):
        assistant_type = assistant_type[1:]
    if _tuning().get("upgrade_assistants_enabled") is not True or not entry(assistant_type):
        return False
    upgrade = entry(assistant_type).get("upgrade_product_id")
    return isinstance(upgrade, str) and bool(upgrade) and holds(qsdk.team(), assistant_type)


@qsdk.function
def inventory_has_item_data(item_id, _assistant_form=None):
    """With the second argument: the assistant's ownership record. Without it: whether the item is held and
    the seconds left of its timed ownership."""
    team = qsdk.team()
    if not isinstance(item_id, str) or not item_id:
        qsdk.log_warning("inventory_has_item_data: %r is not an item id" % (item_id,))
        return {"has_item": False, "has_item_prefix": False, "item_time_remaining": 0}
    if _assistant_form is None:
        left = limited_time_left(team, item_id)
        return {"has_item": owned(team, item_id) or left is not None,
                "item_time_remaining": left if left is not None else 0}
    return item_record(team, item_id)


@qsdk.function
def GetAssistantPower(item_id, without_assistant):
    """With the flag: what applies without the assistant ("base_power"); without it: the item's power
    (its limited power when only a limited ownership holds)."""
    assistant_type = type_of(item_id)
    if without_assistant:
        return _power(assistant_type, "base_power", 1.0)
    team = qsdk.team()
    if not owned(team, item_id) and limited_time_left(team, item_id) is not None:
        return _power(assistant_type, "limited_power", 1.0)
    return _power(assistant_type, "power", 1.0)


@qsdk.function
def GetAssistantTypePower(assistant_type):
    return type_power(qsdk.team(), assistant_type)
