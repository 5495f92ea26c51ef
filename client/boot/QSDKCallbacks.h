#pragma once

// QSDKCallbacks: the callback class handed to the SDK at start-up; the script calls its functions by
// name. Each handler logs and hands over to a game manager or raises a game event record (all
// records on the channel ""). Server errors go to GameManager::ShowServerError. The handlers hold
// no state; an exception inside one is queued by the bridge and rethrown by a later frame.
//
// "Logs" means one info line: the handler's name, and for a handler with arguments a blank, the
// first argument's name, "=" and its text ("HandlePiggyBankUnlocked bank_id=bank_1").

#include "qsdk/HostClass.h"
#include "qsdk/Param.h"

class QSDKCallbacks
{
public:
    // The tag in front of every line of script output.
    static constexpr const char* SCRIPT_LOG_TAG = "[Script] ";

    QSDKCallbacks() = delete;

    // The class as the bridge knows it, with all 21 handlers (registered on first use).
    static const QSDK::HostClass& GetHostClass();

    // Errors and server state.
    static void HandleStrataTimeError(QSDK::Param error);
    static void HandleVerifyFailed(QSDK::Param error, QSDK::Param message);
    static void HandleStrataError(QSDK::Param responseCode, QSDK::Param error, QSDK::Param trackerName,
                                  QSDK::Param message, QSDK::Param backTrace);
    static void HandleBulkCommandException(QSDK::Param commandName, QSDK::Param error);
    static void HandlePrivacyAccepted();

    // Bulk command queue.
    static void OnPostBulkCommandIntervalComplete(QSDK::Param successParam);
    static void OnForceBulkCommandPostComplete(QSDK::Param successParam, QSDK::Param errorParam);

    // Player-state notifications.
    static void HandleBoostAction(QSDK::Param boost_id);
    static void HandleBoostActivated(QSDK::Param boost_id);
    static void HandleBoostActivatedFirstTime(QSDK::Param boost_id);
    static void HandleLeaderboardData(QSDK::Param lb_data);
    static void HandleJoinEvent(QSDK::Param event_id, QSDK::Param event_data);
    static void HandleCleaningServiceOptimisticActivation();
    static void HandlePiggyBankUnlocked(QSDK::Param bank_id);
    static void HandlePiggyBankValueChanged(QSDK::Param bank_id, QSDK::Param increment);
    static void HandleGachaRewards(QSDK::Param item_id);
    static void HandleCollectibleStatIncremented(QSDK::Param collectible_id);
    static void HandleStatsUpdated();
    static void HandleFranchiseRewardCooldownStart();

    // Logs and metrics.
    static void HostDebugLog(QSDK::Param str);
    static void OnHTTPResponseLog(QSDK::Param _request_success, QSDK::Param _response_code,
                                  QSDK::Param _stats, QSDK::Param _headers);
};
