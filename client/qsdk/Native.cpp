/*
 * Carries calls from the client to the native SDK and keeps the one component that represents it.
 * Each QSDK_ operation hands its arguments to a process-wide slot, turning bool into a 32-bit flag
 * on the way in and a nonzero answer into true on the way back. FindOrCreateInstance adopts or
 * creates the component on the main thread; quitting, OnDestroy and the destructor withdraw it,
 * all under one recursive lock. The initialized flag decides whether a quit or a destroy is still
 * reported to the native side, so a reported quit leaves nothing for OnDestroy to send.
 */
#include "qsdk/Native.h"

#include "qsdk/MessageContext.h"
#include "qsdk/NativeEntryPoint.h"

#include "Engine/Application.h"
#include "Engine/GameObject.h"
#include "Engine/MainThread.h"
#include "Engine/Runtime.h"
#include "vantor/Logging.h"

#include <atomic>
#include <mutex>
#include <type_traits>

namespace QSDK
{
namespace
{
using PS = ParamStore;
using I64 = std::int64_t;
using I32 = std::int32_t;
using U8 = std::uint8_t;

// Steps cross as an array, so the native side walks it with this stride. On a 64-bit target the
// members take 8 + 8 + 4 = 20 bytes, rounded up to 24 by the 8-byte alignment. Keep the member
// order as well: swapping the pointer and the word would still give 24 and pass this check.
static_assert(sizeof(Native::PathStep) == 24 && std::is_trivially_copyable_v<Native::PathStep>,
              "a path step is the native wire form: a pointer, a 64-bit word and a 32-bit flag");

// The slots declare flags as 32-bit integers, because the size of a C++ bool is up to the
// implementation and must not become part of the native interface.
std::int32_t Flag(bool value)
{
    return value ? 1 : 0;
}

// One process-wide slot per entry point, bound on first use.
#define QSDK_ENTRY_POINT(Name, Signature)                                                                    \
    NativeEntryPoint<Signature> s_##Name                                                                     \
    {                                                                                                        \
        "_" #Name                                                                                            \
    }

// Expands to a slot named s_QSDK_Init that is given the text "_QSDK_Init", so renaming an entry
// here also changes the symbol asked for. The compiler cannot compare these signatures with the
// native side: the order and width of each parameter must be kept in step by hand.
QSDK_ENTRY_POINT(QSDK_Init, void(const char*, std::uint32_t, const char*, I32, void*, std::uint32_t, I32));
QSDK_ENTRY_POINT(QSDK_Reinit, void(void*));
QSDK_ENTRY_POINT(QSDK_HostAwake, void());
QSDK_ENTRY_POINT(QSDK_HostStart, void());
QSDK_ENTRY_POINT(QSDK_HostUpdate, void(double, double));
QSDK_ENTRY_POINT(QSDK_HostFocus, void(I32));
QSDK_ENTRY_POINT(QSDK_HostPause, void(I32));
QSDK_ENTRY_POINT(QSDK_HostQuit, void());
QSDK_ENTRY_POINT(QSDK_HostDestroy, void());

QSDK_ENTRY_POINT(QSDK_SetTeamId, void(const char*));
QSDK_ENTRY_POINT(QSDK_AddKeychainTeamId, void(const char*));
// Texts come back in two calls: this one gives the size, the next fills a buffer of that size
// which the caller provides.
QSDK_ENTRY_POINT(QSDK_GetTeamIdStringBufferSize, I64());
QSDK_ENTRY_POINT(QSDK_GetTeamIdString, void(U8*, I64));
QSDK_ENTRY_POINT(QSDK_CreateTeam,
                 void(Native::CreateNewTeamCompleteCallback, Native::BlockingRequestCompleteCallback));
QSDK_ENTRY_POINT(QSDK_DeleteTeam, void());
QSDK_ENTRY_POINT(QSDK_LoadInstallationId, I32());
QSDK_ENTRY_POINT(QSDK_CreateInstallation, void(Native::CreateInstallationCallback));
QSDK_ENTRY_POINT(QSDK_ClearTuningSignature, void());
QSDK_ENTRY_POINT(QSDK_ClearCachedDocs, void());
QSDK_ENTRY_POINT(QSDK_ClearCachedViews, void());
QSDK_ENTRY_POINT(QSDK_GetVersionStringBufferSize, I64());
QSDK_ENTRY_POINT(QSDK_GetVersionString, void(U8*, I64));

QSDK_ENTRY_POINT(QSDK_StrataBulkCommandQueue_Initialize, void());
QSDK_ENTRY_POINT(QSDK_StrataBulkCommandQueue_Pause, void(I32));
QSDK_ENTRY_POINT(QSDK_StrataBulkCommandQueue_SetNetworkPaused, void(I32));
QSDK_ENTRY_POINT(QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands, I32());
// The variants with and without a callback are two separate native symbols, not one symbol that
// takes an optional pointer.
QSDK_ENTRY_POINT(QSDK_StrataBulkCommandQueue_PostCommands,
                 void(const char*, const char*, Native::BlockingRequestCompleteCallback));
QSDK_ENTRY_POINT(QSDK_StrataBulkCommandQueue_PostCommandsNoCallback, void(const char*, const char*));
QSDK_ENTRY_POINT(QSDK_StrataBulkCommandQueue_ResetTuningOutOfSync, void());

QSDK_ENTRY_POINT(QSDK_StrataTimeManagerIsValid, I32());
QSDK_ENTRY_POINT(QSDK_StrataTimeManagerTryInit, void());
QSDK_ENTRY_POINT(QSDK_StrataTimeManagerInit, void());
QSDK_ENTRY_POINT(QSDK_StrataTimeManagerNeedServerSync, I32());
QSDK_ENTRY_POINT(QSDK_StrataTimeManagerSave, void());
QSDK_ENTRY_POINT(QSDK_StrataTimeManagerGetServerTime, double());
QSDK_ENTRY_POINT(QSDK_StrataTimeManagerGetServerTimeOffset, double());

// Registered strings are known by a 64-bit id: registering yields it, and both reading and
// unregistering need it.
QSDK_ENTRY_POINT(QSDK_RegisterString, I64(const char*));
QSDK_ENTRY_POINT(QSDK_GetRegisteredString, const char*(I64));
QSDK_ENTRY_POINT(QSDK_UnregisterString, void(I64));

// The digit counts only the arguments, not the callee. CallFunction2 therefore takes three stores
// (function and two arguments), and CallMethod2 takes four (object, method and two arguments). The
// N forms take nothing, so whatever they work on has to be handed over beforehand through
// ClearParams and AddParam.
QSDK_ENTRY_POINT(QSDK_ClearParams, void());
QSDK_ENTRY_POINT(QSDK_AddParam, void(PS));
QSDK_ENTRY_POINT(QSDK_CallFunction0, PS(PS));
QSDK_ENTRY_POINT(QSDK_CallFunction1, PS(PS, PS));
QSDK_ENTRY_POINT(QSDK_CallFunction2, PS(PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallFunction3, PS(PS, PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallFunction4, PS(PS, PS, PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallFunction5, PS(PS, PS, PS, PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallFunction6, PS(PS, PS, PS, PS, PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallFunctionN, PS());
QSDK_ENTRY_POINT(QSDK_CallMethod0, PS(PS, PS));
QSDK_ENTRY_POINT(QSDK_CallMethod1, PS(PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallMethod2, PS(PS, PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallMethod3, PS(PS, PS, PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallMethod4, PS(PS, PS, PS, PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallMethod5, PS(PS, PS, PS, PS, PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallMethod6, PS(PS, PS, PS, PS, PS, PS, PS, PS));
QSDK_ENTRY_POINT(QSDK_CallMethodN, PS());

QSDK_ENTRY_POINT(QSDK_GetJSONDocRootIsLoaded, I32(const char*, const char*));
QSDK_ENTRY_POINT(QSDK_GetJSONDocRootId, I64(const char*, const char*));
QSDK_ENTRY_POINT(QSDK_GetJSONTuningRootId, I64(const char*));
QSDK_ENTRY_POINT(QSDK_GetJSONNodeIdWithKey, I64(I64, const char*));
QSDK_ENTRY_POINT(QSDK_GetJSONNodeIdWithIndex, I64(I64, I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNodeIdWithPreparedParams, I64(I64));
// The sized forms take a pointer and a length, so a key may be a slice of a longer text without a
// terminator. The forms with a bare const char* get no length and need a terminated text.
QSDK_ENTRY_POINT(QSDK_GetJSONNodeIdWithSizedKey, I64(I64, const char*, I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_HasSizedKey, I32(I64, const char*, I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNodeIdWithPath, I64(I64, const Native::PathStep*, I64));
QSDK_ENTRY_POINT(QSDK_RemoveJSONNodeId, void(I64));
// Gives back many ids in one crossing, where the single form above needs one crossing for each id.
QSDK_ENTRY_POINT(QSDK_RemoveJSONNodeIds, void(const I64*, I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_HasKey, I32(I64, const char*));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_ItemIn, I32(I64, const char*));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_IsArray, I32(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_IsBool, I32(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_IsNull, I32(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_IsNumber, I32(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_IsDouble, I32(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_IsLong, I32(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_IsObject, I32(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_IsString, I32(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_IsValid, I32(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_GetChildCount, I64(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_GetBool, I32(I64));
// Despite their names, GetFloat answers with a double and GetInt with a 64-bit integer. Declaring
// them narrower here would misread the native result.
QSDK_ENTRY_POINT(QSDK_GetJSONNode_GetFloat, double(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_GetInt, I64(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_GetKeysBufferSize, I64(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_GetKeys, void(I64, U8*, I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_GetStringBufferSize, I64(I64));
QSDK_ENTRY_POINT(QSDK_GetJSONNode_GetString, void(I64, U8*, I64));

QSDK_ENTRY_POINT(QSDK_PresentToast, void(const char*));
QSDK_ENTRY_POINT(QSDK_StatsSetConfig, void(float, float, float));
QSDK_ENTRY_POINT(QSDK_StatsIncrement, void(const char*, float));
QSDK_ENTRY_POINT(QSDK_StatsDecrement, void(const char*, float));
QSDK_ENTRY_POINT(QSDK_StatsCount, void(const char*, I32, float));
QSDK_ENTRY_POINT(QSDK_StatsGauge, void(const char*, float, float));
QSDK_ENTRY_POINT(QSDK_StatsHistogram, void(const char*, float, float));
QSDK_ENTRY_POINT(QSDK_StatsTiming, void(const char*, I32, float));

#undef QSDK_ENTRY_POINT

// Guards the changes of the recorded instance; recursive because creating the component runs its hooks.
// The instance itself is atomic so that the common read (every node read and call asks for it) takes no
// lock: a reader sees either the component or null, as it would have just before or after the lock.
std::recursive_mutex m_Lock;
// A plain bool, so it may be touched only while m_Lock is held. OnApplicationQuit sets it, and
// FindOrCreateInstance clears it once a later runtime is up and no longer quitting.
bool sShuttingDown = false;
} // namespace

// Returns the recorded component, or adopts or creates one when there is none. The answer can be
// null: off the main thread with nothing recorded, without a running engine, or after a quit.
// Callers must test it.
Native* Native::FindOrCreateInstance()
{
    std::lock_guard lock(m_Lock);
    if (m_Instance != nullptr)
        return m_Instance; // the common case: cleared at quit and when the component goes
    if (!Engine::IsMainThread() || Engine::Runtime::GetCurrent() == nullptr)
        return m_Instance; // only the main thread of a running engine adopts or creates the component
    // A new runtime is a new launch of the app: a quit seen in an earlier one no longer applies.
    if (sShuttingDown && !Engine::Application::IsQuitting())
        sShuttingDown = false;
    // Without this stop, a late call during shutdown would create a fresh component just after
    // OnApplicationQuit had withdrawn the old one.
    if (sShuttingDown)
        return nullptr;
    if (m_Instance == nullptr)
    {
        Vantor::Logging::LogMessage(MessageContext::QSDK(), ">>>> Native: instance was null",
                                    ELogLevel::Info);
        // Look for a component that already exists before making one, so that a lost record does
        // not lead to a second component beside the first.
        Native* found = Engine::FindObjectOfType<Native>(true);
        if (found == nullptr)
        {
            // The component needs an object to live on. It is hidden, left out of saving and kept
            // across scene loads, since the bridge has to outlast any single scene.
            Engine::GameObject* owner = Engine::GameObject::Create("QSDK.Native (Singleton)");
            owner->SetHideFlags(Engine::HideFlags::HideAndDontSave);
            Engine::DontDestroyOnLoad(owner);
            found = owner->AddComponent<Native>();
        }
        // Recorded only after AddComponent has returned, so a reader that takes no lock does not
        // get a component still under construction from this assignment.
        m_Instance = found;
    }
    return m_Instance;
}

// Covers a component that goes without OnDestroy having cleared the record, which would otherwise
// point at freed memory. The comparison keeps a component that is not the recorded one from wiping
// the record of the one in use.
Native::~Native()
{
    std::lock_guard lock(m_Lock);
    if (m_Instance == this)
        m_Instance = nullptr;
}

// The acquire load pairs with the release stores in Init and Term: a thread that sees true also
// sees everything written before Init was called.
bool Native::Initialized() const
{
    return mInitialized.load(std::memory_order_acquire);
}

// Only raises the flag and does not call the native QSDK_Init. It belongs after that setup has
// succeeded, because from here on OnDestroy and OnApplicationQuit will call into the native side.
void Native::Init()
{
    mInitialized.store(true, std::memory_order_release);
}

// Lowers the flag without a native call. Repeating it changes nothing, so the paths through quit
// and destroy can each call it.
void Native::Term()
{
    mInitialized.store(false, std::memory_order_release);
}

// Withdraws the component first, then reports the destroy if the bridge is still initialized.
// After a reported quit the flag is already down, and this ends at the early return.
void Native::OnDestroy()
{
    {
        // The inner block releases the lock before the native call, so other threads asking for
        // the instance do not wait for the native teardown.
        std::lock_guard lock(m_Lock);
        if (m_Instance == this)
            m_Instance = nullptr;
    }
    if (!Initialized())
        return;
    try
    {
        QSDK_HostDestroy();
    }
    catch (...)
    {
        // The flag must fall even when the call throws, or Initialized would keep answering true
        // for a component that is going away. The exception still reaches the caller.
        Term();
        throw;
    }
    Term();
}

// Unlike OnDestroy, this reports to the native side while the component is still recorded, so code
// reached from QSDK_HostQuit can still find the instance. The record is cleared only afterwards.
void Native::OnApplicationQuit()
{
    if (Initialized())
    {
        try
        {
            QSDK_HostQuit();
        }
        catch (...)
        {
            // Lowering the flag before rethrowing keeps a following OnDestroy from sending
            // QSDK_HostDestroy after a failed quit.
            Term();
            throw;
        }
    }
    Term();
    std::lock_guard lock(m_Lock);
    // Set under the same lock hold that clears the record, so no other thread can enter
    // FindOrCreateInstance between the two and see a missing instance without the quit.
    sShuttingDown = true;
    if (m_Instance == this)
        m_Instance = nullptr;
}

// Forwarding operations.

void Native::QSDK_Init(const char* appName, std::uint32_t appVersion, const char* codeArchivePath,
                       bool verbose, void* functionPointerBuffer, std::uint32_t runtimeVersion,
                       bool waitForDebugger)
{
    // The s_ prefix matters in all these forwarders: without it the name would resolve to the
    // member itself and recurse without end. Texts and the function pointer buffer pass through
    // untouched, neither copied nor checked here.
    s_QSDK_Init(appName, appVersion, codeArchivePath, Flag(verbose), functionPointerBuffer, runtimeVersion,
                Flag(waitForDebugger));
}
void Native::QSDK_Reinit(void* functionPointerBuffer)
{
    s_QSDK_Reinit(functionPointerBuffer);
}
void Native::QSDK_HostAwake()
{
    s_QSDK_HostAwake();
}
void Native::QSDK_HostStart()
{
    s_QSDK_HostStart();
}
void Native::QSDK_HostUpdate(double time, double deltaTime)
{
    // Both values are doubles, so swapping the time and the step since the last update would
    // compile without a warning.
    s_QSDK_HostUpdate(time, deltaTime);
}
void Native::QSDK_HostFocus(bool hasFocus)
{
    s_QSDK_HostFocus(Flag(hasFocus));
}
void Native::QSDK_HostPause(bool pauseStatus)
{
    s_QSDK_HostPause(Flag(pauseStatus));
}
void Native::QSDK_HostQuit()
{
    s_QSDK_HostQuit();
}
void Native::QSDK_HostDestroy()
{
    s_QSDK_HostDestroy();
}

void Native::QSDK_SetTeamId(const char* teamId)
{
    s_QSDK_SetTeamId(teamId);
}
void Native::QSDK_AddKeychainTeamId(const char* teamId)
{
    s_QSDK_AddKeychainTeamId(teamId);
}
std::int64_t Native::QSDK_GetTeamIdStringBufferSize()
{
    // Call this before QSDK_GetTeamIdString and allocate the buffer from its answer; the size
    // passed there must not exceed the real allocation, since the native side writes through the
    // bare pointer.
    return s_QSDK_GetTeamIdStringBufferSize();
}
void Native::QSDK_GetTeamIdString(std::uint8_t* buf, std::int64_t size)
{
    s_QSDK_GetTeamIdString(buf, size);
}
void Native::QSDK_CreateTeam(CreateNewTeamCompleteCallback onCreateNewTeamCompleteCallback,
                             BlockingRequestCompleteCallback onBlockingRequestCompleteCallback)
{
    // The callbacks go on as they are; nothing here wraps them, keeps them or moves their call to
    // another thread.
    s_QSDK_CreateTeam(onCreateNewTeamCompleteCallback, onBlockingRequestCompleteCallback);
}
void Native::QSDK_DeleteTeam()
{
    s_QSDK_DeleteTeam();
}
bool Native::QSDK_LoadInstallationId()
{
    return s_QSDK_LoadInstallationId() != 0;
}
void Native::QSDK_CreateInstallation(CreateInstallationCallback createInstallationCallback)
{
    s_QSDK_CreateInstallation(createInstallationCallback);
}
void Native::QSDK_ClearTuningSignature()
{
    s_QSDK_ClearTuningSignature();
}
void Native::QSDK_ClearCachedDocs()
{
    s_QSDK_ClearCachedDocs();
}
void Native::QSDK_ClearCachedViews()
{
    s_QSDK_ClearCachedViews();
}
std::int64_t Native::QSDK_GetVersionStringBufferSize()
{
    return s_QSDK_GetVersionStringBufferSize();
}
void Native::QSDK_GetVersionString(std::uint8_t* buf, std::int64_t size)
{
    s_QSDK_GetVersionString(buf, size);
}

void Native::QSDK_StrataBulkCommandQueue_Initialize()
{
    s_QSDK_StrataBulkCommandQueue_Initialize();
}
void Native::QSDK_StrataBulkCommandQueue_Pause(bool state)
{
    s_QSDK_StrataBulkCommandQueue_Pause(Flag(state));
}
void Native::QSDK_StrataBulkCommandQueue_SetNetworkPaused(bool state)
{
    s_QSDK_StrataBulkCommandQueue_SetNetworkPaused(Flag(state));
}
bool Native::QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands()
{
    return s_QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands() != 0;
}
void Native::QSDK_StrataBulkCommandQueue_PostCommands(const char* reason, const char* session,
                                                      BlockingRequestCompleteCallback onPostCompleteCallback)
{
    s_QSDK_StrataBulkCommandQueue_PostCommands(reason, session, onPostCompleteCallback);
}
void Native::QSDK_StrataBulkCommandQueue_PostCommandsNoCallback(const char* reason, const char* session)
{
    // Returns nothing and takes no callback, so a caller that must know when posting has finished
    // needs the form above.
    s_QSDK_StrataBulkCommandQueue_PostCommandsNoCallback(reason, session);
}
void Native::QSDK_StrataBulkCommandQueue_ResetTuningOutOfSync()
{
    s_QSDK_StrataBulkCommandQueue_ResetTuningOutOfSync();
}

bool Native::QSDK_StrataTimeManagerIsValid()
{
    return s_QSDK_StrataTimeManagerIsValid() != 0;
}
void Native::QSDK_StrataTimeManagerTryInit()
{
    s_QSDK_StrataTimeManagerTryInit();
}
void Native::QSDK_StrataTimeManagerInit()
{
    s_QSDK_StrataTimeManagerInit();
}
bool Native::QSDK_StrataTimeManagerNeedServerSync()
{
    return s_QSDK_StrataTimeManagerNeedServerSync() != 0;
}
void Native::QSDK_StrataTimeManagerSave()
{
    s_QSDK_StrataTimeManagerSave();
}
double Native::QSDK_StrataTimeManagerGetServerTime()
{
    return s_QSDK_StrataTimeManagerGetServerTime();
}
double Native::QSDK_StrataTimeManagerGetServerTimeOffset()
{
    return s_QSDK_StrataTimeManagerGetServerTimeOffset();
}

std::int64_t Native::QSDK_RegisterString(const char* str)
{
    // The caller has to keep the id, as it is the only way here to read the text or unregister it.
    return s_QSDK_RegisterString(str);
}
const char* Native::QSDK_GetRegisteredString(std::int64_t id)
{
    // The native pointer is handed on without a copy, so this layer promises nothing about how
    // long the text lives. Copy it if it is needed beyond the immediate use.
    return s_QSDK_GetRegisteredString(id);
}
void Native::QSDK_UnregisterString(std::int64_t id)
{
    s_QSDK_UnregisterString(id);
}

void Native::QSDK_ClearParams()
{
    // Starts a prepared call: clear, add each store in order, then make the N call or the prepared
    // lookup. Skipping the clear could mix in stores left from an earlier sequence. The steps are
    // separate native calls that nothing here ties together, so two sequences must not interleave.
    s_QSDK_ClearParams();
}
void Native::QSDK_AddParam(ParamStore param)
{
    s_QSDK_AddParam(param);
}
ParamStore Native::QSDK_CallFunction0(PS function)
{
    return s_QSDK_CallFunction0(function);
}
ParamStore Native::QSDK_CallFunction1(PS function, PS a0)
{
    return s_QSDK_CallFunction1(function, a0);
}
ParamStore Native::QSDK_CallFunction2(PS function, PS a0, PS a1)
{
    return s_QSDK_CallFunction2(function, a0, a1);
}
ParamStore Native::QSDK_CallFunction3(PS function, PS a0, PS a1, PS a2)
{
    return s_QSDK_CallFunction3(function, a0, a1, a2);
}
ParamStore Native::QSDK_CallFunction4(PS function, PS a0, PS a1, PS a2, PS a3)
{
    return s_QSDK_CallFunction4(function, a0, a1, a2, a3);
}
ParamStore Native::QSDK_CallFunction5(PS function, PS a0, PS a1, PS a2, PS a3, PS a4)
{
    return s_QSDK_CallFunction5(function, a0, a1, a2, a3, a4);
}
ParamStore Native::QSDK_CallFunction6(PS function, PS a0, PS a1, PS a2, PS a3, PS a4, PS a5)
{
    // Six is the largest fixed count. A seventh argument has to go through AddParam and
    // QSDK_CallFunctionN.
    return s_QSDK_CallFunction6(function, a0, a1, a2, a3, a4, a5);
}
ParamStore Native::QSDK_CallFunctionN()
{
    return s_QSDK_CallFunctionN();
}
ParamStore Native::QSDK_CallMethod0(PS obj, PS method)
{
    // The object comes before the method. Both are ParamStore values, so the compiler will not
    // notice if they are swapped.
    return s_QSDK_CallMethod0(obj, method);
}
ParamStore Native::QSDK_CallMethod1(PS obj, PS method, PS a0)
{
    return s_QSDK_CallMethod1(obj, method, a0);
}
ParamStore Native::QSDK_CallMethod2(PS obj, PS method, PS a0, PS a1)
{
    return s_QSDK_CallMethod2(obj, method, a0, a1);
}
ParamStore Native::QSDK_CallMethod3(PS obj, PS method, PS a0, PS a1, PS a2)
{
    return s_QSDK_CallMethod3(obj, method, a0, a1, a2);
}
ParamStore Native::QSDK_CallMethod4(PS obj, PS method, PS a0, PS a1, PS a2, PS a3)
{
    return s_QSDK_CallMethod4(obj, method, a0, a1, a2, a3);
}
ParamStore Native::QSDK_CallMethod5(PS obj, PS method, PS a0, PS a1, PS a2, PS a3, PS a4)
{
    return s_QSDK_CallMethod5(obj, method, a0, a1, a2, a3, a4);
}
ParamStore Native::QSDK_CallMethod6(PS obj, PS method, PS a0, PS a1, PS a2, PS a3, PS a4, PS a5)
{
    return s_QSDK_CallMethod6(obj, method, a0, a1, a2, a3, a4, a5);
}
ParamStore Native::QSDK_CallMethodN()
{
    return s_QSDK_CallMethodN();
}

bool Native::QSDK_GetJSONDocRootIsLoaded(const char* type, const char* id)
{
    return s_QSDK_GetJSONDocRootIsLoaded(type, id) != 0;
}
std::int64_t Native::QSDK_GetJSONDocRootId(const char* type, const char* id)
{
    return s_QSDK_GetJSONDocRootId(type, id);
}
std::int64_t Native::QSDK_GetJSONTuningRootId(const char* key)
{
    return s_QSDK_GetJSONTuningRootId(key);
}
std::int64_t Native::QSDK_GetJSONNodeIdWithKey(std::int64_t nodeId, const char* key)
{
    // The id returned by a lookup belongs to the caller and must be given back through
    // QSDK_RemoveJSONNodeId or QSDK_RemoveJSONNodeIds. JSONNode does this through its shared body.
    return s_QSDK_GetJSONNodeIdWithKey(nodeId, key);
}
std::int64_t Native::QSDK_GetJSONNodeIdWithIndex(std::int64_t nodeId, std::int64_t index)
{
    return s_QSDK_GetJSONNodeIdWithIndex(nodeId, index);
}
std::int64_t Native::QSDK_GetJSONNodeIdWithPreparedParams(std::int64_t nodeId)
{
    // Takes only the starting node; the path itself must already have been added as parameters.
    return s_QSDK_GetJSONNodeIdWithPreparedParams(nodeId);
}
std::int64_t Native::QSDK_GetJSONNodeIdWithSizedKey(std::int64_t nodeId, const char* key, std::int64_t size)
{
    // The size counts the bytes of the key. For the key "level" it is 5, without a terminator.
    return s_QSDK_GetJSONNodeIdWithSizedKey(nodeId, key, size);
}
bool Native::QSDK_GetJSONNode_HasSizedKey(std::int64_t nodeId, const char* key, std::int64_t size)
{
    return s_QSDK_GetJSONNode_HasSizedKey(nodeId, key, size) != 0;
}
std::int64_t Native::QSDK_GetJSONNodeIdWithPath(std::int64_t nodeId, const PathStep* steps,
                                                std::int64_t count)
{
    // The count is in steps, not bytes. A path like {"Stations", "popcorn", 0, "level"} is four
    // steps: the count is 4 while the array covers 4 * 24 = 96 bytes. Key pointers inside the
    // steps must stay valid during the call.
    return s_QSDK_GetJSONNodeIdWithPath(nodeId, steps, count);
}
void Native::QSDK_RemoveJSONNodeId(std::int64_t nodeId)
{
    s_QSDK_RemoveJSONNodeId(nodeId);
}
void Native::QSDK_RemoveJSONNodeIds(const std::int64_t* nodeIds, std::int64_t count)
{
    // The count is the number of ids, so three ids are passed as 3 and not as their 24 bytes.
    s_QSDK_RemoveJSONNodeIds(nodeIds, count);
}
bool Native::QSDK_GetJSONNode_HasKey(std::int64_t nodeId, const char* key)
{
    return s_QSDK_GetJSONNode_HasKey(nodeId, key) != 0;
}
bool Native::QSDK_GetJSONNode_ItemIn(std::int64_t nodeId, const char* key)
{
    return s_QSDK_GetJSONNode_ItemIn(nodeId, key) != 0;
}
bool Native::QSDK_GetJSONNode_IsArray(std::int64_t nodeId)
{
    // Like the other kind tests, this compares with zero instead of one, so any nonzero answer
    // counts as yes.
    return s_QSDK_GetJSONNode_IsArray(nodeId) != 0;
}
bool Native::QSDK_GetJSONNode_IsBool(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_IsBool(nodeId) != 0;
}
bool Native::QSDK_GetJSONNode_IsNull(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_IsNull(nodeId) != 0;
}
bool Native::QSDK_GetJSONNode_IsNumber(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_IsNumber(nodeId) != 0;
}
bool Native::QSDK_GetJSONNode_IsDouble(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_IsDouble(nodeId) != 0;
}
bool Native::QSDK_GetJSONNode_IsLong(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_IsLong(nodeId) != 0;
}
bool Native::QSDK_GetJSONNode_IsObject(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_IsObject(nodeId) != 0;
}
bool Native::QSDK_GetJSONNode_IsString(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_IsString(nodeId) != 0;
}
bool Native::QSDK_GetJSONNode_IsValid(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_IsValid(nodeId) != 0;
}
std::int64_t Native::QSDK_GetJSONNode_GetChildCount(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_GetChildCount(nodeId);
}
bool Native::QSDK_GetJSONNode_GetBool(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_GetBool(nodeId) != 0;
}
double Native::QSDK_GetJSONNode_GetFloat(std::int64_t nodeId)
{
    // The double is returned whole; narrowing it to float is left to a caller that wants that.
    return s_QSDK_GetJSONNode_GetFloat(nodeId);
}
std::int64_t Native::QSDK_GetJSONNode_GetInt(std::int64_t nodeId)
{
    // All 64 bits are kept: a value of 3000000000, beyond the 32-bit limit of 2147483647, comes
    // through unchanged.
    return s_QSDK_GetJSONNode_GetInt(nodeId);
}
std::int64_t Native::QSDK_GetJSONNode_GetKeysBufferSize(std::int64_t nodeId)
{
    // Size and content are two separate calls, so the node's document should not change between
    // them, or the buffer may no longer fit the keys.
    return s_QSDK_GetJSONNode_GetKeysBufferSize(nodeId);
}
void Native::QSDK_GetJSONNode_GetKeys(std::int64_t nodeId, std::uint8_t* buf, std::int64_t size)
{
    s_QSDK_GetJSONNode_GetKeys(nodeId, buf, size);
}
std::int64_t Native::QSDK_GetJSONNode_GetStringBufferSize(std::int64_t nodeId)
{
    return s_QSDK_GetJSONNode_GetStringBufferSize(nodeId);
}
void Native::QSDK_GetJSONNode_GetString(std::int64_t nodeId, std::uint8_t* buf, std::int64_t size)
{
    s_QSDK_GetJSONNode_GetString(nodeId, buf, size);
}

void Native::QSDK_PresentToast(const char* msg)
{
    s_QSDK_PresentToast(msg);
}
void Native::QSDK_StatsSetConfig(float allowed_max_freequency, float throttling_start_threshold,
                                 float throttling_max_threshold)
{
    // All three settings are floats, so their order is the only thing that tells them apart.
    s_QSDK_StatsSetConfig(allowed_max_freequency, throttling_start_threshold, throttling_max_threshold);
}
void Native::QSDK_StatsIncrement(const char* key, float frequency)
{
    s_QSDK_StatsIncrement(key, frequency);
}
void Native::QSDK_StatsDecrement(const char* key, float frequency)
{
    s_QSDK_StatsDecrement(key, frequency);
}
void Native::QSDK_StatsCount(const char* key, std::int32_t delta, float frequency)
{
    // The delta is a whole number and the frequency a float. Passed the wrong way round they would
    // still convert silently, with a frequency of 0.5 arriving as a delta of 0.
    s_QSDK_StatsCount(key, delta, frequency);
}
void Native::QSDK_StatsGauge(const char* key, float value, float frequency)
{
    s_QSDK_StatsGauge(key, value, frequency);
}
void Native::QSDK_StatsHistogram(const char* key, float value, float frequency)
{
    s_QSDK_StatsHistogram(key, value, frequency);
}
void Native::QSDK_StatsTiming(const char* key, std::int32_t ms, float frequency)
{
    // Durations are whole milliseconds. A caller passing 0.4 would have it truncated to 0, so
    // rounding has to happen before the call.
    s_QSDK_StatsTiming(key, ms, frequency);
}
} // namespace QSDK
