#pragma once

// QSDK::Plugin: the component that owns the bridge to the native SDK. It starts the SDK, services it
// once per frame and offers the calls by name and the fixed SDK services to the game.
//
// Start-up (once, from the game's start-up, on the main thread):
//   QSDK::Plugin::Initialize("bramblecove", QSDK::Plugin::BuildVersionNumber(2, 0, 3),
//                            QSDK::HostClassRegistry::Define<QSDKCallbacks>("QSDKCallbacks"), false,
//                            0x10000);
// Calling the script (main thread; each argument converts to QSDK::Param):
//   QSDK::Param answer = QSDK::Plugin::CallQSDKFunction("CommandStationTransaction", id, index, false, false,
//   1); QSDK::QSDKObject manager = QSDK::Plugin::CallQSDKFunction("get_time_manager").GetQSDKObject();
//   QSDK::Plugin::CallQSDKMethod(manager, "time_remaining", "bus");
//   QSDK::Plugin::CallQSDKFunction(std::vector<QSDK::Param>{"GetLinkedTeams", a, b, c});   // array form
// Services: QSDK::Plugin::CreateTeam(&OnTeamCreated, &OnTeamRequestComplete), GetTeamId(), ...
//   Completion callbacks are plain functions (no captured state) called by the SDK from a later frame's
//   tick on the main thread; isSuccess is not 0 on success; their texts are valid for the call only.
//
// Per frame (Update): the time goes to the SDK, the object index of QSDK::Param is pruned, ended node
// handles give their ids back, and at most one exception queued by a call from the script is rethrown
// (it reaches the engine's frame loop, which logs it), oldest first.
//
// Calls from the script into the game are accepted on the main thread only, and only once Initialize
// has returned; they reach what the callback class and the host classes of engine objects expose (see
// QSDK::HostClass). An exception inside such a call never goes back into native code: it is queued.

#include "qsdk/HostClass.h"
#include "qsdk/Native.h"
#include "qsdk/Param.h"
#include "qsdk/ParamStore.h"

