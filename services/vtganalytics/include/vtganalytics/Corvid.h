/*
 * The analytics library "vtganalytics" (libvtganalytics.so): the C entry points the game's analytics
 * plugin binds by name. C linkage; every entry point is safe from any thread.
 *
 * Value forms: texts are NUL-terminated 8-bit strings read during the call only (a null text reads as
 * the empty text); flags are 32-bit integers (0 false, anything else true); an event is an unsigned
 * 64-bit handle, 0 for no event; buffers are a pointer to the first byte and a 64-bit size.
 *
 * An event is built by a factory (corvid_newEvent or one of the typed ones), filled by the adders in
 * order and handed back with corvid_recordEvent, which queues it once. Misuse (an unknown or recorded
 * handle, an event recorded twice, an empty event name) changes nothing and is reported through the
 * error and warning queries, as are storage and posting trouble:
 *
 *   uint64_t e = corvid_newEvent("StationUpgraded", "bar2", 1);
 *   corvid_addEventIntParameter(e, "level", 4);
 *   corvid_recordEvent(e);
 *   if (corvid_errorOccurred()) { char text[512]; corvid_getLastError(text, sizeof text); }
 *
 * Reading a pending error or warning clears it; its text is NUL-terminated inside the buffer (cut to
 * fit). Recorded events queue in SQLite ("corvid.db" in the "analytics" folder of the data folder, see
 * TestControl.h) and survive a restart. When the host name given to corvid_init is an "http://"
 * address, a worker thread posts the queued events in batches of postBatchSize every postPeriod
 * seconds, and a heartbeat every heartBeatPeriod seconds; events a 2xx answer acknowledges are marked
 * sent, the others stay queued for the next period. Any other host name only stores. No entry point
 * waits for the network.
 */
#ifndef VTGANALYTICS_CORVID_H
#define VTGANALYTICS_CORVID_H

#include <stdint.h>

#if defined(__GNUC__)
#define CORVID_EXPORT __attribute__((visibility("default")))
#else
#define CORVID_EXPORT
#endif

#ifdef __cplusplus
extern "C"
{
#endif

    /* Start, lifetime. corvid_init on a started library ends the running session first (its pending
     * events are stored) and starts again with the new settings. The API key is sent to the collector
     * only, and never written to a log or a record. Answers 1 once started. */
    CORVID_EXPORT int32_t corvid_init(const char* appId, const char* apiKey, const char* hostName,
                                      uint32_t gameVersion, uint32_t schemaVersion, double postPeriod,
                                      double heartBeatPeriod, uint32_t postBatchSize, int32_t verbose,
                                      int32_t compress, int32_t devStream);
    /* Stores what is pending and stops the worker (an unfinished post is abandoned, its events stay
     * queued). */
    CORVID_EXPORT void corvid_term(void);
    /* Pausing stores what is pending and holds the post and heartbeat clocks until the resume. */
    CORVID_EXPORT void corvid_onPause(void);
    CORVID_EXPORT void corvid_onResume(void);
    /* Stores what is pending and, with an http host, posts the queue now (on the worker). */
    CORVID_EXPORT void corvid_flushCache(void);

    /* The user. */
    CORVID_EXPORT void corvid_setUserId(const char* userId);
    CORVID_EXPORT void corvid_addUserId(const char* idSystem, const char* userIdInformation);

    /* Event factories: each answers the handle of a new, open event (0 when it could not be made). */
    CORVID_EXPORT uint64_t corvid_newEvent(const char* name, const char* instance, uint32_t repeatCount);
    CORVID_EXPORT uint64_t corvid_gameLaunch(void);
    CORVID_EXPORT uint64_t corvid_gameClose(void);
    CORVID_EXPORT uint64_t corvid_missionStart(const char* missionId, uint32_t repeatCount);
    CORVID_EXPORT uint64_t corvid_missionEnd(const char* missionId, uint32_t repeatCount);
    CORVID_EXPORT uint64_t corvid_ftueStep(const char* stepName);
    CORVID_EXPORT uint64_t corvid_tutorialComplete(const char* tutorialName);
    CORVID_EXPORT uint64_t corvid_collectEarnings(const char* gameTrigger, uint32_t repeatCount);
    CORVID_EXPORT uint64_t corvid_purchase(const char* purchaseName, uint32_t repeatCount);
    CORVID_EXPORT uint64_t corvid_purchaseIap(const char* sku, int32_t amount);
    CORVID_EXPORT uint64_t corvid_advertisementReward(const char* offerType, const char* adName);
    CORVID_EXPORT uint64_t corvid_advertisementOpportunity(const char* placementName, const char* adType,
                                                           int32_t adFill, const char* adNetwork);
    CORVID_EXPORT uint64_t corvid_advertisementStart(const char* placementName, const char* adType);
    CORVID_EXPORT uint64_t corvid_advertisementComplete(const char* placementName, const char* adType);
    CORVID_EXPORT uint64_t corvid_advertisementFailed(const char* placementName, const char* adType,
                                                      int32_t adFill);
    CORVID_EXPORT uint64_t corvid_userLevelUp(int64_t newLevel, int64_t prevLevel, uint32_t repeatCount);
    CORVID_EXPORT uint64_t corvid_campaignProgression(const char* campaignName, int32_t newLevel,
                                                      uint32_t repeatCount);
    CORVID_EXPORT uint64_t corvid_uiView(const char* viewName, uint32_t repeatCount);
    CORVID_EXPORT uint64_t corvid_uiClick(const char* viewName, const char* buttonName, uint32_t repeatCount);
    CORVID_EXPORT uint64_t corvid_progression(const char* progressionName, const char* targetName,
                                              int32_t currentProgress, int32_t maxProgress, int32_t delta,
                                              uint32_t repeatCount);

    /* Frame statistics: the frame's length in seconds, the bytes the runtime holds, the battery in percent
     * and its status name. Allocates nothing. */
    CORVID_EXPORT void corvid_reportFrameStatistics(double dt, int64_t memory, int32_t batteryLevel,
                                                    const char* batteryStatus);

    /* Adders of an open event, kept in call order. */
    CORVID_EXPORT void corvid_addEventTransaction(uint64_t event, const char* type, const char* name,
                                                  int64_t delta, int64_t balance);
    CORVID_EXPORT void corvid_addEventProgression(uint64_t event, const char* targetName,
                                                  int32_t currentProgress, int32_t maxProgress,
                                                  int32_t delta);
    CORVID_EXPORT void corvid_addEventPerformanceMetrics(uint64_t event, int64_t pastDurationMs);
    CORVID_EXPORT void corvid_addEventIntParameter(uint64_t event, const char* name, int32_t value);
    CORVID_EXPORT void corvid_addEventStringParameter(uint64_t event, const char* name, const char* value);
    /* Queues the event once; the handle is closed afterwards. */
    CORVID_EXPORT void corvid_recordEvent(uint64_t event);

    /* The error and warning state: a flag, and the text of the last one (clears the flag). */
    CORVID_EXPORT int32_t corvid_errorOccurred(void);
    CORVID_EXPORT void corvid_getLastError(uint8_t* buffer, int64_t size);
    CORVID_EXPORT int32_t corvid_warningOccurred(void);
    CORVID_EXPORT void corvid_getLastWarning(uint8_t* buffer, int64_t size);

#ifdef __cplusplus
}
#endif

#endif
