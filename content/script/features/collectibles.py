"""Collectibles: collectible cars and customers and mythic managers ("global upgrades") and posters, their
levels, copies, claims and boosts, the collectibles screen's answers and the "Collectible" grant rule.

Tuning "collectibles":
  "UnlockConditions"            condition sets that unlock the feature (read by the client)
  "global_upgrades": {"Enabled", "PoolPercentage", "LevelUpEnabled", "Items": {id: item}, "ActiveList": [id]}
  "posters":         {"Enabled", "UnlockConditions", "GachaBoxes": {name: {"id", "AllMapsActsCompleted"}}, "Items"}
An item (the keys the client reads, and the stand-in's own):
  "type"        "Purchasable" (bought once through "product_id"), "ComingSoon" (a placeholder that cannot be
                owned), anything else: levelled by copies
  "catagory"    (spelled so) "Cars", "Customers" or "Managers"; a poster's rarity "Common", "Rare",
                "Legendary" or "Mythic"
  "item_id"     its catalog item: for cars, customers and posters the collectible's own id, a catalog item
                {"Type": "Collectible", "Items": [inventory item]}; for a manager a "Manager" catalog item
  "product_id"  the catalog product that sells a purchasable
  "multipliers" [the boost at level 1, at level 2, ...]: the maximum level is its length (1 when absent)
  "copies"      [copies needed at level 1 to reach level 2, at level 2 to reach 3, ...]; the first copy
                always unlocks (level 0 -> 1), a purchasable has one level
  "stat"        what the boost multiplies: "Value" (a service's earnings), "Capacity" (the customers a
                service takes) or "Duration" (divides a service's time); an unknown stat counts as "Value"
  "stations"    the stations it boosts, or ["All"] (the default)
  "acts"        acts to complete (on every map) before it is listed; "Locked" until then
  "model", "path"   a car's or customer's model name and its path below the collectibles model folder
  "global_upgrade", "level_to_reach"   a poster's: the global upgrade its level earns, and that level
  "poster_id"   a global upgrade's: the poster that earns it
  "game_type"   "events" for a collectible earned in live events
A mythic manager's level is its manager's level on the current map (features/managers.py), 0 unowned.

Team "Collectibles".<collectible id>: {"level": 0.., "progress": copies towards the next level}. A
catalog item that no collectible names keeps its record under its own id (its level counts its copies).

The free tutorial products ("customer_pilgrim_purchase_free", "customer_cometcar_purchase_free") cost
nothing and are sold only until their tutorial ("Tutorial_GlobalUpgrades", "Tutorial_Franchise") is
complete.

Rules: a "Collectible" grant adds one copy. At level 0 it unlocks (level 1); a purchasable is bought
once (a second grant is refused by raising). Afterwards a copy adds progress; progress that reaches the
level's need levels it up at once, the copies beyond it carried over, except for a global upgrade while
"global_upgrades"."LevelUpEnabled" is true: then the full progress waits for the player's claim
("CanClaim", "CommandClaimCollectible"). At the maximum level a copy changes nothing. A poster that
reaches its "level_to_reach" earns its global upgrade, which is claimed with "CommandClaimGlobalUpgrade"
(poster id). Commands that find nothing to claim raise, and the team is left unchanged.

"GetCollectiblePresentationData"(id, n) answers n + 1 states, read by the card from the last to the
first: element n is the state before the first of the n copies the player just received, element k - 1
the state after the copy applied to element k, element 0 the state now. "leveled_up" is set on an
element whose next copy unlocks or levels the collectible up. The states are found by taking the copies
back one at a time by the rules above (a collectible at its maximum level is taken back to one copy
short of it); a state before the first copy ever is level 0 and repeats when n exceeds the copies held.
Each state: {"level", "max_level", "Maxed", "leveled_up", "cur_progress", "required_progress",
"claimable_data", "boost_data"} (boost_data shaped like "GetCollectibleBoost").

The production rate ("GetProductionRateData", maps.production_rate) applies every owned collectible's
boost at its level (mythic managers aside) to the figures of the stations it names, after the managers'
powers: "map_steady" holds their share, "map_steady_no_collectibles" the stations' alone, and
"capacity_per_sec" the customers they add. The collectibles screen's "Stats" are the differences one
category's collectibles make to those steady rates, per hour.
"""
import _qsdk
import qsdk

