#pragma once

// QSDK::Native: the lowest layer of the bridge. One forwarding operation per entry point of the
// native SDK library "qsdkplugin", named like the entry point without its leading underscore; each
// entry point is bound by name on its first call (see QSDK::NativeEntryPoint).
//
//   QSDK::Native* native = QSDK::Native::Instance();   // null after application quit
//   std::int64_t root = native->QSDK_GetJSONTuningRootId("game");
//
// Every other part of the bridge reaches the native side only through here. Value forms: texts are
// zero-terminated UTF-8 (a null pointer for a null text) valid for the call only; flags are sent as
// 1/0 and a flag result is true when not 0; buffers are the caller's bytes with their size beside.
// A missing entry point makes its call throw QSDK::QSDKException naming it.
//
// The component lives on its own hidden, persistent scene object. Instance() is safe from any thread
// (it takes a lock); the forwarding operations run on the main thread, except the string-registry
// and toast operations, which the native side's error and log callbacks use on their own thread.

#include "qsdk/ParamStore.h"

#include "Engine/Behaviour.h"

#include <atomic>
#include <cstdint>

namespace QSDK
{
class Native : public Engine::Behaviour
{
public:
    // Completion callbacks handed to the native side; texts are valid for the call only.
    using BlockingRequestCompleteCallback = void (*)(std::int32_t isSuccess, const char* apiError);
    using CreateInstallationCallback = void (*)(std::int32_t isSuccess, const char* installationId);
    using CreateNewTeamCompleteCallback = void (*)(std::int32_t isSuccess, const char* apiError,
                                                   const char* teamId);

    // One step of a path as the native side reads it: a key (its bytes, `value` of them, no terminator
    // needed) or, when isIndex is not 0, the index `value`.
    struct PathStep
    {
        const char* key = nullptr;
        std::int64_t value = 0;
        std::int32_t isIndex = 0;
    };

    static constexpr const char* PLUGIN_NAME = "qsdkplugin";

    // The one component, adopted or created on first use; null once the application has quit. Every
    // node read and call asks for it: the recorded component is answered by one load, without a lock.
    static Native* Instance()
    {
        if (Native* existing = m_Instance.load(std::memory_order_acquire))
            return existing;
        return FindOrCreateInstance();
    }
    // The component if one is recorded and alive, without creating one (safe from any thread).
    static Native* ExistingInstance() { return m_Instance.load(std::memory_order_acquire); }

    Native() = default;
    ~Native() override;

    bool Initialized() const;
    void Init();
    void Term();

    // Start-up and engine moments.
    void QSDK_Init(const char* appName, std::uint32_t appVersion, const char* codeArchivePath, bool verbose,
                   void* functionPointerBuffer, std::uint32_t runtimeVersion, bool waitForDebugger);
    void QSDK_Reinit(void* functionPointerBuffer);
    void QSDK_HostAwake();
    void QSDK_HostStart();
    void QSDK_HostUpdate(double time, double deltaTime);
    void QSDK_HostFocus(bool hasFocus);
    void QSDK_HostPause(bool pauseStatus);
    void QSDK_HostQuit();
    void QSDK_HostDestroy();

    // Team, installation, cached data and version.
    void QSDK_SetTeamId(const char* teamId);
    void QSDK_AddKeychainTeamId(const char* teamId);
    std::int64_t QSDK_GetTeamIdStringBufferSize();
    void QSDK_GetTeamIdString(std::uint8_t* buf, std::int64_t size);
    void QSDK_CreateTeam(CreateNewTeamCompleteCallback onCreateNewTeamCompleteCallback,
                         BlockingRequestCompleteCallback onBlockingRequestCompleteCallback);
    void QSDK_DeleteTeam();
    bool QSDK_LoadInstallationId();
    void QSDK_CreateInstallation(CreateInstallationCallback createInstallationCallback);
    void QSDK_ClearTuningSignature();
    void QSDK_ClearCachedDocs();
    void QSDK_ClearCachedViews();
    std::int64_t QSDK_GetVersionStringBufferSize();
    void QSDK_GetVersionString(std::uint8_t* buf, std::int64_t size);

