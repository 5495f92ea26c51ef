"""Developer commands of the backend, called by the developer menu. The SDK refuses every "DebugCommand..."
function unless the developer tools have turned them on, so an ordinary run cannot call them by name.

Team document fields kept here:
  "DebugTimeOffset":                          seconds the server clock is moved by (qsdk.now() adds it)
  "DebugHardCodedStationTransactionReturn":   bool, flipped by its toggle
  "ManagersActivatedCount":                   the count "DebugCommandSetManagersActivatedCount" sets

"DebugCommandAddCurrency"(type, amount): any currency type of tuning "currencies" Types, or a video voucher
that a feature spends for a claim ("VipVideoReward" ...); the amount may be
negative and the balance never falls below 0. "DebugCommandTimeTravel"(offset, _) stores the whole new
offset. "DebugCommandError"(kind): kind is "GameError", "KeyError" or "Client"; the next backend request
answers "DebugError<kind>". "GetRegistryServerTime"() answers the server time (offset included) in whole
seconds since 1970 UTC.

Progress shortcuts, each through the rules of the feature that owns the data:
  "DebugCommandMaxUpgrade"()                every upgrade of every owned station instance of the current map
                                            at the maximum of its tuning's [minimum, maximum]
  "DebugCommandClaimAllQuests"(grant)       every quest of the current map claimed (its rewards granted when
                                            grant is true)
  "DebugCommandClaimAllActs"(grant)         every act of the current map claimed, with its quests
  "DebugCommandMaxAllManagers"()            every manager the team owns on the current map (and globally) at
                                            its rarity's last level, its duplicates made up to it
  "DebugCommandUnlockAllCollectibles"()     every collectible that can be owned and is not: level 1 (a
                                            mythic manager: granted on the current map)
  "DebugCommandTriggerNextBus"()            the next bus due now
  "DebugCommandResetCleaningService"()      the cleaning service and its cooldown ended, so it is offered
  "CommandGrantManagerBox"(box)             the manager box opened once without its price (a developer
                                            grant: refused while the developer commands are off)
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


def _vouchers():
    """The video vouchers the features spend for a claim (each feature's VOUCHER)."""
    from features import boosts, bus, cleaning, offline_earnings, stations, vip
    return (offline_earnings.VOUCHER, boosts.VOUCHER, bus.VOUCHER, cleaning.VOUCHER, stations.VOUCHER, vip.VOUCHER)


@qsdk.command
def DebugCommandAddCurrency(currency_type, amount):
    from features import economy
    types = list((qsdk.tuning("currencies") or {}).get("Types") or []) + list(_vouchers())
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


@qsdk.command
def DebugCommandMaxUpgrade():
    from features import maps
    team = _team()
    tuning_key = maps.current_tuning_key(team)
    data = maps.ensure_map(team, maps.current_data_key(team), tuning_key)
    raised = 0
    for station_id, entry in maps.station_entries(tuning_key).items():
        upgrades = maps._upgrades(entry)
        for instance in (data.get("Stations") or {}).get(station_id) or []:
            for upgrade_id, upgrade in upgrades.items():
                top = maps._level_range(upgrade, maps._upgrade_what(tuning_key, station_id, upgrade_id))[1]
                if top > 0 and maps._level(instance, upgrade_id) < top:
                    instance[upgrade_id] = top - 1   # stored value = level - 1
                    raised += 1
    return {"UpgradesRaised": raised}


def _claim_quests(team, quest_ids, grant):
    from features import maps, quests
    entries = quests.quest_entries()
    per_map = team.setdefault(quests.TEAM_KEY, {}).setdefault(maps.current_data_key(team), {})
    completed = per_map.setdefault(quests.COMPLETED, {})
    claimed = []
    for quest_id in quest_ids:
        entry = entries.get(quest_id)
        if entry is None or quest_id in completed:
            continue
        if grant:
            quests.grant_rewards(team, entry.get("reward", []), "quest %s" % quest_id)
        completed[quest_id] = qsdk.now()
        claimed.append(quest_id)
    return claimed


@qsdk.command
def DebugCommandClaimAllQuests(grant=True):
    from features import quests
    team = _team()
    claimed = _claim_quests(team, list(quests.quest_entries()), bool(grant))
    quests.record_baselines(team)
    return {"QuestsClaimed": claimed}


@qsdk.command
def DebugCommandClaimAllActs(grant=True):
    from features import acts, maps, quests
    team = _team()
    entries = acts.act_entries() if acts.uses_acts() else {}
    claimed_quests = []
    claimed_acts = []
    for act_id, entry in entries.items():
        claimed_quests += _claim_quests(team, entry["quest_ids"], bool(grant))
        done = team.setdefault(acts.TEAM_KEY, {}).setdefault(maps.current_data_key(team), {}).setdefault(
            "completed", {})
        if act_id in done:
            continue
        if grant:
            quests.grant_rewards(team, entry.get("reward", []), "act %s" % act_id)
        done[act_id] = qsdk.now()
        claimed_acts.append(act_id)
    quests.record_baselines(team)
    return {"ActsClaimed": claimed_acts, "QuestsClaimed": claimed_quests}


@qsdk.command
def DebugCommandMaxAllManagers():
    from features import managers
    team = _team()
    raised = []
    records = dict(managers._map_records(team))
    records.update(team.get(managers.GLOBAL) or {})
    for manager_id, entry in records.items():
        if not isinstance(entry, dict) or managers._manager_tuning(manager_id) is None:
            continue
        top = managers._max_level(manager_id)
        if int(entry.get("level", 1)) >= top:
            continue
        entry["level"] = top
        entry["dupes"] = max(int(entry.get("dupes", 0)), managers._total_dupes(top))
        raised.append(manager_id)
    return {"ManagersRaised": raised}


@qsdk.command
def DebugCommandUnlockAllCollectibles():
    from features import collectibles, managers
    team = _team()
    unlocked = []
    for name in collectibles.CATEGORIES:
        for col_id, item in collectibles.items(name).items():
            if not isinstance(item, dict) or item.get("type") == collectibles.COMING_SOON:
                continue
            if collectibles.state(team, col_id)[0] > 0:
                continue
            if item.get("catagory") == collectibles.MANAGERS:
                manager_id = collectibles._manager_id(item)
                if manager_id is None or managers._manager_tuning(manager_id) is None:
                    continue
                managers._map_records(team, create=True)[manager_id] = managers._new_record()
            else:
                collectibles._set_state(team, col_id, 1, 0)
            unlocked.append(col_id)
    return {"Unlocked": unlocked}


@qsdk.command
def DebugCommandTriggerNextBus():
    from features import bus, park_simulation
    service = bus._service(_team())
    service[park_simulation.NEXT_BUS_TIME] = qsdk.now()
    return {park_simulation.NEXT_BUS_TIME: service[park_simulation.NEXT_BUS_TIME]}


@qsdk.command
def DebugCommandResetCleaningService():
    from features import cleaning
    state = cleaning._state(_team())
    state.pop(cleaning.END, None)
    state.pop(cleaning.COOLDOWN_END, None)
    return {}


@qsdk.command
def CommandGrantManagerBox(box_id):
    from features import economy, gacha, manager_boxes, maps
    if not _qsdk.debug_commands_enabled():
        raise ValueError("CommandGrantManagerBox is a developer grant; the developer commands are off")
    team = _team()
    box_id = manager_boxes.resolve(box_id)
    entry = manager_boxes.box(box_id)
    if entry is None:
        raise ValueError("manager box %r has no tuning" % (box_id,))
    gacha_id = manager_boxes.gacha_of(box_id, entry)
    if not manager_boxes.can_award(team, box_id, entry):
        raise ValueError("manager box %s can no longer award anything" % box_id)
    manager_boxes.check_grants(box_id, gacha_id)
    drawn, grants = gacha.open_box(team, gacha_id)
    return {"GachaId": gacha_id, "RewardData": drawn, "Grants": grants, "Paid": {},
            "CurrencyData": {"Currencies": dict(team.get(economy.CURRENCIES) or {})},
            "PiggyBankData": {}, "ProductionRateData": maps.production_rate(team)}
