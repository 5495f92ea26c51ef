"""Rewarded videos on the backend's side: the optimistic rewards a video leaves pending until it pays out.

Team document: "Ads": {
    "Pending": {"placement": name, "currencyType": currency ("" for "vid_mult"), "value": amount,
                "paid": whether the video paid out in server-callback mode}   (absent: none pending)
    "Granted": [{"placement", "currencyType", "value"}, ...]   rewards granted for videos the client never
                                                              heard paying out, oldest first
    "AwaitingNotice": [{"placement", "currencyType", "value"}, ...]   rewards the client marked paid
                                                              (server-callback mode) whose notice is late
}
"SupportItems": [{"type": "TapJoyReward" | "VideoReward", "transaction", "reward": {"Currency": {type: n}}
                  or {"Boost": {"vid_mult": seconds}} or {"Service": placement}, "placement" (videos)}, ...]
                                                              waiting to be claimed

The partners' signed notices (QSDKServer_Notify; the SDK checked the signature before the rule runs):
- "AdNetwork" {"userId", "placement", "transactionId"}: a video paid out. Refused, changing nothing, when
  a key is missing, the placement is not one the game names, the team is not stored on this backend or
  not the one it serves now, or the transaction id was taken before (backend-wide, in the receipt
  ledger, so it is credited at most once). Taken: the pending reward of that placement holds the
  notice; when the client had already marked it paid (server-callback mode) its reward becomes a
  "VideoReward" support item, once.
- "Offerwall" {"userId", "transactionId", "premium"}: premium earned on the wall, refused the same way;
  taken, it becomes a "TapJoyReward" support item.
- At the team's load, a pending reward the client never cleared is granted (and reported by
  "GetGrantedOptimisticRewards") only when the network's notice for it arrived; without one it is
  dropped. A reward a support item already carries is not granted again.

Support items:
- "CheckForSupportItems"(request) and "ClaimSupportItems"(request) answer on the request's
  "OnCallComplete": {"HasRewards": bool, "PendingRewards": {"Currency": {"Premium": n}} or {}} and
  {"ClaimedRewards": [items]}. A claim grants and removes every item in one command, so a claim retried
  after a lost answer grants nothing more.
- "CommandGetSupportItems"() answers the items; "CommandConsumeSupportItems"() grants and removes them.
- "IsOfferwallAvailable"(platform, context): tuning "ads"."Offerwall" {"Platforms": [names],
  "HiddenContexts": [contexts]}; False when the key is missing.

Rules:
- "CommandSetPendingOptimisticReward"(placement) records the reward the placement's popup would grant
  now (a later call replaces it): "vip" the waiting VIP's offer (else the map's "vip"."reward_amount")
  times the ad pass's power when the pass is held; "vid_mult" the seconds the next video adds to the
  video multiplier; "bus_service" and "cleaning_service" their service ("currencyType" "Service", "value"
  what the popup shows: the bus's customers, the cleaning service's seconds), whose grant is the service's
  own rule (bus.grant_for_video: one "BusServiceVideoReward" voucher, which the popup's claim spends;
  cleaning.grant_for_video: the service starts), given as a "Service" support item when tuning "ads"
  ."ServerToServer" is true and at once when the notice credits it otherwise; any other placement the map's <placement>."reward_amount"
  in "Regular" times the ad pass's power. It answers the record.
- "CommandClearPendingOptimisticRewards"() drops the pending reward; {"Cleared": whether there was one}.
- "CommandAddOptimisticRewards"(placement) (server-callback mode) marks the pending reward of that
  placement as paid and grants nothing by itself; {"Marked": whether one matched}.
- "GetGrantedOptimisticRewards"() answers the oldest granted reward, or {} when there is none;
  "CommandClearGrantedOptimisticRewards"() removes that one; {"Cleared": whether there was one}.
"""
import _qsdk
import qsdk
from qsdk import backend