    // Bulk command queue.
    void QSDK_StrataBulkCommandQueue_Initialize();
    void QSDK_StrataBulkCommandQueue_Pause(bool state);
    void QSDK_StrataBulkCommandQueue_SetNetworkPaused(bool state);
    bool QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands();
    void QSDK_StrataBulkCommandQueue_PostCommands(const char* reason, const char* session,
                                                  BlockingRequestCompleteCallback onPostCompleteCallback);
    void QSDK_StrataBulkCommandQueue_PostCommandsNoCallback(const char* reason, const char* session);
    void QSDK_StrataBulkCommandQueue_ResetTuningOutOfSync();

    // Server-time manager.
    bool QSDK_StrataTimeManagerIsValid();
    void QSDK_StrataTimeManagerTryInit();
    void QSDK_StrataTimeManagerInit();
    bool QSDK_StrataTimeManagerNeedServerSync();
    void QSDK_StrataTimeManagerSave();
    double QSDK_StrataTimeManagerGetServerTime();
    double QSDK_StrataTimeManagerGetServerTimeOffset();

    // String registry.
    std::int64_t QSDK_RegisterString(const char* str);
    // The id's text, valid until the id is unregistered.
    const char* QSDK_GetRegisteredString(std::int64_t id);
    void QSDK_UnregisterString(std::int64_t id);

    // Calls into the script.
    void QSDK_ClearParams();
    void QSDK_AddParam(ParamStore param);
    ParamStore QSDK_CallFunction0(ParamStore function);
    ParamStore QSDK_CallFunction1(ParamStore function, ParamStore a0);
    ParamStore QSDK_CallFunction2(ParamStore function, ParamStore a0, ParamStore a1);
    ParamStore QSDK_CallFunction3(ParamStore function, ParamStore a0, ParamStore a1, ParamStore a2);
    ParamStore QSDK_CallFunction4(ParamStore function, ParamStore a0, ParamStore a1, ParamStore a2,
                                  ParamStore a3);
    ParamStore QSDK_CallFunction5(ParamStore function, ParamStore a0, ParamStore a1, ParamStore a2,
                                  ParamStore a3, ParamStore a4);
    ParamStore QSDK_CallFunction6(ParamStore function, ParamStore a0, ParamStore a1, ParamStore a2,
                                  ParamStore a3, ParamStore a4, ParamStore a5);
    ParamStore QSDK_CallFunctionN();
    ParamStore QSDK_CallMethod0(ParamStore obj, ParamStore method);
    ParamStore QSDK_CallMethod1(ParamStore obj, ParamStore method, ParamStore a0);
    ParamStore QSDK_CallMethod2(ParamStore obj, ParamStore method, ParamStore a0, ParamStore a1);
    ParamStore QSDK_CallMethod3(ParamStore obj, ParamStore method, ParamStore a0, ParamStore a1,
                                ParamStore a2);
    ParamStore QSDK_CallMethod4(ParamStore obj, ParamStore method, ParamStore a0, ParamStore a1,
                                ParamStore a2, ParamStore a3);
    ParamStore QSDK_CallMethod5(ParamStore obj, ParamStore method, ParamStore a0, ParamStore a1,
                                ParamStore a2, ParamStore a3, ParamStore a4);
    ParamStore QSDK_CallMethod6(ParamStore obj, ParamStore method, ParamStore a0, ParamStore a1,
                                ParamStore a2, ParamStore a3, ParamStore a4, ParamStore a5);
    ParamStore QSDK_CallMethodN();

