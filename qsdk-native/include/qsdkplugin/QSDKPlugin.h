/*
 * The entry points of the stand-in client SDK library "qsdkplugin" (libqsdkplugin.so), with C linkage.
 *
 * How to use: the client binds each entry point by name (dlopen "libqsdkplugin.so", dlsym "_QSDK_..."),
 * so it does not need this header; it is here for tests, tools and for the client to share the types.
 *
 * Value forms:
 * - flag: int32_t, 1 for true and 0 for false; a flag result is true when it is not 0.
 * - text: zero-terminated UTF-8, or a null pointer for a null text; valid only for the call (the library
 *   copies what it keeps).
 * - buffer + size: the caller owns the bytes; the library writes exactly `size` bytes, no terminator
 *   (zero-filled past the end of a shorter text).
 * - QSDK_ParamStore: {type, value}, 16 bytes, passed and returned by value. Types: 0 Undefined, 1 Long,
 *   2 Double (bit pattern), 3 String (registered string id, 0 = empty text), 4 JSONNode (node id, -1 = no
 *   node), 5 QSDKObject (script object handle, 0 = none).
 *
 * String ids: the side that sends a String value registers its text, the side that receives it reads it
 * once and unregisters it. Node ids: every lookup and every node answer hands out a fresh id that the
 * receiver gives back exactly once with _QSDK_RemoveJSONNodeId.
 *
 * Completion callbacks (installation, team creation, bulk-queue posts) are plain C functions; they are
 * called on the thread that calls _QSDK_HostUpdate, from inside a later _QSDK_HostUpdate, never from
 * inside the request call. Their texts are never null and are valid only for the callback.
 */
#ifndef QSDKPLUGIN_QSDKPLUGIN_H
#define QSDKPLUGIN_QSDKPLUGIN_H

#include <stdint.h>

#if defined(__GNUC__)
#define QSDK_EXPORT __attribute__((visibility("default")))
#else
#define QSDK_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QSDK_ParamStore {
    int64_t type;
    int64_t value;
} QSDK_ParamStore;

/* One step of a path for _QSDK_GetJSONNodeIdWithPath: a key (`key` its bytes, `value` their count; no
 * terminator needed) or, when isIndex is not 0, the index `value`. */
typedef struct QSDK_PathStep
{
    const char* key;
    int64_t value;
    int32_t isIndex;
} QSDK_PathStep;

enum {
    QSDK_PARAM_UNDEFINED = 0,
    QSDK_PARAM_LONG = 1,
    QSDK_PARAM_DOUBLE = 2,
    QSDK_PARAM_STRING = 3,
    QSDK_PARAM_JSONNODE = 4,
    QSDK_PARAM_QSDKOBJECT = 5
};

/* Error-report flag bits (callback slot 0). */
enum { QSDK_ERROR_MAIN_THREAD = 1, QSDK_ERROR_SCRIPT = 2, QSDK_ERROR_BULK_COMMAND = 4 };

/* Log types (callback slot 19): 0 info, 1 warning, 2 error. */
enum { QSDK_LOG_INFO = 0, QSDK_LOG_WARNING = 1, QSDK_LOG_ERROR = 2 };

/* The callback table handed to _QSDK_Init and _QSDK_Reinit: 20 pointer-sized slots, in this order. */
typedef void (*QSDK_ErrorHandlerFn)(uint32_t flags, int64_t messageId, int64_t nativeCallstackId,
                                    int64_t scriptCallstackId);                           /* slot 0 */
typedef void (*QSDK_ClearHostParamsFn)(void);                                             /* slot 1 */
typedef void (*QSDK_AddHostParamFn)(QSDK_ParamStore param);                               /* slot 2 */
typedef QSDK_ParamStore (*QSDK_CallHostFunction0Fn)(QSDK_ParamStore name);                /* slot 3 */
typedef QSDK_ParamStore (*QSDK_CallHostFunction1Fn)(QSDK_ParamStore name, QSDK_ParamStore a0);
typedef QSDK_ParamStore (*QSDK_CallHostFunction2Fn)(QSDK_ParamStore name, QSDK_ParamStore a0,
                                                    QSDK_ParamStore a1);
typedef QSDK_ParamStore (*QSDK_CallHostFunction3Fn)(QSDK_ParamStore name, QSDK_ParamStore a0,
                                                    QSDK_ParamStore a1, QSDK_ParamStore a2);
typedef QSDK_ParamStore (*QSDK_CallHostFunction4Fn)(QSDK_ParamStore name, QSDK_ParamStore a0,
                                                    QSDK_ParamStore a1, QSDK_ParamStore a2,
                                                    QSDK_ParamStore a3);