ROOT = "collectibles"
COLLECTIBLES = "Collectibles"
LEVEL = "level"
PROGRESS = "progress"
POSTERS = "posters"
GLOBAL_UPGRADES = "global_upgrades"
CATEGORIES = (POSTERS, GLOBAL_UPGRADES)
PURCHASABLE = "Purchasable"
COMING_SOON = "ComingSoon"
MANAGERS = "Managers"
CARS = "Cars"
CUSTOMERS = "Customers"
RARITIES = ("Common", "Rare", "Legendary", "Mythic")
SECONDS_PER_HOUR = 3600
# The station figure each boost "stat" changes (a duration is divided by the multiplier).
STAT_FIGURES = {"Value": "value", "Capacity": "capacity", "Duration": "duration"}
# The free products of the tutorials that buy a collectible, sold only until their tutorial is complete.
FREE_TUTORIAL_PRODUCTS = {"customer_pilgrim_purchase_free": "Tutorial_GlobalUpgrades",
                          "customer_cometcar_purchase_free": "Tutorial_Franchise"}
# The most levels an item may have (a longer list is cut, with a warning).
MAX_LEVELS = 100
# The largest boost a level may give (a larger one is taken as this).
MAX_MULTIPLIER = 100.0


# ---- tuning ------------------------------------------------------------------------------------------

def _root():
    return qsdk.checked(qsdk.tuning(ROOT) or {}, dict, {}, 'tuning "collectibles"')


def section(name):
    return qsdk.checked(_root().get(name) or {}, dict, {}, 'tuning "collectibles" %s' % name)


def items(name):
    return qsdk.checked(section(name).get("Items") or {}, dict, {}, 'tuning "collectibles" %s Items' % name)


def category(item_id):
    """"posters" or "global_upgrades" when that category's "Items" lists the id, else ""."""
    for name in CATEGORIES:
        if isinstance(item_id, str) and item_id in items(name):
            return name
    return ""


def entry(col_id):
    """(category, item tuning) of a collectible id, or ("", None)."""
    name = category(col_id)
    if not name:
        return "", None
    item = items(name)[col_id]
    if not isinstance(item, dict):
        qsdk.warn_once('tuning "collectibles" %s Items %s is %r, not an object' % (name, col_id, item))
        return "", None
    return name, item


def _collectible_of_item(item_id):
    """The collectible id that a catalog item id names: its own id, else the item whose "item_id" it is."""
    if category(item_id):
        return item_id
    for name in CATEGORIES:
        for col_id, item in items(name).items():
            if isinstance(item, dict) and item.get("item_id") == item_id:
                return col_id
    return None


def _numbers(value, kind, what):
    if value is None:
        return []
    if not isinstance(value, list):
        qsdk.warn_once("%s is %r, not a list" % (what, value))
        return []
    numbers = []
    for index, number in enumerate(value[:MAX_LEVELS]):
        numbers.append(qsdk.checked(number, kind, 1 if kind is int else 1.0, "%s[%d]" % (what, index), 1
                                    if kind is int else 0.0, None))
    if len(value) > MAX_LEVELS:
        qsdk.warn_once("%s has more than %d levels; the rest are left out" % (what, MAX_LEVELS))
    return numbers


def _multipliers(col_id, item):
    return [min(m, MAX_MULTIPLIER) for m in
            _numbers(item.get("multipliers"), float, 'tuning "collectibles" item %s multipliers' % col_id)]


def max_level(col_id, item):
    if item.get("type") == PURCHASABLE:
        return 1
    if item.get("catagory") == MANAGERS:
        from features import managers
        return max(1, managers._max_level(_manager_id(item)))
    return max(1, len(_multipliers(col_id, item)))


def need(col_id, item, level):
    """Copies needed at that level to reach the next: 1 at level 0, 0 at the maximum."""
    top = max_level(col_id, item)
    if level >= top:
        return 0
    if level <= 0:
        return 1
    if item.get("catagory") == MANAGERS:
        from features import managers
        return max(0, managers._total_dupes(level + 1) - managers._total_dupes(level))
    copies = _numbers(item.get("copies"), int, 'tuning "collectibles" item %s copies' % col_id)
    return copies[level - 1] if level - 1 < len(copies) else 1


