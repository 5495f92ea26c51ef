/*
 * Test control of the stand-in SDK library qsdkplugin: entry points outside the _QSDK_ family, used only
 * by tests and the developer tools. C linkage.
 *
 * How to use (client tests): link the target `qsdkplugin` (CMake) and include "qsdkplugin/TestControl.h".
 * The client's own dlopen("libqsdkplugin.so") then finds this same loaded library, so both talk to one SDK.
 *
 *   QSDKTest_SetDataFolder(tempDir);          // before _QSDK_Init: where the SQLite file lives
 *   ... start the SDK (_QSDK_Init through QSDK::Plugin::Initialize) ...
 *   QSDKTest_FailNextRequest("ServerDown");   // the next installation/team/post request fails
 *   QSDKTest_ShiftServerTime(3600);           // server time one hour later
 *   QSDKTest_GetRecords("posts");             // JSON text of what was posted
 *   QSDKTest_Shutdown();                      // in TearDown: the next _QSDK_Init starts clean
 *
 * Folders. The data folder (SQLite file "qsdk.db": installation, keychain team ids, teams, queued
 * commands) is, in this order: QSDKTest_SetDataFolder, the environment variable QSDK_DATA_DIR, or the
 * folder of the archive handed to _QSDK_Init (on the phone the archive is copied into the writable data
 * folder). The tuning folder (one file <root>.json per tuning root) is QSDKTest_SetTuningFolder, the
 * environment variable QSDK_TUNING_DIR, "tuning" beside the archive, or the build's package tuning folder.
 * Both are read at _QSDK_Init.
 *
 * Lifetime. The Python interpreter is started once per process. _QSDK_Init on a running SDK first ends the
 * running one (as QSDKTest_Shutdown does, but keeping the test settings), then starts afresh, re-reading
 * the archive and reopening storage. QSDKTest_Shutdown ends the SDK as a process exit would: storage is
 * closed, in-memory state, records and test settings (faults, network, time, seed, modes) are reset;
 * folder settings stay.
 *
 * Texts answered by QSDKTest_GetRecords and QSDKTest_LastError stay valid until the next call of the same
 * function on the same thread.
 */
#ifndef QSDKPLUGIN_TESTCONTROL_H
#define QSDKPLUGIN_TESTCONTROL_H

#include <stdint.h>

#include "qsdkplugin/QSDKPlugin.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Folders (null restores the default). Take effect at the next _QSDK_Init. */
QSDK_EXPORT void QSDKTest_SetDataFolder(const char* path);
QSDK_EXPORT void QSDKTest_SetTuningFolder(const char* path);

/* Backend faults. The next backend request (installation, team creation or post) completes with
 * isSuccess 0 and this API error. */
QSDK_EXPORT void QSDKTest_FailNextRequest(const char* apiError);
/* With the network down every backend request completes with isSuccess 0 and "NetworkUnavailable";
 * queued commands stay queued. */
QSDK_EXPORT void QSDKTest_SetNetworkDown(int32_t down);
/* Team creation: 0 (default) calls only the team-created callback; 1 calls it and then the
 * blocking-request callback, as some SDK versions do. */
QSDK_EXPORT void QSDKTest_SetTeamCallbackMode(int32_t mode);

/* The backend's developer commands, the script functions whose names begin with "DebugCommand": off by
 * default (and after QSDKTest_Shutdown), when every call of one is refused with an error report and
 * changes nothing. The developer tools turn them on. */
QSDK_EXPORT void QSDKTest_SetDebugCommandsEnabled(int32_t enabled);

/* Server time: the system clock plus an offset. */
QSDK_EXPORT void QSDKTest_ShiftServerTime(double seconds);
/* Stops the server clock at this many seconds since 1970 (UTC); shifts move the stopped clock. */
QSDK_EXPORT void QSDKTest_FreezeServerTime(double epochSeconds);
QSDK_EXPORT void QSDKTest_UnfreezeServerTime(void);
QSDK_EXPORT double QSDKTest_GetServerTime(void);

/* Scripts. Runs Python source in a fresh namespace that has the script library imported as `qsdk`; a
 * snippet may replace a script function by registering one of the same name. Answers 1 on success; a
 * failure is reported through callback slot 0 (when a table is installed) and QSDKTest_LastError. Needs a
 * started SDK. */
QSDK_EXPORT int32_t QSDKTest_RunScript(const char* source);
QSDK_EXPORT const char* QSDKTest_LastError(void);
/* Makes generated ids (installations, teams) and every team's random source deterministic. */
QSDK_EXPORT void QSDKTest_SetRandomSeed(uint64_t seed);
/* The device's locale, such as "fr_CA.UTF-8" (null: the process's LC_ALL, LC_MESSAGES or LANG). An
 * installation made afterwards keeps the locale's country ("CA") as its install country. */
QSDK_EXPORT void QSDKTest_SetDeviceLocale(const char* locale);

/* Records, as JSON text:
 *   "metrics": [{"op": "increment"|"decrement"|"count"|"gauge"|"histogram"|"timing"|"config",
 *                "key", "value", "frequency"}]
 *   "toasts":  ["text", ...]
 *   "posts":   [{"reason", "session", "callback": bool, "success": bool, "apiError", "commands": n}]
 *   "commands": [{"seq", "team", "name", "args": [...], "appVersion", "posted": bool}] (all stored)
 *   "moments": ["HostAwake", "HostUpdate", ...] (engine moments; HostUpdate is recorded once per run)
 *   "errors":  [{"flags", "message", "native", "script"}] (every error report, also without a table)
 *   "logs":    [{"type", "message"}] (every log line, also without a table)
 * An unknown kind answers "null". */
QSDK_EXPORT const char* QSDKTest_GetRecords(const char* kind);
QSDK_EXPORT void QSDKTest_ClearRecords(void);

/* Counts for leak checks: node ids handed out and not removed; string ids registered and not
 * unregistered (by either side). */
QSDK_EXPORT int64_t QSDKTest_LiveNodeCount(void);
QSDK_EXPORT int64_t QSDKTest_LiveStringCount(void);

/* Lifetime. */
QSDK_EXPORT void QSDKTest_Shutdown(void);
/* The next durable write (a command with its team document, a team creation, ...) ends the process with
 * _exit(exitCode) in the middle of its transaction, as a kill would. For death tests only. */
QSDK_EXPORT void QSDKTest_KillDuringNextCommit(int32_t exitCode);

#ifdef __cplusplus
}
#endif

#endif
