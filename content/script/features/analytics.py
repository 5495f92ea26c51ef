"""What the game's analytics reports read from the team and tuning: the sessions counted so far
("GetSessionCount"), the installation's country ("GetUserInstallCountry") and the configuration a
cross promotion of a type runs under ("GetCrossPromotionConfiguration").

Tuning "cross_promotion"."Configurations": {type id: configuration name}, e.g.
{"Interstitial": "harbour_tycoon_v2"}; a type without one answers ""."""

import qsdk


@qsdk.function
def GetSessionCount():
    # The sessions the boot counts ("CommandOnApplicationBooted"); a team not yet loaded has none.
    team = qsdk.team()
    if team is None:
        return 0
    return qsdk.checked(team.get("SessionCount", 0), int, 0, 'team "SessionCount"', low=0)


@qsdk.function
def GetUserInstallCountry():
    return qsdk.install_country()


@qsdk.function
def GetCrossPromotionConfiguration(type_id):
    tuning = qsdk.tuning("cross_promotion") or {}
    configurations = qsdk.checked(tuning.get("Configurations", {}), dict, {},
                                  'tuning "cross_promotion" Configurations')
    configuration = configurations.get(str(type_id or ""), "")
    return qsdk.checked(configuration, str, "", 'tuning "cross_promotion" Configurations.' + str(type_id))