#include "Engine/Behaviour.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace QSDK
{
class Plugin : public Engine::Behaviour
{
public:
    using BlockingRequestCompleteCallbackType = Native::BlockingRequestCompleteCallback;
    using CreateInstallationCallbackType = Native::CreateInstallationCallback;
    using CreateNewTeamCompleteCallbackType = Native::CreateNewTeamCompleteCallback;

    static constexpr std::size_t CallbackSlotCount = 20;

    Plugin();
    ~Plugin() override;

    // The one component, found or created on first use; null after application quit. Safe from any
    // thread.
    static Plugin* Instance();
    // The component if one exists, without creating one (safe from any thread).
    static Plugin* ExistingInstance();

    // (major << 24) | ((minor & 0xFF) << 16) | (patch & 0xFFFF), in 32 bits.
    static std::uint32_t BuildVersionNumber(std::uint32_t major, std::uint32_t minor, std::uint32_t patch);

    // Starts the SDK with the script archive "code.vta" of the package folder (on Android a copy in
    // the data folder). A repeated call does not start it again; it only replaces the callback class,
    // the main thread and the verbose flag.
    static void Initialize(std::string_view appName, std::uint32_t appVersion,
                           const HostClass& userMethodsType, bool verbose, std::uint32_t runtimeVersion);
    // Rebinds a started SDK to the game side: writes the callback table again, hands it over, finds the
    // callback class again by name and makes the calling thread the main thread.
    static void Reinit();
    bool IsInitialized() const { return mInitialized; }
    // The callback table handed to the SDK (20 pointer-sized slots), or null before start-up.
    void* GetFunctionPointerBuffer() const { return mFunctionPointerBuffer; }

    // Script functions by name.
    static Param CallQSDKFunction(const Param& function);
    static Param CallQSDKFunction(const Param& function, const Param& param0);
    static Param CallQSDKFunction(const Param& function, const Param& param0, const Param& param1);
    static Param CallQSDKFunction(const Param& function, const Param& param0, const Param& param1,
                                  const Param& param2);
    static Param CallQSDKFunction(const Param& function, const Param& param0, const Param& param1,
                                  const Param& param2, const Param& param3);
    static Param CallQSDKFunction(const Param& function, const Param& param0, const Param& param1,
                                  const Param& param2, const Param& param3, const Param& param4);
    static Param CallQSDKFunction(const Param& function, const Param& param0, const Param& param1,
                                  const Param& param2, const Param& param3, const Param& param4,
                                  const Param& param5);
    // The name first, then the arguments; an empty array throws QSDK::QSDKException.
    static Param CallQSDKFunction(std::span<const Param> vargs);
    static Param CallQSDKFunction(std::initializer_list<Param> vargs)
    {
        return CallQSDKFunction(std::span<const Param>(vargs.begin(), vargs.size()));
    }

    // Script methods by name on a script object (`thisObj` is a QSDKObject value).
    static Param CallQSDKMethod(const Param& thisObj, const Param& method);
    static Param CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0);
    static Param CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                                const Param& param1);
    static Param CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                                const Param& param1, const Param& param2);
    static Param CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                                const Param& param1, const Param& param2, const Param& param3);
    static Param CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                                const Param& param1, const Param& param2, const Param& param3,
                                const Param& param4);
    static Param CallQSDKMethod(const Param& thisObj, const Param& method, const Param& param0,
                                const Param& param1, const Param& param2, const Param& param3,
                                const Param& param4, const Param& param5);
    // The object first, then the name, then the arguments; fewer than 2 elements throw.
    static Param CallQSDKMethod(std::span<const Param> vargs);
    static Param CallQSDKMethod(std::initializer_list<Param> vargs)
    {
        return CallQSDKMethod(std::span<const Param>(vargs.begin(), vargs.size()));
    }

    // Team, installation and caches.
    static bool LoadInstallationId();
    static void CreateInstallation(CreateInstallationCallbackType callback);
    static void CreateTeam(CreateNewTeamCompleteCallbackType onCreateNewTeamComplete,
                           BlockingRequestCompleteCallbackType onBlockingRequestComplete);
    static void SetTeamId(std::string_view teamId);
    static void AddKeychainTeamId(std::string_view teamId);
    static std::string GetTeamId();
    static void DeleteTeam();
    static void ClearTuningSignature();
    static void ClearCachedDocs();
    static void ClearCachedViews();
    static std::string GetVersion();

    // Bulk command queue. A null callback posts through the no-callback entry point.
    static void StrataBulkCommandQueue_Initialize();
    static void StrataBulkCommandQueue_ResetTuningOutOfSync();
    static void StrataBulkCommandQueue_Pause(bool state);
    static void StrataBulkCommandQueue_SetNetworkPaused(bool state);
    static bool StrataBulkCommandQueue_ContainsOldVersionCommands();
    static void StrataBulkCommandQueue_PostCommands(std::string_view reason, std::string_view session,
                                                    BlockingRequestCompleteCallbackType callback = nullptr);

    // Server-time manager of the SDK.
    static void StrataTimeManagerSave();
    static bool StrataTimeManagerIsValid();
    static void StrataTimeManagerTryInit();
    static void StrataTimeManagerInit();
    static bool StrataTimeManagerNeedServerSync();
    static double StrataTimeManagerGetServerTime();
    static double StrataTimeManagerGetServerTimeOffset();

    // Metrics and toast.
    static void StatsIncrement(std::string_view key, float frequency);
    static void StatsDecrement(std::string_view key, float frequency);
    static void StatsCount(std::string_view key, std::int32_t delta, float frequency);
    static void StatsGauge(std::string_view key, float value, float frequency);
    static void StatsHistogram(std::string_view key, float value, float frequency);
    static void StatsTiming(std::string_view key, std::int32_t ms, float frequency);
    static void StatsSetConfig(float allowedMaxFrequency, float throttlingStartThreshold,
                               float throttlingMaxThreshold);
    static void PresentToast(std::string_view message);

    // The callbacks most recently handed over, by kind (null until one is).
    static BlockingRequestCompleteCallbackType BlockingRequestCompleteCallbackTypeDelegate();
    static CreateInstallationCallbackType CreateInstallationCallbackTypeDelegate();
    static CreateNewTeamCompleteCallbackType CreateNewTeamCompleteCallbackTypeDelegate();
    static BlockingRequestCompleteCallbackType CreateNewTeamBlockingRequestCompleteCallbackTypeDelegate();

    // The cache key of a name lookup: 5381, then h * 31 + c over the 16-bit code units of the class's
    // full name and then of the member name, modulo 2^64.
    static std::uint64_t ComputeMemberKey(std::string_view classFullName, std::string_view memberName);

    // A host method of the plugin: the argument's integer plus 1.
    Param Increment(Param value);

    // Exceptions queued by calls from the script and not yet rethrown.
    std::size_t PendingExceptionCount() const;
    // Entries of the name-lookup cache (hits and misses).
    std::size_t GetMethodIndexSize() const { return mMethodIndex.size(); }

protected:
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    friend struct PluginCallbacks;

    // A cache entry of the name lookup; both null for a name that was looked up and not found.
    struct ResolvedMember
    {
        const HostClass::Function* Function = nullptr;
        const HostClass::Method* Method = nullptr;
    };

    void InitializeInstance(std::string_view appName, std::uint32_t appVersion,
                            const HostClass& userMethodsType, bool verbose, std::uint32_t runtimeVersion);
    void WriteFunctionPointers();
    void ReleaseBuffer();
    void QueueException(std::exception_ptr failure);
    void GiveBackQueuedNodeIds();

    ParamStore DispatchFunction();
    ParamStore DispatchMethod();

    const HostClass* mUserMethodsType = nullptr;
    std::string mUserMethodsTypeStr;
    std::vector<Param> mParams;
    std::unordered_map<std::uint64_t, ResolvedMember> mMethodIndex;
    bool mInitialized = false;
    void* mFunctionPointerBuffer = nullptr;
    std::int64_t mFunctionPointerBufferLong = 0;
    std::int32_t mFunctionPointerBufferSize;
    mutable std::mutex m_PendingLock;
    std::deque<std::exception_ptr> _pendingExceptions;
};
} // namespace QSDK