typedef QSDK_ParamStore (*QSDK_CallHostFunction5Fn)(QSDK_ParamStore name, QSDK_ParamStore a0,
                                                    QSDK_ParamStore a1, QSDK_ParamStore a2,
                                                    QSDK_ParamStore a3, QSDK_ParamStore a4);
typedef QSDK_ParamStore (*QSDK_CallHostFunction6Fn)(QSDK_ParamStore name, QSDK_ParamStore a0,
                                                    QSDK_ParamStore a1, QSDK_ParamStore a2,
                                                    QSDK_ParamStore a3, QSDK_ParamStore a4,
                                                    QSDK_ParamStore a5);          /* slot 9 */
typedef QSDK_ParamStore (*QSDK_CallHostFunctionNFn)(void);                        /* slot 10 */
typedef QSDK_ParamStore (*QSDK_CallHostMethod0Fn)(QSDK_ParamStore obj, QSDK_ParamStore name); /* 11 */
typedef QSDK_ParamStore (*QSDK_CallHostMethod1Fn)(QSDK_ParamStore obj, QSDK_ParamStore name,
                                                  QSDK_ParamStore a0);
typedef QSDK_ParamStore (*QSDK_CallHostMethod2Fn)(QSDK_ParamStore obj, QSDK_ParamStore name,
                                                  QSDK_ParamStore a0, QSDK_ParamStore a1);
typedef QSDK_ParamStore (*QSDK_CallHostMethod3Fn)(QSDK_ParamStore obj, QSDK_ParamStore name,
                                                  QSDK_ParamStore a0, QSDK_ParamStore a1,
                                                  QSDK_ParamStore a2);
typedef QSDK_ParamStore (*QSDK_CallHostMethod4Fn)(QSDK_ParamStore obj, QSDK_ParamStore name,
                                                  QSDK_ParamStore a0, QSDK_ParamStore a1,
                                                  QSDK_ParamStore a2, QSDK_ParamStore a3);
typedef QSDK_ParamStore (*QSDK_CallHostMethod5Fn)(QSDK_ParamStore obj, QSDK_ParamStore name,
                                                  QSDK_ParamStore a0, QSDK_ParamStore a1,
                                                  QSDK_ParamStore a2, QSDK_ParamStore a3,
                                                  QSDK_ParamStore a4);
typedef QSDK_ParamStore (*QSDK_CallHostMethod6Fn)(QSDK_ParamStore obj, QSDK_ParamStore name,
                                                  QSDK_ParamStore a0, QSDK_ParamStore a1,
                                                  QSDK_ParamStore a2, QSDK_ParamStore a3,
                                                  QSDK_ParamStore a4, QSDK_ParamStore a5); /* 17 */
typedef QSDK_ParamStore (*QSDK_CallHostMethodNFn)(void);                          /* slot 18 */
typedef void (*QSDK_LogWatcherFn)(int32_t logType, int64_t messageId);            /* slot 19 */

enum { QSDK_CALLBACK_SLOT_COUNT = 20 };

/* Completion callbacks. */
typedef void (*QSDK_BlockingRequestCompleteCallback)(int32_t isSuccess, const char* apiError);
typedef void (*QSDK_CreateInstallationCallback)(int32_t isSuccess, const char* installationId);
typedef void (*QSDK_CreateNewTeamCompleteCallback)(int32_t isSuccess, const char* apiError,
                                                   const char* teamId);

/* Start-up and engine moments. */
QSDK_EXPORT void _QSDK_Init(const char* appName, uint32_t appVersion, const char* codeArchivePath,
                            int32_t verbose, void* functionPointerBuffer, uint32_t runtimeVersion,
                            int32_t waitForDebugger);
QSDK_EXPORT void _QSDK_Reinit(void* functionPointerBuffer);
QSDK_EXPORT void _QSDK_HostAwake(void);
QSDK_EXPORT void _QSDK_HostStart(void);
QSDK_EXPORT void _QSDK_HostUpdate(double time, double deltaTime);
QSDK_EXPORT void _QSDK_HostFocus(int32_t hasFocus);
QSDK_EXPORT void _QSDK_HostPause(int32_t pauseStatus);
QSDK_EXPORT void _QSDK_HostQuit(void);
QSDK_EXPORT void _QSDK_HostDestroy(void);

/* Team, installation, cached data and version. */
QSDK_EXPORT void _QSDK_SetTeamId(const char* teamId);
QSDK_EXPORT void _QSDK_AddKeychainTeamId(const char* teamId);
QSDK_EXPORT int64_t _QSDK_GetTeamIdStringBufferSize(void);
QSDK_EXPORT void _QSDK_GetTeamIdString(uint8_t* buf, int64_t size);
QSDK_EXPORT void _QSDK_CreateTeam(QSDK_CreateNewTeamCompleteCallback onCreateNewTeamCompleteCallback,
                                  QSDK_BlockingRequestCompleteCallback onBlockingRequestCompleteCallback);
