"""Franchise rewards: a completed map is franchised and pays franchise gold ("Franchise") each time its
cooldown has run.

Backend data of the stand-in (no tuning holds it):
- COOLDOWN: the seconds between two rewards of a map (COOLDOWNS may name another length for a map).
- The reward of a franchised map: PER_CLAIM "Franchise" for each goal (quest or act) claimed on the map,
  at least one claim's worth, and challenges.FRANCHISE_PER_STAR for each star of its challenges.
- The franchise assistant ("Franchise_Assistant", an assistant of features/assistants.py) collects for
  tuning "assistants"."assistants"."Franchise_Assistant"."max_time_for_collect" seconds after a claim.

Rules:
- A map of tuning "game"."maps" is franchised once it is complete: every main goal of it (its main acts
  when it runs acts, else its main quests; features/map_select.py) is claimed.
- A franchised map's first reward is ready at once; a claim pays the reward, starts the cooldown, and
  calls the game back (`HandleFranchiseRewardCooldownStart`) after the command.
- "CommandClaimFranchiseReward" refuses a map that is not franchised or still cools down;
  "CommandResetFranchisedMapsCooldown" makes every franchised map's reward ready, and is refused
  without the franchise assistant.

Team document layout:
  "Franchise": {map id: {"next_reward": server time at which the next reward is ready,
                         "claimed_at": server time of the last claim}}
"""
import qsdk

FRANCHISE = "Franchise"
FRANCHISE_ASSISTANT = "Franchise_Assistant"
COOLDOWN = 8 * 3600
COOLDOWNS = {}
PER_CLAIM = 5


@qsdk.new_team
def _new_team(team, _docs):
    team.setdefault(FRANCHISE, {})


def _entries(team):
    entries = (team or {}).get(FRANCHISE)
    return entries if isinstance(entries, dict) else {}


def _entry(team, map_id):
    entry = _entries(team).get(map_id)
    return entry if isinstance(entry, dict) else None


def franchised(team, map_id):
    from features import map_select
    return map_select._Reading(team or {}).franchised(map_id)


def cooldown(map_id):
    return int(COOLDOWNS.get(map_id, COOLDOWN))


def cooldown_remaining(team, map_id):
    """Seconds until the map's next reward (0 or less: ready); 0 for a map that is not franchised."""
    entry = _entry(team, map_id)
    if entry is None or not franchised(team, map_id):
        return 0
    next_reward = entry.get("next_reward", 0)
    return (int(next_reward) if isinstance(next_reward, (int, float)) else 0) - qsdk.now()


def _claims(team, map_id):
    from features import quests
    acts = (((team or {}).get("Acts") or {}).get(map_id) or {}).get("completed") or {}
    return len(quests.claimed(team, map_id)) + len(acts)


def franchise_reward(team, map_id):
    """The map's reward, {"Franchise": amount} (see the module's text)."""
    from features import challenges
    return {FRANCHISE: PER_CLAIM * max(1, _claims(team, map_id)) +
            challenges.FRANCHISE_PER_STAR * challenges.map_stars(team, map_id)}


def _assistant_window():
    entry = ((qsdk.tuning("assistants") or {}).get("assistants") or {}).get(FRANCHISE_ASSISTANT) or {}
    return qsdk.checked(entry.get("max_time_for_collect", 0), int, 0,
                        'tuning "assistants" %s max_time_for_collect' % FRANCHISE_ASSISTANT, 0)


def _has_assistant(team):
    from features import assistants
    return assistants.holds(team, FRANCHISE_ASSISTANT)


class FranchiseManager(qsdk.ScriptObject):
    def get_map_franchised(self, map_id):
        return franchised(qsdk.team(), map_id)

    def get_cooldown_remaining(self, map_id):
        return cooldown_remaining(qsdk.team(), map_id)

    def get_cooldown(self, map_id):
        return cooldown(map_id)

    def get_reward_final(self, map_id):
        return franchise_reward(qsdk.team(), map_id)

    def get_franchise_assistant_timer_remaining(self, map_id):
        """Seconds left of the assistant's collection window since the map's last claim (the whole
        window before the first claim, and without the assistant)."""
        team = qsdk.team()
        window = _assistant_window()
        entry = _entry(team, map_id)
        if not _has_assistant(team) or entry is None:
            return window
        claimed_at = entry.get("claimed_at", 0)
        claimed_at = int(claimed_at) if isinstance(claimed_at, (int, float)) else 0
        return max(0, min(window, claimed_at + window - qsdk.now()))


_franchise = FranchiseManager()
# The module's own rule, to tell it from a replacement (features/map_select.py answers it in a map's data).
_OWN_RULE = (franchised, FranchiseManager.get_map_franchised)


@qsdk.function
def get_franchise_manager():
    return _franchise


def _cooldown_started():
    qsdk.host.call("HandleFranchiseRewardCooldownStart")


@qsdk.command
def CommandClaimFranchiseReward(map_id):
    team = qsdk.team()
    if not franchised(team, map_id):
        raise ValueError("%r is not a franchised map" % (map_id,))
    if _entry(team, map_id) is not None and cooldown_remaining(team, map_id) > 0:
        raise ValueError("the franchise reward of %s is not ready" % map_id)
    from features import economy
    reward = franchise_reward(team, map_id)
    economy.grant(team, reward)
    now = qsdk.now()
    team.setdefault(FRANCHISE, {})[map_id] = {"next_reward": now + cooldown(map_id), "claimed_at": now}
    qsdk.call_later(_cooldown_started)
    return reward


@qsdk.command
def CommandResetFranchisedMapsCooldown():
    team = qsdk.team()
    if not _has_assistant(team):
        raise ValueError("the franchise cooldowns are reset by the franchise assistant only")
    now = qsdk.now()
    for map_id, entry in _entries(team).items():
        if isinstance(entry, dict) and franchised(team, map_id):
            entry["next_reward"] = now
    return None


@qsdk.function
def get_franchise_gold_production_possibilities(map_id):
    """The rows of the map's franchise info: what each source adds to the reward and whether it does."""
    from features import challenges
    team = qsdk.team()
    claims = _claims(team, map_id)
    stars = challenges.map_stars(team, map_id)
    return {"goals": {"text_id": "FRANCHISE_ROW_GOALS", "amount": PER_CLAIM * max(1, claims),
                      "available": franchised(team, map_id)},
            "stars": {"text_id": "FRANCHISE_ROW_STARS", "amount": challenges.FRANCHISE_PER_STAR * stars,
                      "available": stars > 0}}