def _type(item, col_id=None):
    value = item.get("type")
    if not isinstance(value, str):
        qsdk.warn_once('tuning "collectibles" item %s has no "type" (%r); it is levelled by copies'
                       % (col_id if col_id is not None else item.get("item_id"), value))
        return ""
    return value


def _catagory(col_id, item, name):
    value = item.get("catagory")
    if isinstance(value, str):
        return value
    fallback = "Common" if name == POSTERS else CARS
    qsdk.warn_once('tuning "collectibles" item %s has no "catagory" (%r); it counts as %s' % (col_id, value, fallback))
    return fallback


def _rarity(col_id, item):
    rarity = _catagory(col_id, item, POSTERS)
    if rarity not in RARITIES:
        qsdk.warn_once('tuning "collectibles" poster %s has the rarity %r; it counts as "Common"' % (col_id, rarity))
        return "Common"
    return rarity


def _level_up_waits_for_claim(name):
    return name == GLOBAL_UPGRADES and section(GLOBAL_UPGRADES).get("LevelUpEnabled") is True


# ---- the team's records -------------------------------------------------------------------------------

def _count(value):
    return int(value) if isinstance(value, (int, float)) and not isinstance(value, bool) and value > 0 else 0


def _records(team, create=False):
    records = (team or {}).get(COLLECTIBLES)
    if not isinstance(records, dict):
        if not create:
            return {}
        records = team[COLLECTIBLES] = {}
    return records


def _manager_id(item):
    from features import store
    catalog_item = store._item(item.get("item_id")) or {}
    contents = catalog_item.get("Items")
    return contents[0] if isinstance(contents, list) and contents and isinstance(contents[0], str) else None


def state(team, col_id):
    """(level, progress) of a collectible for the team."""
    name, item = entry(col_id)
    if item is not None and item.get("catagory") == MANAGERS:
        from features import managers
        record = managers.record(team, _manager_id(item))
        if not isinstance(record, dict):
            return 0, 0
        level = _count(record.get("level", 1))
        return level, max(0, _count(record.get("dupes")) - managers._total_dupes(level))
    record = _records(team).get(col_id)
    if isinstance(record, dict):
        return _count(record.get(LEVEL)), _count(record.get(PROGRESS))
    return _count(record), 0


def level_of(team, item_id):
    """The level of the collectible a catalog item id names (store.py prices its copies by it)."""
    col_id = _collectible_of_item(item_id)
    return state(team, col_id if col_id is not None else item_id)[0]


def _set_state(team, col_id, level, progress):
    _records(team, create=True)[col_id] = {LEVEL: level, PROGRESS: progress}


def _add_copy(col_id, item, name, level, progress):
    """The (level, progress) after one copy, by the rules."""
    top = max_level(col_id, item)
    if level >= top:
        return level, progress
    if level <= 0:
        return 1, 0
    progress += 1
    if not _level_up_waits_for_claim(name):
        while level < top and progress >= need(col_id, item, level):
            progress -= need(col_id, item, level)
            level += 1
        if level >= top:
            progress = 0
    return level, progress


def _take_copy(col_id, item, name, level, progress):
    """The (level, progress) before the last copy, by the rules (see the module's text)."""
    if level <= 0:
        return 0, 0
    if level >= max_level(col_id, item):
        return (0, 0) if level <= 1 else (level - 1, need(col_id, item, level - 1) - 1)
    if progress > 0:
        return level, progress - 1
    if level == 1:
        return 0, 0
    if _level_up_waits_for_claim(name):
        return level, 0
    return level - 1, need(col_id, item, level - 1) - 1


def _claimable(team, col_id, name, item, level=None):
    """The "claimable_data" of a poster that earns a global upgrade, or of a global upgrade a poster earns;
    None for others. level: the poster's level to judge by (the team's when None)."""
    if name == POSTERS:
        poster_id, poster = col_id, item
    else:
        poster_id = item.get("poster_id")
        poster_name, poster = entry(poster_id) if isinstance(poster_id, str) and poster_id else ("", None)
        if poster_name != POSTERS:
            return None
    gu_id = poster.get("global_upgrade")
    if not isinstance(gu_id, str) or not gu_id:
        return {"global_upgrade": "", "level_to_reach": 0, "can_claim": False} if name == POSTERS else None
    to_reach = qsdk.checked(poster.get("level_to_reach", 1), int, 1,
                            'tuning "collectibles" poster %s level_to_reach' % poster_id, 1, None)
    poster_level = state(team, poster_id)[0] if level is None or name != POSTERS else level
    can = poster_level >= to_reach and state(team, gu_id)[0] == 0 and bool(entry(gu_id)[1])
    return {"global_upgrade": gu_id, "level_to_reach": to_reach, "can_claim": can}