ADS = "Ads"
PENDING = "Pending"
GRANTED = "Granted"
AD_PASS = "Ad_Pass"
# The placements the client names; anything else is refused.
AWAITING = "AwaitingNotice"
SUPPORT_ITEMS = "SupportItems"
TAPJOY_REWARD = "TapJoyReward"
VIDEO_REWARD = "VideoReward"
# Rewards marked paid and still waiting for their notice; older ones give way.
MAX_AWAITING = 20
PLACEMENTS = ("vid_mult", "offline_earnings", "vip", "bus_service", "cleaning_service", "station_construction",
              "DefaultRewardedVideo")


def _team():
    team = qsdk.team()
    if team is None:
        raise ValueError("no team is loaded")
    return team


def _ads(team):
    ads = team.get(ADS)
    if not isinstance(ads, dict):
        ads = {}
        team[ADS] = ads
    return ads


def _granted(team):
    granted = _ads(team).get(GRANTED)
    return [g for g in granted if isinstance(g, dict)] if isinstance(granted, list) else []


def _ad_pass_power(team):
    from features import assistants
    return max(assistants.type_power(team, AD_PASS), 1.0) if assistants.holds(team, AD_PASS) else 1.0


def _map_reward(key):
    from features import economy, maps
    block = qsdk.checked(maps.map_tuning(maps.current_tuning_key()).get(key) or {}, dict, {},
                         'tuning "maps" ' + key)
    return qsdk.checked(block.get("reward_amount", 0), float, 0, 'tuning "maps" %s reward_amount' % key, 0,
                        economy.MAX_AMOUNT)


# The placements whose video earns a service rather than an amount: the reward is the service's own
# grant (features/bus.py, features/cleaning.py), and "currencyType" names the service.
SERVICE = "Service"


def _service_rules():
    from features import bus, cleaning
    return {"bus_service": bus, "cleaning_service": cleaning}


def _server_to_server():
    """Tuning "ads"."ServerToServer": the game claims video rewards as support items."""
    return (qsdk.tuning("ads") or {}).get("ServerToServer") is True


def _grant_service(team, placement):
    """Gives the service a watched video of the placement earns; False when it could not be given."""
    rules = _service_rules().get(placement)
    if rules is None:
        qsdk.log_warning('A service reward names placement %r, which earns no service; nothing is granted'
                         % (placement,))
        return False
    return rules.grant_for_video(team)


def take_video_reward(team, placement):
    """A claim the game made itself for a paid video of the placement (server-callback mode, without
    server-to-server claims): that claim is the video's reward, so the network's notice credits nothing
    more. Takes the reward waiting for its notice, else the support item the notice already made; answers
    whether one was taken."""
    ads = _ads(team)
    awaiting = [a for a in (ads.get(AWAITING) or []) if isinstance(a, dict)]
    for index, reward in enumerate(awaiting):
        if reward.get("placement") == placement:
            ads[AWAITING] = awaiting[:index] + awaiting[index + 1:]
            return True
    items = _support_items(team)
    for index, item in enumerate(items):
        if item.get("type") == VIDEO_REWARD and (item.get("reward") or {}).get(SERVICE) == placement:
            team[SUPPORT_ITEMS] = items[:index] + items[index + 1:]
            return True
    return False


def placement_reward(team, placement):
    """(currency type, amount) the placement's popup would grant now; a service placement answers
    ("Service", what its popup shows)."""
    if placement in _service_rules():
        return SERVICE, float(_service_rules()[placement].video_reward_shown(team))
    if placement == "vid_mult":
        from features import boosts
        window = boosts._window(team)
        left = window[1] - qsdk.now() if window is not None else 0
        return "", float(boosts.band_increment(left) or boosts.standard_time())
    if placement == "vip":
        state = team.get("VIP") if isinstance(team.get("VIP"), dict) else {}
        offer = state.get("PendingReward")
        base = float(offer) if isinstance(offer, (int, float)) and not isinstance(offer, bool) else _map_reward("vip")
        return "Regular", base * _ad_pass_power(team)
    return "Regular", _map_reward(placement) * _ad_pass_power(team)


