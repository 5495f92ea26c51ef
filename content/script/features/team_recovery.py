"""Team recovery: the teams linked to the player's accounts ("GetLinkedTeams") and moving the device
to one of them by its private recovery code ("RecoverTeamByPrivateCode", then
"OnRecoverTeamByPrivateCode" when the game accepts it). Both requests answer later through the
request object's "OnCallComplete"(success, answer, error).

The local backend links every team known to this device to any signed-in account. A private code is
the team id in hexadecimal followed by a check of four characters, so that a mistyped code names no
team."""

import hashlib

import _qsdk
import qsdk

_CODE_PREFIX = "R"


def _check(hex_id):
    return hashlib.sha256(("bramble-recovery:" + hex_id).encode("utf-8")).hexdigest()[:4].upper()


def private_code(team_id):
    hex_id = team_id.encode("utf-8").hex().upper()
    return _CODE_PREFIX + hex_id + _check(hex_id)


def team_of_code(code):
    code = (code or "").strip().upper()
    if not code.startswith(_CODE_PREFIX) or len(code) < len(_CODE_PREFIX) + 6:
        return None
    hex_id, check = code[len(_CODE_PREFIX):-4], code[-4:]
    if _check(hex_id) != check:
        return None
    try:
        return bytes.fromhex(hex_id).decode("utf-8")
    except ValueError:
        return None


def _device_teams():
    listing = getattr(_qsdk, "keychain_team_ids", None)
    teams = list(listing()) if listing is not None else []
    active = qsdk.team_id()
    if active and active not in teams:
        teams.append(active)
    return teams


def _team_exists(team_id):
    exists = getattr(_qsdk, "team_exists", None)
    return bool(exists(team_id)) if exists is not None else team_id in _device_teams()


def _complete(request, success, answer, error):
    qsdk.host.call_method(request, "OnCallComplete", 1 if success else 0, answer, error)


def _describe(team_id):
    entry = {"id": team_id, "lastUsed": 0.0, "created": 0.0, "code": private_code(team_id), "vip": "0",
             "level": 0, "name": team_id}
    if team_id == qsdk.team_id():
        team = qsdk.team() or {}
        entry["created"] = float(team.get("CreatedTime", 0) or 0)
        entry["lastUsed"] = float(team.get("LastSessionStart", 0) or 0)
        entry["level"] = int(team.get("SessionCount", 0) or 0)
    return entry


@qsdk.function
def GetLinkedTeams(request, games_service_code, social_token, game_center_token):
    signed_in = bool(games_service_code or social_token or game_center_token)

    def answer():
        if not signed_in:
            _complete(request, False, None, "NoLinkedAccount")
            return
        _complete(request, True, {"LinkedTeams": [_describe(t) for t in _device_teams()]}, "")
    qsdk.call_later(answer)
    return True


@qsdk.function
def RecoverTeamByPrivateCode(request, code):
    team_id = team_of_code(code)

    def answer():
        if team_id is None or not _team_exists(team_id):
            _complete(request, False, None, "UnknownRecoveryCode")
            return
        _complete(request, True, {"TeamID": team_id}, "")
    qsdk.call_later(answer)
    return True


@qsdk.function
def OnRecoverTeamByPrivateCode(team_id):
    add = getattr(_qsdk, "add_keychain_team_id", None)
    if not team_id or add is None:
        qsdk.log_error("OnRecoverTeamByPrivateCode: cannot make \"%s\" the device's team" % (team_id or ""))
        return False
    add(team_id)
    return True


@qsdk.function
def GetPrivateRecoveryCode():
    """The active team's private code (shown on the cloud-save page and to support)."""
    return private_code(qsdk.team_id()) if qsdk.team_id() else ""
