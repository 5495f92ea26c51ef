/*
 * Test control of the analytics library "vtganalytics": entry points outside the corvid_ family, for
 * tests, the app's run summary and developer tools only. C linkage, safe from any thread.
 *
 * How to use: link the target `vtganalytics` (CMake) and include "vtganalytics/TestControl.h". The
 * client's own dlopen("libvtganalytics.so") then finds this same loaded library.
 *
 *   VTGAnalyticsTest_SetDataFolder(dir);                      // before corvid_init
 *   VTGAnalyticsTest_SetManualClock(1);                       // posting follows AdvanceClock
 *   VTGAnalyticsTest_SetCollector("http://127.0.0.1:41234");  // a loopback collector of the test
 *   ... corvid_init(...), events ...
 *   VTGAnalyticsTest_AdvanceClock(10.0);                      // one post period: returns once posted
 *   VTGAnalyticsTest_GetRecords();                            // JSON text of everything
 *   VTGAnalyticsTest_Shutdown();                              // in TearDown: as a process exit
 *
 * Folders. The store lives in "<data folder>/analytics/corvid.db"; the data folder is, in this order,
 * VTGAnalyticsTest_SetDataFolder or the environment variable VTGANALYTICS_DATA_DIR (the app sets it),
 * read at corvid_init. Without either the queue is kept in memory only, for the process.
 *
 * Records (VTGAnalyticsTest_GetRecords), one JSON object:
 *   "init": {"count", "appId", "apiKeyGiven": bool, "hostName", "gameVersion", "schemaVersion",
 *            "postPeriod", "heartBeatPeriod", "postBatchSize", "verbose", "compress", "devStream"}
 *            (the last corvid_init; the key itself is never recorded)
 *   "calls": {"term", "pause", "resume", "flush"}: how often each was called
 *   "userId": text, "userIds": [{"idSystem", "information"}]
 *   "events": [{"handle", "factory", "name", "instance", "repeatCount", "arguments": {...},
 *               "parameters": [{"name", "type": "int"|"string", "value"}],
 *               "transactions": [{"type", "name", "delta", "balance"}],
 *               "progressions": [{"target", "current", "max", "delta"}],
 *               "performanceMetrics": [ms, ...], "recorded": bool,
 *               "order": the kind of each part in the order added, 'p' parameter, 't' transaction,
 *                        'g' progression, as one text ("ptp")}] in the order they were made
 *   "frameStatistics": {"count", "last": {"dt", "memory", "batteryLevel", "batteryStatus"}}
 *   "queue": {"stored", "sent", "pending"}: events in the store, acknowledged by the collector, and
 *            recorded but not yet written
 *   "posts": [{"kind": "events"|"heartbeat", "events", "status", "ok": bool, "error"}]
 *   "problems": [{"level": "error"|"warning", "text"}]: every error and warning raised
 * Texts answered by VTGAnalyticsTest_GetRecords and VTGAnalyticsTest_RecordedNames stay valid until the
 * next call of the same function on the same thread.
 */
#ifndef VTGANALYTICS_TESTCONTROL_H
#define VTGANALYTICS_TESTCONTROL_H

#include <stdint.h>

#include "vtganalytics/Corvid.h"

#ifdef __cplusplus
extern "C"
{
#endif

    /* The data folder (null restores the default); taken at the next corvid_init. */
    CORVID_EXPORT void VTGAnalyticsTest_SetDataFolder(const char* path);

    /* Scripted problems: the next error or warning query answers this text (as a problem of the library's
     * own would). Bytes of the 512-byte buffer after the text's NUL are filled with `fill` (0 by default),
     * so a reader that goes past the NUL shows it. */
    CORVID_EXPORT void VTGAnalyticsTest_ScriptError(const char* text);
    CORVID_EXPORT void VTGAnalyticsTest_ScriptWarning(const char* text);
    CORVID_EXPORT void VTGAnalyticsTest_SetBufferFill(int32_t fill);

    /* The collector: posts go to this address instead of corvid_init's host name (null restores it). */
    CORVID_EXPORT void VTGAnalyticsTest_SetCollector(const char* address);
    /* Seconds a post may take before it is abandoned as failed (default 10). */
    CORVID_EXPORT void VTGAnalyticsTest_SetPostTimeout(double seconds);

    /* The post and heartbeat clock. With the manual clock on, periods pass only by AdvanceClock, which
     * wakes the worker and returns once it has done everything that fell due (posts answered, failed or
     * timed out). With it off (default), the worker follows the steady clock. */
    CORVID_EXPORT void VTGAnalyticsTest_SetManualClock(int32_t manual);
    CORVID_EXPORT void VTGAnalyticsTest_AdvanceClock(double seconds);
    /* Stores what is pending and, with an http host, posts the whole queue; returns when done. */
    CORVID_EXPORT void VTGAnalyticsTest_Flush(void);

    /* Everything recorded, as JSON text (see above). */
    CORVID_EXPORT const char* VTGAnalyticsTest_GetRecords(void);
    /* For the run summary: events recorded this process, events the collector acknowledged this process,
     * and the distinct names of the recorded events in the order first seen, joined by ", ". */
    CORVID_EXPORT int64_t VTGAnalyticsTest_RecordedCount(void);
    CORVID_EXPORT int64_t VTGAnalyticsTest_PostedCount(void);
    CORVID_EXPORT const char* VTGAnalyticsTest_RecordedNames(void);

    /* Ends the library as a process exit would: pending events are stored, the worker stops, the store is
     * closed and every record and test setting except the data folder is forgotten. */
    CORVID_EXPORT void VTGAnalyticsTest_Shutdown(void);

#ifdef __cplusplus
}
#endif

#endif