def _data(team, col_id, level, progress):
    name, item = entry(col_id)
    if item is None:
        return {"level": level, "max_level": 0, "Maxed": False, "cur_progress": 0, "required_progress": 0,
                "poster_id": ""}
    top = max_level(col_id, item)
    data = {"level": level, "max_level": top, "Maxed": level >= top, "cur_progress": progress,
            "required_progress": need(col_id, item, level), "poster_id": ""}
    if name == GLOBAL_UPGRADES and isinstance(item.get("poster_id"), str):
        data["poster_id"] = item["poster_id"]
    claimable = _claimable(team, col_id, name, item, level)
    if claimable is not None:
        data["claimable_data"] = claimable
    return data


def _boost(col_id, level):
    name, item = entry(col_id)
    if item is None:
        return {"stations": ["All"], "cur_mult": 1.0, "next_mult": 1.0, "max_mult": 1.0, "stat": "Value"}
    mults = _multipliers(col_id, item) or [1.0]
    stations = item.get("stations")
    if not isinstance(stations, list) or not stations or not all(isinstance(s, str) for s in stations):
        stations = ["All"]
    stat = item.get("stat") if isinstance(item.get("stat"), str) else "Value"
    cur = mults[min(level, len(mults)) - 1] if level > 0 else 1.0
    nxt = mults[min(level, len(mults) - 1)]
    return {"stations": list(stations), "cur_mult": cur, "next_mult": nxt, "max_mult": mults[-1], "stat": stat}


def _known(col_id, what):
    name, item = entry(col_id)
    if item is None:
        qsdk.log_warning("%s: %r is not a collectible of tuning \"collectibles\"" % (what, col_id))
    return name, item


# ---- questions -----------------------------------------------------------------------------------------

@qsdk.function
def GetCollectibleData(col_id):
    _known(col_id, "GetCollectibleData")
    level, progress = state(qsdk.team(), col_id)
    return _data(qsdk.team(), col_id, level, progress)


@qsdk.function
def GetCollectibleBoost(col_id, item_id=None, _include_next=None):
    _known(col_id, "GetCollectibleBoost")
    return _boost(col_id, state(qsdk.team(), col_id)[0])


@qsdk.function
def GetCollectiblePresentationData(col_id, copies):
    name, item = _known(col_id, "GetCollectiblePresentationData")
    team = qsdk.team()
    n = qsdk.checked(copies, int, 0, "GetCollectiblePresentationData copies", 0, MAX_LEVELS * 10)
    level, progress = state(team, col_id)
    states = [(level, progress)]
    for _ in range(n):
        if item is None:
            level, progress = max(0, level - 1), 0
        else:
            level, progress = _take_copy(col_id, item, name, level, progress)
        states.append((level, progress))
    answer = []
    for index, (level, progress) in enumerate(states):
        record = _data(team, col_id, level, progress)
        record["leveled_up"] = index > 0 and states[index - 1][0] > level
        record["boost_data"] = _boost(col_id, level)
        record.setdefault("claimable_data", {"global_upgrade": "", "can_claim": False})
        answer.append(record)
    return answer


def _can_claim(team, col_id):
    name, item = entry(col_id)
    if item is None:
        return False
    level, progress = state(team, col_id)
    kind = _type(item)
    if kind == COMING_SOON:
        return False
    if kind == PURCHASABLE:
        return level == 0
    if item.get("catagory") == MANAGERS:
        return False
    if level == 0 and name == GLOBAL_UPGRADES:
        claimable = _claimable(team, col_id, name, item)
        return bool(claimable and claimable["can_claim"])
    required = need(col_id, item, level)
    return level > 0 and required > 0 and progress >= required


@qsdk.function
def CanClaimPoster(poster_id):
    if category(poster_id) != POSTERS:
        qsdk.log_warning("CanClaimPoster: %r is not a poster of tuning \"collectibles\"" % (poster_id,))
        return False
    return _can_claim(qsdk.team(), poster_id)