@qsdk.command
def CommandSetPendingOptimisticReward(placement):
    team = _team()
    if placement not in PLACEMENTS:
        qsdk.log_warning("CommandSetPendingOptimisticReward: unknown placement %r; nothing is recorded" % (placement,))
        return {}
    currency, value = placement_reward(team, placement)
    record = {"placement": placement, "currencyType": currency, "value": int(value), "paid": False}
    _ads(team)[PENDING] = record
    return dict(record)


@qsdk.function
def IsPendingOptimisticRewards():
    """Whether a video's reward was recorded as pending and not yet cleared (the game asks at boot)."""
    team = qsdk.team()
    ads = team.get(ADS) if isinstance(team, dict) else None
    return isinstance(ads, dict) and isinstance(ads.get(PENDING), dict)


@qsdk.command
def CommandClearPendingOptimisticRewards():
    ads = _ads(_team())
    pending = ads.pop(PENDING, None)
    if isinstance(pending, dict) and pending.get("paid") and not pending.get("notice"):
        # Paid in server-callback mode and the network's notice is still to come: it credits this one.
        awaiting = [a for a in (ads.get(AWAITING) or []) if isinstance(a, dict)]
        awaiting.append({k: pending.get(k) for k in ("placement", "currencyType", "value")})
        ads[AWAITING] = awaiting[-MAX_AWAITING:]
    return {"Cleared": pending is not None}


@qsdk.command
def CommandAddOptimisticRewards(placement):
    pending = _ads(_team()).get(PENDING)
    if not isinstance(pending, dict) or pending.get("placement") != placement:
        qsdk.log_warning("CommandAddOptimisticRewards: no pending reward of %r" % (placement,))
        return {"Marked": False}
    pending["paid"] = True
    if pending.get("notice") and not pending.get("credited"):
        _add_video_item(_team(), pending, pending["notice"])
    return {"Marked": True}


@qsdk.function
def GetGrantedOptimisticRewards():
    granted = _granted(_team())
    return dict(granted[0]) if granted else {}


@qsdk.command
def CommandClearGrantedOptimisticRewards():
    team = _team()
    granted = _granted(team)
    if not granted:
        return {"Cleared": False}
    _ads(team)[GRANTED] = granted[1:]
    return {"Cleared": True}


# ---- partners' notices --------------------------------------------------------------------------

def _text_field(payload, key):
    value = payload.get(key)
    return value if isinstance(value, str) and value else None


def _ledger_id(partner, transaction):
    return "%s:%s" % (partner, transaction)


def _notice_refusal(partner, team_id, transaction):
    """Why a notice for this team and transaction is refused, or None."""
    if not _qsdk.team_exists(team_id):
        return 'its team "%s" is unknown to this backend' % team_id
    if backend.ledger_order(_ledger_id(partner, transaction)) is not None:
        return 'its transaction "%s" was taken before' % transaction
    if team_id != qsdk.team_id():
        return 'its team "%s" is not the team this backend serves now' % team_id
    return None


def _support_items(team):
    items = team.get(SUPPORT_ITEMS)
    return [i for i in items if isinstance(i, dict)] if isinstance(items, list) else []


def _add_video_item(team, reward, transaction):
    currency, value = reward.get("currencyType"), reward.get("value")
    if not isinstance(value, (int, float)) or isinstance(value, bool) or value <= 0:
        return
    if currency == SERVICE and not _server_to_server():
        # Without server-to-server claims the game claims no support item for a service: the backend
        # gives the service at once (the cleaning service tells the game itself).
        _grant_service(team, reward.get("placement"))
        reward["credited"] = True
        return
    if currency == SERVICE:
        body = {SERVICE: reward.get("placement")}
    else:
        body = {"Boost": {"vid_mult": int(value)}} if not currency else {"Currency": {currency: value}}
    team[SUPPORT_ITEMS] = _support_items(team) + [
        {"type": VIDEO_REWARD, "placement": reward.get("placement"), "transaction": transaction, "reward": body}]
    reward["credited"] = True