QSDK_EXPORT void _QSDK_DeleteTeam(void);
QSDK_EXPORT int32_t _QSDK_LoadInstallationId(void);
QSDK_EXPORT void _QSDK_CreateInstallation(QSDK_CreateInstallationCallback createInstallationCallback);
QSDK_EXPORT void _QSDK_ClearTuningSignature(void);
QSDK_EXPORT void _QSDK_ClearCachedDocs(void);
QSDK_EXPORT void _QSDK_ClearCachedViews(void);
QSDK_EXPORT int64_t _QSDK_GetVersionStringBufferSize(void);
QSDK_EXPORT void _QSDK_GetVersionString(uint8_t* buf, int64_t size);

/* Bulk command queue. */
QSDK_EXPORT void _QSDK_StrataBulkCommandQueue_Initialize(void);
QSDK_EXPORT void _QSDK_StrataBulkCommandQueue_Pause(int32_t state);
QSDK_EXPORT void _QSDK_StrataBulkCommandQueue_SetNetworkPaused(int32_t state);
QSDK_EXPORT int32_t _QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands(void);
QSDK_EXPORT void _QSDK_StrataBulkCommandQueue_PostCommands(
    const char* reason, const char* session, QSDK_BlockingRequestCompleteCallback onPostCompleteCallback);
QSDK_EXPORT void _QSDK_StrataBulkCommandQueue_PostCommandsNoCallback(const char* reason,
                                                                     const char* session);
QSDK_EXPORT void _QSDK_StrataBulkCommandQueue_ResetTuningOutOfSync(void);

/* Server-time manager. */
QSDK_EXPORT int32_t _QSDK_StrataTimeManagerIsValid(void);
QSDK_EXPORT void _QSDK_StrataTimeManagerTryInit(void);
QSDK_EXPORT void _QSDK_StrataTimeManagerInit(void);
QSDK_EXPORT int32_t _QSDK_StrataTimeManagerNeedServerSync(void);
QSDK_EXPORT void _QSDK_StrataTimeManagerSave(void);
QSDK_EXPORT double _QSDK_StrataTimeManagerGetServerTime(void);
QSDK_EXPORT double _QSDK_StrataTimeManagerGetServerTimeOffset(void);

/* String registry (safe from any thread). */
QSDK_EXPORT int64_t _QSDK_RegisterString(const char* str);
QSDK_EXPORT const char* _QSDK_GetRegisteredString(int64_t id);
QSDK_EXPORT void _QSDK_UnregisterString(int64_t id);

/* Calls into the script. */
QSDK_EXPORT void _QSDK_ClearParams(void);
QSDK_EXPORT void _QSDK_AddParam(QSDK_ParamStore param);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallFunction0(QSDK_ParamStore function);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallFunction1(QSDK_ParamStore function, QSDK_ParamStore a0);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallFunction2(QSDK_ParamStore function, QSDK_ParamStore a0,
                                                QSDK_ParamStore a1);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallFunction3(QSDK_ParamStore function, QSDK_ParamStore a0,
                                                QSDK_ParamStore a1, QSDK_ParamStore a2);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallFunction4(QSDK_ParamStore function, QSDK_ParamStore a0,
                                                QSDK_ParamStore a1, QSDK_ParamStore a2,
                                                QSDK_ParamStore a3);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallFunction5(QSDK_ParamStore function, QSDK_ParamStore a0,
                                                QSDK_ParamStore a1, QSDK_ParamStore a2,
                                                QSDK_ParamStore a3, QSDK_ParamStore a4);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallFunction6(QSDK_ParamStore function, QSDK_ParamStore a0,
                                                QSDK_ParamStore a1, QSDK_ParamStore a2,
                                                QSDK_ParamStore a3, QSDK_ParamStore a4,
                                                QSDK_ParamStore a5);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallFunctionN(void);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallMethod0(QSDK_ParamStore obj, QSDK_ParamStore method);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallMethod1(QSDK_ParamStore obj, QSDK_ParamStore method,
                                              QSDK_ParamStore a0);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallMethod2(QSDK_ParamStore obj, QSDK_ParamStore method,
                                              QSDK_ParamStore a0, QSDK_ParamStore a1);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallMethod3(QSDK_ParamStore obj, QSDK_ParamStore method,
                                              QSDK_ParamStore a0, QSDK_ParamStore a1,
                                              QSDK_ParamStore a2);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallMethod4(QSDK_ParamStore obj, QSDK_ParamStore method,
                                              QSDK_ParamStore a0, QSDK_ParamStore a1,
                                              QSDK_ParamStore a2, QSDK_ParamStore a3);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallMethod5(QSDK_ParamStore obj, QSDK_ParamStore method,
                                              QSDK_ParamStore a0, QSDK_ParamStore a1,
                                              QSDK_ParamStore a2, QSDK_ParamStore a3,
                                              QSDK_ParamStore a4);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallMethod6(QSDK_ParamStore obj, QSDK_ParamStore method,
                                              QSDK_ParamStore a0, QSDK_ParamStore a1,
                                              QSDK_ParamStore a2, QSDK_ParamStore a3,
                                              QSDK_ParamStore a4, QSDK_ParamStore a5);