@qsdk.function
def CanClaim(col_id):
    _known(col_id, "CanClaim")
    return _can_claim(qsdk.team(), col_id)


@qsdk.function
def GetCollectibleType(col_id):
    _known(col_id, "GetCollectibleType")
    return category(col_id)


@qsdk.function
def GetPosterGU(col_id):
    name, item = _known(col_id, "GetPosterGU")
    value = item.get("global_upgrade") if name == POSTERS else None
    return value if isinstance(value, str) else ""


def visuals(team):
    """{"Cars": {model: {"path", "active"}}, "Customers": {...}}: every collectible car and customer model,
    active when the team owns it."""
    answer = {CARS: {}, CUSTOMERS: {}}
    for col_id, item in items(GLOBAL_UPGRADES).items():
        if not isinstance(item, dict) or item.get("catagory") not in (CARS, CUSTOMERS):
            continue
        model = item.get("model")
        if not isinstance(model, str) or not model:
            continue
        path = item.get("path") if isinstance(item.get("path"), str) else model
        group = answer[item["catagory"]]
        active = state(team, col_id)[0] > 0
        group[model] = {"path": path, "active": active or bool((group.get(model) or {}).get("active"))}
    return answer


@qsdk.function
def GetCollectibleVisuals():
    return visuals(qsdk.team())


# ---- the collectibles screen -------------------------------------------------------------------------

def _acts_done(team):
    from features import acts, quests
    return quests.all_map_claims(team, acts.TEAM_KEY)


def _screen_data(team, name, keep):
    """{"Owned", "Listed", "Locked", "OwnedCount", "TotalCount"} over the items keep(col_id, item) admits,
    grouped by category ("catagory", a poster's rarity)."""
    owned, listed, locked = {}, {}, {}
    acts_done = _acts_done(team)
    total = 0
    for col_id, item in items(name).items():
        if not isinstance(item, dict) or not keep(col_id, item):
            continue
        group_key = _rarity(col_id, item) if name == POSTERS else _catagory(col_id, item, name)
        level, progress = state(team, col_id)
        record = _data(team, col_id, level, progress)
        acts_needed = qsdk.checked(item.get("acts", 0), int, 0, 'tuning "collectibles" item %s acts' % col_id, 0, None)
        record["all_acts_completed"] = acts_needed
        record["game_type"] = item.get("game_type") if isinstance(item.get("game_type"), str) else ""
        if _type(item) != COMING_SOON:
            total += 1
        if level > 0:
            target = owned
        elif acts_done < acts_needed:
            target = locked
        else:
            target = listed
        target.setdefault(group_key, {})[col_id] = record
    count = sum(len(group) for group in owned.values())
    return {"Owned": owned, "Listed": listed, "Locked": locked, "OwnedCount": count, "TotalCount": total}


# (team revision, tuning generation, categories) -> owned_boosts' answer, while the team and the tuning
# stay as they were: the production rate asks it at every call.
_owned_boosts = {}


def owned_boosts(team, names=CATEGORIES):
    """The boosts of the team's owned collectibles of those categories (mythic managers left out: their
    manager's power is theirs): [(stations or None for all, figure, multiplier)], the figure the
    "stat" multiplies ("value", "capacity" or "duration", which it divides)."""
    revision = qsdk.team_revision() if team is qsdk.team() else None
    if revision is None:
        return _owned_boosts_of(team, names)
    key = (revision, _qsdk.tuning_generation(ROOT), tuple(names))
    found = _owned_boosts.get(key)
    if found is None:
        if len(_owned_boosts) > 16:
            _owned_boosts.clear()
        found = _owned_boosts[key] = _owned_boosts_of(team, names)
    return list(found)


def _owned_boosts_of(team, names):
    boosts = []
    for name in names:
        for col_id, item in items(name).items():
            if not isinstance(item, dict) or item.get("catagory") == MANAGERS or _type(item, col_id) == COMING_SOON:
                continue
            level = state(team, col_id)[0]
            if level <= 0:
                continue
            boost = _boost(col_id, level)
            figure = STAT_FIGURES.get(boost["stat"])
            if figure is None:
                qsdk.warn_once('tuning "collectibles" item %s boosts the stat %r; it counts as "Value"'
                               % (col_id, boost["stat"]))
                figure = "value"
            multiplier = boost["cur_mult"] if boost["cur_mult"] > 0 else 1.0
            stations = None if "All" in boost["stations"] else frozenset(boost["stations"])
            boosts.append((stations, figure, multiplier))
    return boosts


