"""Rewarded videos on the backend's side: the optimistic rewards a video leaves pending until it pays out.

Team document: "Ads": {
    "Pending": {"placement": name, "currencyType": currency ("" for "vid_mult"), "value": amount,
                "paid": whether the video paid out in server-callback mode}   (absent: none pending)
    "Granted": [{"placement", "currencyType", "value"}, ...]   rewards granted for videos the client never
                                                              heard paying out, oldest first
}

Rules:
- "CommandSetPendingOptimisticReward"(placement) records the reward the placement's popup would grant
  now (a later call replaces it): "vip" the waiting VIP's offer (else the map's "vip"."reward_amount")
  times the ad pass's power when the pass is held; "vid_mult" the seconds the next video adds to the
  video multiplier; any other placement the map's <placement>."reward_amount" in "Regular" times the ad
  pass's power. It answers the record.
- "CommandClearPendingOptimisticRewards"() drops the pending reward; {"Cleared": whether there was one}.
- "CommandAddOptimisticRewards"(placement) (server-callback mode) marks the pending reward of that
  placement as paid and grants nothing by itself; {"Marked": whether one matched}.
- "GetGrantedOptimisticRewards"() answers the oldest granted reward, or {} when there is none;
  "CommandClearGrantedOptimisticRewards"() removes that one; {"Cleared": whether there was one}.
"""
import qsdk

ADS = "Ads"
PENDING = "Pending"
GRANTED = "Granted"
AD_PASS = "Ad_Pass"
# The placements the client names; anything else is refused.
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


def placement_reward(team, placement):
    """(currency type, amount) the placement's popup would grant now."""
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


@qsdk.command
def CommandClearPendingOptimisticRewards():
    ads = _ads(_team())
    return {"Cleared": ads.pop(PENDING, None) is not None}


@qsdk.command
def CommandAddOptimisticRewards(placement):
    pending = _ads(_team()).get(PENDING)
    if not isinstance(pending, dict) or pending.get("placement") != placement:
        qsdk.log_warning("CommandAddOptimisticRewards: no pending reward of %r" % (placement,))
        return {"Marked": False}
    pending["paid"] = True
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