QSDK_EXPORT QSDK_ParamStore _QSDK_CallMethodN(void);

/* JSON documents and nodes. Reads of a node id that names no node answer 0, false, 0.0, an empty
 * text, no keys and 0 children. */
QSDK_EXPORT int32_t _QSDK_GetJSONDocRootIsLoaded(const char* type, const char* id);
QSDK_EXPORT int64_t _QSDK_GetJSONDocRootId(const char* type, const char* id);
QSDK_EXPORT int64_t _QSDK_GetJSONTuningRootId(const char* key);
QSDK_EXPORT int64_t _QSDK_GetJSONNodeIdWithKey(int64_t nodeId, const char* key);
QSDK_EXPORT int64_t _QSDK_GetJSONNodeIdWithIndex(int64_t nodeId, int64_t index);
QSDK_EXPORT int64_t _QSDK_GetJSONNodeIdWithPreparedParams(int64_t nodeId);
/* The forms of _QSDK_GetJSONNodeIdWithKey, _QSDK_GetJSONNode_HasKey and of a path of staged parameters
 * that take their keys with their sizes, for callers that hold keys without a terminator. A key is read
 * as its zero-terminated form would be: up to its first zero byte. A null key, or a size of 0 or less, is
 * the empty key. */
QSDK_EXPORT int64_t _QSDK_GetJSONNodeIdWithSizedKey(int64_t nodeId, const char* key, int64_t size);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_HasSizedKey(int64_t nodeId, const char* key, int64_t size);
QSDK_EXPORT int64_t _QSDK_GetJSONNodeIdWithPath(int64_t nodeId, const QSDK_PathStep* steps, int64_t count);
QSDK_EXPORT void _QSDK_RemoveJSONNodeId(int64_t nodeId);
/* _QSDK_RemoveJSONNodeId of each of `count` ids, in one call. */
QSDK_EXPORT void _QSDK_RemoveJSONNodeIds(const int64_t* nodeIds, int64_t count);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_HasKey(int64_t nodeId, const char* key);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_ItemIn(int64_t nodeId, const char* key);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_IsArray(int64_t nodeId);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_IsBool(int64_t nodeId);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_IsNull(int64_t nodeId);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_IsNumber(int64_t nodeId);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_IsDouble(int64_t nodeId);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_IsLong(int64_t nodeId);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_IsObject(int64_t nodeId);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_IsString(int64_t nodeId);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_IsValid(int64_t nodeId);
QSDK_EXPORT int64_t _QSDK_GetJSONNode_GetChildCount(int64_t nodeId);
QSDK_EXPORT int32_t _QSDK_GetJSONNode_GetBool(int64_t nodeId);
QSDK_EXPORT double _QSDK_GetJSONNode_GetFloat(int64_t nodeId);
QSDK_EXPORT int64_t _QSDK_GetJSONNode_GetInt(int64_t nodeId);
QSDK_EXPORT int64_t _QSDK_GetJSONNode_GetKeysBufferSize(int64_t nodeId);
QSDK_EXPORT void _QSDK_GetJSONNode_GetKeys(int64_t nodeId, uint8_t* buf, int64_t size);
QSDK_EXPORT int64_t _QSDK_GetJSONNode_GetStringBufferSize(int64_t nodeId);
QSDK_EXPORT void _QSDK_GetJSONNode_GetString(int64_t nodeId, uint8_t* buf, int64_t size);

/* Toast and metrics (recorded; see TestControl.h). */
QSDK_EXPORT void _QSDK_PresentToast(const char* msg);
QSDK_EXPORT void _QSDK_StatsSetConfig(float allowed_max_freequency, float throttling_start_threshold,
                                      float throttling_max_threshold);
QSDK_EXPORT void _QSDK_StatsIncrement(const char* key, float frequency);
QSDK_EXPORT void _QSDK_StatsDecrement(const char* key, float frequency);
QSDK_EXPORT void _QSDK_StatsCount(const char* key, int32_t delta, float frequency);
QSDK_EXPORT void _QSDK_StatsGauge(const char* key, float value, float frequency);
QSDK_EXPORT void _QSDK_StatsHistogram(const char* key, float value, float frequency);
QSDK_EXPORT void _QSDK_StatsTiming(const char* key, int32_t ms, float frequency);

#ifdef __cplusplus
}
#endif

#endif