def apply_boosts(boosts, station_id, figures):
    """The figures of one station instance with the owned collectibles' boosts (owned_boosts) applied,
    as a manager's power applies: value and capacity multiplied, duration divided."""
    for stations, figure, multiplier in boosts:
        if stations is not None and station_id not in stations:
            continue
        if figure == "duration":
            figures["duration"] = figures["duration"] / multiplier
        else:
            figures[figure] = figures[figure] * multiplier
    return figures


def stats(team, name):
    """{"earnings_rate_delta", "customer_rate_delta"} per hour: what the category's owned collectibles add
    to the current map's steady rates (maps.production_rate without boosts, whose "map_steady" holds the
    collectibles' share)."""
    from features import maps
    without = maps.production_rate(team, boosts=False, collectibles=())
    only = maps.production_rate(team, boosts=False, collectibles=(name,))
    earnings = only["map_steady"] - without["map_steady"]
    customers = only["capacity_per_sec"] - without["capacity_per_sec"]
    return {"earnings_rate_delta": max(0.0, earnings) * SECONDS_PER_HOUR,
            "customer_rate_delta": max(0.0, customers) * SECONDS_PER_HOUR}


def _not_manager(col_id, item):
    return item.get("catagory") != MANAGERS


@qsdk.function
def GetGlobalUpgradesData():
    team = qsdk.team()
    answer = _screen_data(team, GLOBAL_UPGRADES, _not_manager)
    answer["Stats"] = stats(team, GLOBAL_UPGRADES)
    return answer


@qsdk.function
def GetMythicManagersData():
    return _screen_data(qsdk.team(), GLOBAL_UPGRADES, lambda col_id, item: not _not_manager(col_id, item))


@qsdk.function
def GetPostersData():
    team = qsdk.team()
    answer = _screen_data(team, POSTERS, lambda col_id, item: True)
    answer["Stats"] = stats(team, POSTERS)
    return answer


def _is_event_poster(col_id, item):
    return item.get("game_type") == "events"


@qsdk.function
def GetMainPostersData():
    """The posters outside live events, as "GetPostersData" groups them (the billboards read "Owned")."""
    return _screen_data(qsdk.team(), POSTERS, lambda col_id, item: not _is_event_poster(col_id, item))


@qsdk.function
def GetEventPostersData():
    """The posters of live events ("game_type" "events"), grouped as "GetMainPostersData" groups them."""
    return _screen_data(qsdk.team(), POSTERS, _is_event_poster)


@qsdk.function
def ProcessPosterGachaRewards(reward_data):
    """The report of a bought poster box: each drawn poster once, in first-draw order, with its rarity,
    the copies drawn and the level it has now, and the copies drawn per rarity. Ids that are not posters
    are counted under "Other"."""
    rewards = reward_data if isinstance(reward_data, list) else []
    if not isinstance(reward_data, list):
        qsdk.log_warning("ProcessPosterGachaRewards: the reward data %r is not a list" % (reward_data,))
    team = qsdk.team()
    posters, order, rarities, other = {}, [], {}, 0
    for reward in rewards:
        col_id = _collectible_of_item(reward) if isinstance(reward, str) else None
        name, item = entry(col_id) if col_id is not None else ("", None)
        if name != POSTERS:
            other += 1
            continue
        rarity = item.get("catagory") if isinstance(item.get("catagory"), str) else ""
        rarities[rarity] = rarities.get(rarity, 0) + 1
        if col_id not in posters:
            order.append(col_id)
            posters[col_id] = {"PosterId": col_id, "Rarity": rarity, "Copies": 0}
        posters[col_id]["Copies"] += 1
    for col_id in order:
        posters[col_id]["Level"] = state(team, col_id)[0]
    return {"Posters": [posters[col_id] for col_id in order], "Rarities": rarities, "Count": len(rewards),
            "Other": other}


# ---- commands ----------------------------------------------------------------------------------------