def _credit_video_notice(placement, transaction):
    team = _team()
    backend.record_grant(_ledger_id("AdNetwork", transaction), placement)
    ads = _ads(team)
    pending = ads.get(PENDING)
    if isinstance(pending, dict) and pending.get("placement") == placement and not pending.get("notice"):
        pending["notice"] = transaction
        if pending.get("paid"):
            _add_video_item(team, pending, transaction)
        return True
    awaiting = [a for a in (ads.get(AWAITING) or []) if isinstance(a, dict)]
    for index, reward in enumerate(awaiting):
        if reward.get("placement") == placement:
            ads[AWAITING] = awaiting[:index] + awaiting[index + 1:]
            _add_video_item(team, reward, transaction)
            return True
    return False


_credit_video = backend.command("CommandCreditAdNetworkNotice", queue=False)(_credit_video_notice)


@backend.partner_notice("AdNetwork")
def _ad_network_notice(payload):
    team_id, placement, transaction = (_text_field(payload, k) for k in ("userId", "placement", "transactionId"))
    if team_id is None or placement is None or transaction is None:
        return "the reward notice names no team, placement or transaction"
    if placement not in PLACEMENTS:
        return 'the reward notice names placement "%s", which the game does not show' % placement
    refusal = _notice_refusal("AdNetwork", team_id, transaction)
    if refusal is not None:
        return refusal
    matched = _credit_video(placement, transaction)
    qsdk.log('Ad network notice %s: the "%s" video of team %s paid out%s'
             % (transaction, placement, team_id, "" if matched else " (no reward was waiting for it)"))
    return True


def _credit_offerwall_notice(transaction, premium):
    team = _team()
    backend.record_grant(_ledger_id("Offerwall", transaction), TAPJOY_REWARD)
    team[SUPPORT_ITEMS] = _support_items(team) + [
        {"type": TAPJOY_REWARD, "transaction": transaction, "reward": {"Currency": {"Premium": premium}}}]


_credit_offerwall = backend.command("CommandCreditOfferwallNotice", queue=False)(_credit_offerwall_notice)


@backend.partner_notice("Offerwall")
def _offerwall_notice(payload):
    team_id, transaction = _text_field(payload, "userId"), _text_field(payload, "transactionId")
    premium = payload.get("premium")
    if team_id is None or transaction is None:
        return "the earnings notice names no team or transaction"
    if not isinstance(premium, int) or isinstance(premium, bool) or not 0 < premium <= 1000000:
        return "the earnings notice's premium %r is not a whole amount from 1 to 1000000" % (premium,)
    refusal = _notice_refusal("Offerwall", team_id, transaction)
    if refusal is not None:
        return refusal
    _credit_offerwall(transaction, premium)
    qsdk.log("Offerwall notice %s: team %s earned %d premium" % (transaction, team_id, premium))
    return True


# ---- the team-load rule of optimistic rewards -----------------------------------------------------

def _add_vid_mult_seconds(team, seconds):
    from features import boosts
    now = qsdk.now()
    window = boosts._window(team)
    left = window[1] - now if window is not None else 0
    start = window[0] if window is not None else now
    team[boosts.VID_MULT] = {"StartTime": start, "EndTime": min(now + left + int(seconds), now + boosts.max_time())}


def _grant_reward(team, currency, value, placement=None):
    from features import economy
    if currency == SERVICE:
        _grant_service(team, placement)
    elif currency:
        economy.grant(team, {currency: value})
    else:
        _add_vid_mult_seconds(team, value)


def _settle_pending():
    team = _team()
    ads = _ads(team)
    pending = ads.pop(PENDING, None)
    if not isinstance(pending, dict):
        return
    placement = pending.get("placement")
    if not pending.get("notice"):
        qsdk.log('The pending "%s" reward was dropped: the video never paid out' % placement)
        return
    if pending.get("credited"):
        return
    value = pending.get("value")
    if not isinstance(value, (int, float)) or isinstance(value, bool) or value <= 0:
        return
    _grant_reward(team, pending.get("currencyType"), value, placement)
    ads[GRANTED] = _granted(team) + [{k: pending.get(k) for k in ("placement", "currencyType", "value")}]
    qsdk.log('The pending "%s" reward was granted: its video paid out (notice %s) but the game never heard'
             % (placement, pending.get("notice")))


