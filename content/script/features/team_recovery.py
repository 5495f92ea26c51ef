"""Team recovery: the teams linked to the player's accounts ("GetLinkedTeams") and moving the device
to one of them by its private recovery code ("RecoverTeamByPrivateCode", then
"OnRecoverTeamByPrivateCode" when the game accepts it). Both requests answer later through the
request object's "OnCallComplete"(success, answer, error).

Account links are backend-wide and made only by the connect commands: "CommandConnectFacebook"(access
token) links the social account to the active team, and an empty token (a cancelled or failed login)
links nothing and undoes nothing; "CommandConnectGoogleGameServices"(server authorisation code, player
id) links the games-service player once the code is exchanged for that same player. "GetLinkedTeams"
answers the teams linked to any of the accounts its credentials name. "ForcePostBulkCommands"(name)
posts the queued commands at once. No credential is stored or logged: a social account is kept under a
digest of its token (the local social service hands each account one token), a player under a digest
of its id. The local games service's codes are "<serial>.<player id>", so the exchange reads the player
from the code. The game-center token is not accepted by this backend.

A private code is the team id in hexadecimal followed by a check of four characters, so that a mistyped
code names no team."""

import hashlib

import _qsdk
import qsdk
from qsdk import backend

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


SOCIAL = "social"
GAMES = "games"


def _digest(kind, text):
    return hashlib.sha256(("bramble-account:%s:%s" % (kind, text)).encode("utf-8")).hexdigest()


def social_account(token):
    """The account key of a social access token; None for no token."""
    return _digest(SOCIAL, token) if isinstance(token, str) and token else None


def games_account(player_id):
    return _digest(GAMES, player_id) if isinstance(player_id, str) and player_id else None


def games_player_of_code(code):
    """The player a server authorisation code was issued to (the exchange); None for a code that
    names no player."""
    if not isinstance(code, str):
        return None
    serial, dot, player = code.partition(".")
    return player if dot and serial and player else None


def linked_team_ids(games_service_code, social_token):
    accounts = [(GAMES, games_account(games_player_of_code(games_service_code))),
                (SOCIAL, social_account(social_token))]
    teams = []
    for kind, account in accounts:
        for team_id in backend.linked_teams(kind, account) if account else []:
            if team_id not in teams and _team_exists(team_id):
                teams.append(team_id)
    return teams


@qsdk.function
def GetLinkedTeams(request, games_service_code, social_token, game_center_token):
    signed_in = bool(games_service_code or social_token)
    teams = linked_team_ids(games_service_code, social_token) if signed_in else []

    def answer():
        if not signed_in:
            _complete(request, False, None, "NoLinkedAccount")
            return
        _complete(request, True, {"LinkedTeams": [_describe(t) for t in teams]}, "")
    qsdk.call_later(answer)
    return True


def _link(kind, account, what):
    team_id = qsdk.team_id()
    if not team_id:
        qsdk.log_warning("%s: no team is loaded; nothing is linked" % what)
        return False
    if not backend.link_account(kind, account, team_id):
        qsdk.log_error("%s: the link could not be stored" % what)
        return False
    return True


@qsdk.command
def CommandConnectFacebook(token):
    """Links the social account of the token to the team. An empty token (a cancelled or failed login)
    links nothing and leaves every link as it was."""
    account = social_account(token)
    if account is None:
        return {"Linked": False}
    return {"Linked": _link(SOCIAL, account, "CommandConnectFacebook")}


@qsdk.command
def CommandConnectGoogleGameServices(code, player_id):
    """Links the games-service player to the team once the code is exchanged for that same player; a
    code of another player, or none, links nothing."""
    account = games_account(player_id)
    if account is None or games_player_of_code(code) != player_id:
        qsdk.log_warning("CommandConnectGoogleGameServices: the code was not issued to the player; nothing is linked")
        return {"Linked": False}
    return {"Linked": _link(GAMES, account, "CommandConnectGoogleGameServices")}


@qsdk.function
def ForcePostBulkCommands(name):
    """Posts the queued commands now (after the command of that name was queued)."""
    backend.queue_post("ForcePostBulkCommands " + (name if isinstance(name, str) else ""))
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