def _claim_global_upgrade(team, poster_id):
    name, poster = entry(poster_id)
    if name != POSTERS:
        raise ValueError("%r is not a poster" % (poster_id,))
    claimable = _claimable(team, poster_id, name, poster)
    gu_id = claimable["global_upgrade"]
    gu_name, gu = entry(gu_id) if gu_id else ("", None)
    if gu is None:
        raise ValueError("poster %s earns no global upgrade of tuning" % poster_id)
    if claimable["can_claim"]:
        _set_state(team, gu_id, 1, 0)
        return gu_id
    if _claim_level(team, gu_id):
        return gu_id
    raise ValueError("the global upgrade %s of poster %s has nothing to claim" % (gu_id, poster_id))


def _claim_level(team, col_id):
    name, item = entry(col_id)
    if item is None or _type(item) in (PURCHASABLE, COMING_SOON) or item.get("catagory") == MANAGERS:
        return False
    level, progress = state(team, col_id)
    required = need(col_id, item, level)
    if level <= 0 or required <= 0 or progress < required:
        return False
    _set_state(team, col_id, level + 1, 0 if level + 1 >= max_level(col_id, item) else progress - required)
    return True


def _claim_answer(team, col_id):
    level, progress = state(team, col_id)
    return {"success": True, "CollectibleID": col_id, "CollectibleData": _data(team, col_id, level, progress)}


@qsdk.command
def CommandClaimCollectible(col_id):
    """Levels up a collectible whose progress reached its need; a poster with no level to claim claims the
    global upgrade it earned instead. Raises when there is nothing to claim."""
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    if _claim_level(team, col_id):
        return _claim_answer(team, col_id)
    if category(col_id) == POSTERS:
        return _claim_answer(team, _claim_global_upgrade(team, col_id))
    raise ValueError("collectible %r has nothing to claim" % (col_id,))


@qsdk.command
def CommandClaimGlobalUpgrade(poster_id):
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    return _claim_answer(team, _claim_global_upgrade(team, poster_id))


@qsdk.command
def DebugCommandSetPosterMaxedLevel(col_id):
    team = qsdk.team()
    name, item = entry(col_id)
    if team is None or item is None or item.get("catagory") == MANAGERS:
        raise ValueError("%r is not a collectible the team can hold" % (col_id,))
    _set_state(team, col_id, max_level(col_id, item), 0)
    return _claim_answer(team, col_id)


# ---- grants ------------------------------------------------------------------------------------------

def _grant_collectible(team, item_id, item):
    col_id = _collectible_of_item(item_id)
    name, tuning = entry(col_id) if col_id is not None else ("", None)
    if tuning is None:
        # A catalog collectible no tuning item names: its record counts its copies.
        level = state(team, item_id)[0] + 1
        _set_state(team, item_id, level, 0)
        return {"Type": "Collectible", "ItemID": item_id,
                "CollectibleData": {item_id: [category(item_id), level, level, 1]}}
    kind = _type(tuning)
    level, progress = state(team, col_id)
    if kind == COMING_SOON:
        raise ValueError("collectible %s is not out yet" % col_id)
    if kind == PURCHASABLE and level > 0:
        raise ValueError("collectible %s is bought once and is already owned" % col_id)
    new_level, new_progress = _add_copy(col_id, tuning, name, level, progress)
    _set_state(team, col_id, new_level, new_progress)
    return {"Type": "Collectible", "ItemID": item_id, "CollectibleID": col_id,
            "CollectibleData": {col_id: [name, new_level, new_level, 1]}}


def _check_collectible(item_id, item):
    if not isinstance(item_id, str) or not item_id:
        return "a collectible item needs an id"
    col_id = _collectible_of_item(item_id)
    if col_id is not None and _type(entry(col_id)[1] or {}) == COMING_SOON:
        return "collectible %s is not out yet" % col_id
    return None


def collectible_data(grants):
    """The "CollectibleData" of a list of grants, merged in order."""
    data = {}
    for grant in grants or []:
        if isinstance(grant, dict) and isinstance(grant.get("CollectibleData"), dict):
            data.update(grant["CollectibleData"])
    return data


def _free_during_tutorial(team, product_id):
    from features import tutorials
    tutorial = FREE_TUTORIAL_PRODUCTS[product_id]
    if tutorials._is_complete(team, tutorial):
        return "it is free only during %s, which is complete" % tutorial
    return None


def _register_grant_rules():
    from features import store
    store.grant_rule("Collectible")(_grant_collectible, _check_collectible)
    for product_id in FREE_TUTORIAL_PRODUCTS:
        store.product_rule(product_id)(_free_during_tutorial)


_register_grant_rules()