    // JSON documents and nodes.
    bool QSDK_GetJSONDocRootIsLoaded(const char* type, const char* id);
    std::int64_t QSDK_GetJSONDocRootId(const char* type, const char* id);
    std::int64_t QSDK_GetJSONTuningRootId(const char* key);
    std::int64_t QSDK_GetJSONNodeIdWithKey(std::int64_t nodeId, const char* key);
    std::int64_t QSDK_GetJSONNodeIdWithIndex(std::int64_t nodeId, std::int64_t index);
    std::int64_t QSDK_GetJSONNodeIdWithPreparedParams(std::int64_t nodeId);
    // The forms that take a key with its size (read up to its first zero byte, as the zero-terminated
    // form reads it) and a path of steps, so that a key needs no terminated copy and a path no staging.
    std::int64_t QSDK_GetJSONNodeIdWithSizedKey(std::int64_t nodeId, const char* key, std::int64_t size);
    bool QSDK_GetJSONNode_HasSizedKey(std::int64_t nodeId, const char* key, std::int64_t size);
    std::int64_t QSDK_GetJSONNodeIdWithPath(std::int64_t nodeId, const PathStep* steps, std::int64_t count);
    void QSDK_RemoveJSONNodeId(std::int64_t nodeId);
    void QSDK_RemoveJSONNodeIds(const std::int64_t* nodeIds, std::int64_t count);
    bool QSDK_GetJSONNode_HasKey(std::int64_t nodeId, const char* key);
    bool QSDK_GetJSONNode_ItemIn(std::int64_t nodeId, const char* key);
    bool QSDK_GetJSONNode_IsArray(std::int64_t nodeId);
    bool QSDK_GetJSONNode_IsBool(std::int64_t nodeId);
    bool QSDK_GetJSONNode_IsNull(std::int64_t nodeId);
    bool QSDK_GetJSONNode_IsNumber(std::int64_t nodeId);
    bool QSDK_GetJSONNode_IsDouble(std::int64_t nodeId);
    bool QSDK_GetJSONNode_IsLong(std::int64_t nodeId);
    bool QSDK_GetJSONNode_IsObject(std::int64_t nodeId);
    bool QSDK_GetJSONNode_IsString(std::int64_t nodeId);
    bool QSDK_GetJSONNode_IsValid(std::int64_t nodeId);
    std::int64_t QSDK_GetJSONNode_GetChildCount(std::int64_t nodeId);
    bool QSDK_GetJSONNode_GetBool(std::int64_t nodeId);
    double QSDK_GetJSONNode_GetFloat(std::int64_t nodeId);
    std::int64_t QSDK_GetJSONNode_GetInt(std::int64_t nodeId);
    std::int64_t QSDK_GetJSONNode_GetKeysBufferSize(std::int64_t nodeId);
    void QSDK_GetJSONNode_GetKeys(std::int64_t nodeId, std::uint8_t* buf, std::int64_t size);
    std::int64_t QSDK_GetJSONNode_GetStringBufferSize(std::int64_t nodeId);
    void QSDK_GetJSONNode_GetString(std::int64_t nodeId, std::uint8_t* buf, std::int64_t size);

    // Toast and metrics.
    void QSDK_PresentToast(const char* msg);
    void QSDK_StatsSetConfig(float allowed_max_freequency, float throttling_start_threshold,
                             float throttling_max_threshold);
    void QSDK_StatsIncrement(const char* key, float frequency);
    void QSDK_StatsDecrement(const char* key, float frequency);
    void QSDK_StatsCount(const char* key, std::int32_t delta, float frequency);
    void QSDK_StatsGauge(const char* key, float value, float frequency);
    void QSDK_StatsHistogram(const char* key, float value, float frequency);
    void QSDK_StatsTiming(const char* key, std::int32_t ms, float frequency);

protected:
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    static Native* FindOrCreateInstance();

    // The single instance, or null; its changes are made under the lock in Native.cpp.
    static inline std::atomic<Native*> m_Instance{nullptr};

    std::atomic<bool> mInitialized{false};
};
} // namespace QSDK
