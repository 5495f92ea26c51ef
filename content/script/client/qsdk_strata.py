"""The backend module of the client: start-up ("Initialize_Strata", "execute"), the boot functions,
server time and error telemetry. Functions here are replaceable defaults: a feature module that
registers the same name takes over."""

import json

import _qsdk
import qsdk
from qsdk import runtime

_strata = {"host": "", "dev_server": False, "personal_tuning_signature": ""}


# ---- start-up -------------------------------------------------------------------------------------

@qsdk.function("execute", default=True)
def _execute(path):
    return runtime.execute(path)


@qsdk.function(default=True)
def Initialize_Strata(host, is_dev_server, _unused, personal_tuning_signature):
    _strata["host"] = host or ""
    _strata["dev_server"] = bool(is_dev_server)
    _strata["personal_tuning_signature"] = personal_tuning_signature or ""
    qsdk.log("Strata initialised for host %s" % (_strata["host"] or "(none)"))
    return True


# ---- boot flow ------------------------------------------------------------------------------------

@qsdk.function(default=True)
def StrataDeleteInstallation():
    _qsdk.delete_installation()


@qsdk.function(default=True)
def RetrieveTuning():
    return _qsdk.retrieve_tuning()


@qsdk.function(default=True)
def RetrieveViews():
    return runtime.retrieve_views()


@qsdk.function(default=True)
def RetrieveTeamDocs(team_id):
    loaded = runtime.load_team(team_id or "")
    if not loaded:
        qsdk.log_warning('No "Team" document for team "%s"' % (team_id or ""))
        problem = _qsdk.team_load_problem()
        if problem:
            # The backend cannot serve the team (its save is damaged, or it is not stored): it answers
            # with a server error, which the game shows rather than trying the same load again and again.
            qsdk.host.call("HandleStrataError", 500, "TeamLoadFailed", "RetrieveTeamDocs", problem, "")
    return loaded


@qsdk.function(default=True)
def LoadStrataTimeClientSide(_loading_existing_team):
    _qsdk.time_load()


@qsdk.function(default=True)
def SaveStrataTimeClientSide():
    _qsdk.time_save()


@qsdk.function(default=True)
def BootFlow_LoadCode():
    runtime.run_team_loaded_hooks()


@qsdk.function(default=True)
def AcceptPrivacy(_just_confirmed):
    # The game continues its boot when told, after this call has returned.
    qsdk.call_later(qsdk.host.call, "HandlePrivacyAccepted")


@qsdk.function(default=True)
def GetCipheredTeamID():
    return runtime.ciphered(qsdk.team_id()) if qsdk.team_id() else ""


@qsdk.command(default=True)
def CommandOnApplicationBooted():
    team = qsdk.team()
    if team is not None:
        team["SessionCount"] = int(team.get("SessionCount", 0)) + 1
        team["LastSessionStart"] = qsdk.now()


@qsdk.command(default=True)
def CommandNewGame(time_zone_offset_hours):
    team = qsdk.team()
    if team is not None:
        team["IsNewGame"] = False
        team["TimeZoneOffset"] = float(time_zone_offset_hours or 0.0)


# Without the maps feature there is no event or challenge map to leave.
@qsdk.command(default=True)
def CommandLeaveExpiredEvent():
    pass


@qsdk.command(default=True)
def CommandLeaveExpiredChallenge():
    pass


@qsdk.function(default=True)
def IsPendingOptimisticRewards():
    return False


@qsdk.command(default=True)
def CommandRewardPendingOptimisticReward():
    pass


@qsdk.command(default=True)
def CommandSetOfflineEarnings():
    pass


@qsdk.command(default=True)
def CommandPostBoot():
    team = qsdk.team()
    if team is not None:
        team["LastBootComplete"] = qsdk.now()


@qsdk.new_team
def _new_team(team, _docs):
    team["IsNewGame"] = True
    team["CreatedTime"] = qsdk.now()
    team["SessionCount"] = 0


# ---- time and telemetry ---------------------------------------------------------------------------

@qsdk.function(default=True)
def get_current_time():
    return qsdk.now()


@qsdk.command(default=True)
def CommandStrataWarning(name, text):
    # Queued for the backend as it is; the team's documents do not change.
    pass


# ---- JSON helpers ---------------------------------------------------------------------------------

@qsdk.function(default=True)
def ParseJSON(text):
    try:
        return json.loads(text or "")
    except ValueError as error:
        qsdk.log_warning("ParseJSON: %s" % error)
        return None


@qsdk.function(default=True)
def WriteJSON(node):
    return json.dumps(node, separators=(",", ":"), ensure_ascii=False)


@qsdk.function(default=True)
def WriteJSONFormatted(node):
    return json.dumps(node, indent=2, ensure_ascii=False)
