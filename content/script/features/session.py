"""The session's soft close and the resume's batch update ("CommandOnApplicationSoftClose",
"RequestBatchUpdate"), called by the game when it loses and regains focus."""

import qsdk


@qsdk.command
def CommandOnApplicationSoftClose():
    team = qsdk.team()
    if team is not None:
        team["LastSoftClose"] = qsdk.now()


@qsdk.function
def RequestBatchUpdate():
    # The backend's batch of changes made elsewhere arrives with the next post; views are fetched
    # afresh here so that the script calls that follow read them.
    from qsdk import runtime
    runtime.retrieve_views()
    return True