_settle = backend.command("CommandSettleOptimisticRewards", queue=False)(_settle_pending)


@qsdk.on_team_loaded
def _on_team_loaded():
    team = qsdk.team()
    if team is not None and isinstance((team.get(ADS) or {}).get(PENDING), dict):
        _settle()


# ---- support items -------------------------------------------------------------------------------

def _pending_premium(items):
    total = 0
    for item in items:
        reward = item.get("reward") if isinstance(item.get("reward"), dict) else {}
        currency = reward.get("Currency") if isinstance(reward.get("Currency"), dict) else {}
        premium = currency.get("Premium")
        if isinstance(premium, (int, float)) and not isinstance(premium, bool):
            total += premium
    return total


def _claim_items():
    """Grants every support item and removes them, in one command; answers what was claimed."""
    from features import economy
    team = _team()
    items = _support_items(team)
    team[SUPPORT_ITEMS] = []
    for item in items:
        reward = item.get("reward") if isinstance(item.get("reward"), dict) else {}
        currency = reward.get("Currency") if isinstance(reward.get("Currency"), dict) else {}
        amounts = {k: v for k, v in currency.items()
                   if isinstance(v, (int, float)) and not isinstance(v, bool) and v > 0}
        if amounts:
            economy.grant(team, amounts)
        boost = reward.get("Boost") if isinstance(reward.get("Boost"), dict) else {}
        seconds = boost.get("vid_mult")
        if isinstance(seconds, int) and not isinstance(seconds, bool) and seconds > 0:
            _add_vid_mult_seconds(team, seconds)
        if SERVICE in reward:
            _grant_service(team, reward.get(SERVICE))
    return [dict(item) for item in items]


_claim = backend.command("CommandClaimSupportItems", queue=False)(_claim_items)


def _answer_later(request, make_answer):
    def answer():
        failure = _qsdk.backend_request_failure()
        if failure is not None:
            qsdk.host.call_method(request, "OnCallComplete", 0, None, str(failure))
            return
        try:
            body = make_answer()
        except BaseException as error:
            qsdk.report_error("A support-items request failed: %s: %s" % (type(error).__name__, error))
            qsdk.host.call_method(request, "OnCallComplete", 0, None, "RequestFailed")
            return
        qsdk.host.call_method(request, "OnCallComplete", 1, body, "")
    qsdk.call_later(answer)
    return True


def _check_answer():
    items = _support_items(_team())
    premium = _pending_premium(items)
    return {"HasRewards": bool(items), "PendingRewards": {"Currency": {"Premium": premium}} if premium > 0 else {}}


@qsdk.function
def CheckForSupportItems(request):
    return _answer_later(request, _check_answer)


@qsdk.function(name="ClaimSupportItems")
def ClaimSupportItemsRequest(request):
    return _answer_later(request, lambda: {"ClaimedRewards": _claim()})


@qsdk.command
def CommandGetSupportItems():
    return {"SupportItems": [dict(i) for i in _support_items(_team())]}


@qsdk.command
def CommandConsumeSupportItems():
    return {"ClaimedRewards": _claim_items()}


@qsdk.function
def IsOfferwallAvailable(platform, context=""):
    settings = qsdk.checked((qsdk.tuning("ads") or {}).get("Offerwall") or {}, dict, {}, 'tuning "ads" Offerwall')
    platforms = qsdk.checked(settings.get("Platforms") or [], list, [], 'tuning "ads" Offerwall.Platforms')
    hidden = qsdk.checked(settings.get("HiddenContexts") or [], list, [], 'tuning "ads" Offerwall.HiddenContexts')
    return platform in platforms and (context or "") not in hidden
