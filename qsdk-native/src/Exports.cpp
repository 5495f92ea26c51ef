// The 94 entry points of the library, each forwarding to the one SDK instance.
#include "qsdkplugin/QSDKPlugin.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "Sdk.h"

using QSDKNative::Json;
using QSDKNative::Sdk;
using QSDKNative::StagedParam;
using P = QSDK_ParamStore;

namespace
{

constexpr const char* VersionText = "1.0.0-marquee-standin";

Sdk& S()
{
    return Sdk::Instance();
}

std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::string_view View(const char* text)
{
    return text != nullptr ? std::string_view(text) : std::string_view();
}

// A key given with its size, read as its zero-terminated form would be: up to its first zero byte.
std::string_view SizedKey(const char* key, int64_t size)
{
    if (key == nullptr || size <= 0)
        return {};
    const auto length = static_cast<size_t>(size);
    const void* zero = std::memchr(key, 0, length);
    return std::string_view(key, zero != nullptr ? static_cast<size_t>(static_cast<const char*>(zero) - key)
                                                 : length);
}

int32_t HasKey(int64_t nodeId, std::string_view key)
{
    return S().Store().With(nodeId,
                            [&](const Json* node)
                            {
                                return node != nullptr && node->is_object() &&
                                               node->get_ref<const Json::object_t&>().count(key) != 0
                                           ? 1
                                           : 0;
                            });
}

// Writes exactly `size` bytes: the text, cut or padded with zero bytes.
void WriteBuffer(const std::string& text, uint8_t* buf, int64_t size)
{
    if (buf == nullptr || size <= 0)
        return;
    const size_t count = std::min(static_cast<size_t>(size), text.size());
    std::memcpy(buf, text.data(), count);
    if (static_cast<size_t>(size) > count)
        std::memset(buf + count, 0, static_cast<size_t>(size) - count);
}

// The fixed-count entry points take at most six arguments: they are decoded in place, never on the heap.
constexpr size_t MaxDirectArgs = 6;

P CallFunction(const char* entryPoint, P function, std::initializer_list<P> args)
{
    Sdk& sdk = S();
    StagedParam name;
    sdk.ReceiveInto(function, name, entryPoint);
    std::array<StagedParam, MaxDirectArgs> staged;
    size_t count = 0;
    for (const P& arg : args)
        sdk.ReceiveInto(arg, staged[count++], entryPoint);
    return sdk.Runtime().CallFunction(name, std::span<const StagedParam>(staged.data(), count), entryPoint);
}

P CallMethod(const char* entryPoint, P object, P method, std::initializer_list<P> args)
{
    Sdk& sdk = S();
    StagedParam target;
    sdk.ReceiveInto(object, target, entryPoint);
    StagedParam name;
    sdk.ReceiveInto(method, name, entryPoint);
    std::array<StagedParam, MaxDirectArgs> staged;
    size_t count = 0;
    for (const P& arg : args)
        sdk.ReceiveInto(arg, staged[count++], entryPoint);
    return sdk.Runtime().CallMethod(target, name, std::span<const StagedParam>(staged.data(), count),
                                    entryPoint);
}

template <class Read> auto ReadNode(int64_t nodeId, Read&& read)
{
    return S().Store().With(nodeId, std::forward<Read>(read));
}

int32_t Flag(bool value)
{
    return value ? 1 : 0;
}

std::string NodeText(const Json* node)
{
    if (node == nullptr)
        return {};
    if (node->is_string())
        return node->get_ref<const std::string&>();
    if (node->is_number() || node->is_boolean())
        return node->dump();
    return {};
}

std::string NodeKeys(const Json* node)
{
    std::string keys;
    if (node == nullptr || !node->is_object())
        return keys;
    bool first = true;
    for (const auto& item : node->items())
    {
        if (!first)
            keys += ' ';
        keys += item.key();
        first = false;
    }
    return keys;
}

int64_t TruncateToLong(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

void Metric(const char* op, const char* key, double value, float frequency)
{
    S().Records().Add("metrics",
                      Json{{"op", op}, {"key", Text(key)}, {"value", value}, {"frequency", frequency}});
}

} // namespace

extern "C"
{

    // ---- start-up and engine moments ------------------------------------------------------------------

    void _QSDK_Init(const char* appName, uint32_t appVersion, const char* codeArchivePath, int32_t verbose,
                    void* functionPointerBuffer, uint32_t runtimeVersion, int32_t waitForDebugger)
    {
        (void)waitForDebugger;
        Sdk::InitArgs args;
        args.appName = Text(appName);
        args.appVersion = appVersion;
        args.archivePath = Text(codeArchivePath);
        args.verbose = verbose != 0;
        args.callbackTable = functionPointerBuffer;
        args.runtimeVersion = runtimeVersion;
        S().Init(args);
    }

    void _QSDK_Reinit(void* functionPointerBuffer)
    {
        S().Reinit(functionPointerBuffer);
        S().Records().AddMoment("Reinit");
    }

    void _QSDK_HostAwake(void)
    {
        S().Records().AddMoment("HostAwake");
    }

    void _QSDK_HostStart(void)
    {
        S().Records().AddMoment("HostStart");
    }

    void _QSDK_HostUpdate(double time, double deltaTime)
    {
        S().HostUpdate(time, deltaTime);
    }

    void _QSDK_HostFocus(int32_t hasFocus)
    {
        S().Records().AddMoment(hasFocus != 0 ? "HostFocus:1" : "HostFocus:0");
    }

    void _QSDK_HostPause(int32_t pauseStatus)
    {
        S().Records().AddMoment(pauseStatus != 0 ? "HostPause:1" : "HostPause:0");
        // A paused app may be ended without another word: its log is folded into the file now.
        if (pauseStatus != 0)
            S().GetBackend().GetStorage().Checkpoint();
    }

    void _QSDK_HostQuit(void)
    {
        S().Records().AddMoment("HostQuit");
        S().TellRepeatCounts();
        S().GetBackend().GetStorage().Checkpoint();
    }

    void _QSDK_HostDestroy(void)
    {
        S().Records().AddMoment("HostDestroy");
        S().GetBackend().GetStorage().Checkpoint();
    }

    // ---- team, installation, cached data and version --------------------------------------------------

    void _QSDK_SetTeamId(const char* teamId)
    {
        S().GetBackend().SetActiveTeam(Text(teamId));
    }

    void _QSDK_AddKeychainTeamId(const char* teamId)
    {
        S().GetBackend().AddKeychainTeamId(Text(teamId));
    }

    int64_t _QSDK_GetTeamIdStringBufferSize(void)
    {
        return static_cast<int64_t>(S().GetBackend().TeamId().size());
    }

    void _QSDK_GetTeamIdString(uint8_t* buf, int64_t size)
    {
        WriteBuffer(S().GetBackend().TeamId(), buf, size);
    }

    void _QSDK_CreateTeam(QSDK_CreateNewTeamCompleteCallback onCreateNewTeamCompleteCallback,
                          QSDK_BlockingRequestCompleteCallback onBlockingRequestCompleteCallback)
    {
        S().GetBackend().CreateTeam(onCreateNewTeamCompleteCallback, onBlockingRequestCompleteCallback);
    }

    void _QSDK_DeleteTeam(void)
    {
        S().GetBackend().DeleteTeam();
    }

    int32_t _QSDK_LoadInstallationId(void)
    {
        return Flag(S().GetBackend().HasInstallation());
    }

    void _QSDK_CreateInstallation(QSDK_CreateInstallationCallback createInstallationCallback)
    {
        S().GetBackend().CreateInstallation(createInstallationCallback);
    }

    void _QSDK_ClearTuningSignature(void)
    {
        S().GetBackend().ClearTuningSignature();
    }

    void _QSDK_ClearCachedDocs(void)
    {
        S().GetBackend().ClearCachedDocs();
    }

    void _QSDK_ClearCachedViews(void)
    {
        S().GetBackend().ClearCachedViews();
    }

    int64_t _QSDK_GetVersionStringBufferSize(void)
    {
        return static_cast<int64_t>(std::strlen(VersionText));
    }

    void _QSDK_GetVersionString(uint8_t* buf, int64_t size)
    {
        WriteBuffer(VersionText, buf, size);
    }

    // ---- bulk command queue ---------------------------------------------------------------------------

    void _QSDK_StrataBulkCommandQueue_Initialize(void)
    {
        S().GetBackend().QueueInitialize();
    }

    void _QSDK_StrataBulkCommandQueue_Pause(int32_t state)
    {
        S().GetBackend().QueuePause(state != 0);
    }

    void _QSDK_StrataBulkCommandQueue_SetNetworkPaused(int32_t state)
    {
        S().GetBackend().QueueSetNetworkPaused(state != 0);
    }

    int32_t _QSDK_StrataBulkCommandQueue_ContainsOldVersionCommands(void)
    {
        return Flag(S().GetBackend().QueueContainsOldVersionCommands());
    }

    void
    _QSDK_StrataBulkCommandQueue_PostCommands(const char* reason, const char* session,
                                              QSDK_BlockingRequestCompleteCallback onPostCompleteCallback)
    {
        S().GetBackend().QueuePost(Text(reason), Text(session), onPostCompleteCallback, true);
    }

    void _QSDK_StrataBulkCommandQueue_PostCommandsNoCallback(const char* reason, const char* session)
    {
        S().GetBackend().QueuePost(Text(reason), Text(session), nullptr, false);
    }

    void _QSDK_StrataBulkCommandQueue_ResetTuningOutOfSync(void)
    {
        S().GetBackend().QueueResetTuningOutOfSync();
    }

    // ---- server-time manager --------------------------------------------------------------------------

    int32_t _QSDK_StrataTimeManagerIsValid(void)
    {
        return Flag(S().GetBackend().TimeManagerValid());
    }

    void _QSDK_StrataTimeManagerTryInit(void)
    {
        S().GetBackend().TimeManagerInit();
    }

    void _QSDK_StrataTimeManagerInit(void)
    {
        S().GetBackend().TimeManagerInit();
    }

    int32_t _QSDK_StrataTimeManagerNeedServerSync(void)
    {
        return Flag(!S().GetBackend().TimeManagerValid());
    }

    void _QSDK_StrataTimeManagerSave(void)
    {
        S().GetBackend().TimeManagerSave();
    }

    double _QSDK_StrataTimeManagerGetServerTime(void)
    {
        return S().Clock().Now();
    }

    double _QSDK_StrataTimeManagerGetServerTimeOffset(void)
    {
        return S().Clock().Offset();
    }

    // ---- string registry ------------------------------------------------------------------------------

    int64_t _QSDK_RegisterString(const char* str)
    {
        return str != nullptr ? S().Strings().Register(str) : 0;
    }

    const char* _QSDK_GetRegisteredString(int64_t id)
    {
        return S().RegisteredString(id);
    }

    void _QSDK_UnregisterString(int64_t id)
    {
        S().UnregisterString(id);
    }

    // ---- calls into the script ------------------------------------------------------------------------

    void _QSDK_ClearParams(void)
    {
        S().ClearStaged();
    }

    void _QSDK_AddParam(P param)
    {
        S().Stage(param);
    }

    P _QSDK_CallFunction0(P function)
    {
        return CallFunction("_QSDK_CallFunction0", function, {});
    }

    P _QSDK_CallFunction1(P function, P a0)
    {
        return CallFunction("_QSDK_CallFunction1", function, {a0});
    }

    P _QSDK_CallFunction2(P function, P a0, P a1)
    {
        return CallFunction("_QSDK_CallFunction2", function, {a0, a1});
    }

    P _QSDK_CallFunction3(P function, P a0, P a1, P a2)
    {
        return CallFunction("_QSDK_CallFunction3", function, {a0, a1, a2});
    }

    P _QSDK_CallFunction4(P function, P a0, P a1, P a2, P a3)
    {
        return CallFunction("_QSDK_CallFunction4", function, {a0, a1, a2, a3});
    }

    P _QSDK_CallFunction5(P function, P a0, P a1, P a2, P a3, P a4)
    {
        return CallFunction("_QSDK_CallFunction5", function, {a0, a1, a2, a3, a4});
    }

    P _QSDK_CallFunction6(P function, P a0, P a1, P a2, P a3, P a4, P a5)
    {
        return CallFunction("_QSDK_CallFunction6", function, {a0, a1, a2, a3, a4, a5});
    }

    P _QSDK_CallFunctionN(void)
    {
        Sdk& sdk = S();
        std::vector<StagedParam> staged = sdk.TakeStaged();
        if (staged.empty())
        {
            sdk.ReportError(QSDK_ERROR_SCRIPT, "_QSDK_CallFunctionN: no function name was staged",
                            "_QSDK_CallFunctionN");
            return P{QSDK_PARAM_UNDEFINED, 0};
        }
        const StagedParam name = std::move(staged.front());
        staged.erase(staged.begin());
        return sdk.Runtime().CallFunction(name, staged, "_QSDK_CallFunctionN");
    }

    P _QSDK_CallMethod0(P obj, P method)
    {
        return CallMethod("_QSDK_CallMethod0", obj, method, {});
    }

    P _QSDK_CallMethod1(P obj, P method, P a0)
    {
        return CallMethod("_QSDK_CallMethod1", obj, method, {a0});
    }

    P _QSDK_CallMethod2(P obj, P method, P a0, P a1)
    {
        return CallMethod("_QSDK_CallMethod2", obj, method, {a0, a1});
    }

    P _QSDK_CallMethod3(P obj, P method, P a0, P a1, P a2)
    {
        return CallMethod("_QSDK_CallMethod3", obj, method, {a0, a1, a2});
    }

    P _QSDK_CallMethod4(P obj, P method, P a0, P a1, P a2, P a3)
    {
        return CallMethod("_QSDK_CallMethod4", obj, method, {a0, a1, a2, a3});
    }

    P _QSDK_CallMethod5(P obj, P method, P a0, P a1, P a2, P a3, P a4)
    {
        return CallMethod("_QSDK_CallMethod5", obj, method, {a0, a1, a2, a3, a4});
    }

    P _QSDK_CallMethod6(P obj, P method, P a0, P a1, P a2, P a3, P a4, P a5)
    {
        return CallMethod("_QSDK_CallMethod6", obj, method, {a0, a1, a2, a3, a4, a5});
    }

    P _QSDK_CallMethodN(void)
    {
        Sdk& sdk = S();
        std::vector<StagedParam> staged = sdk.TakeStaged();
        if (staged.size() < 2)
        {
            sdk.ReportError(QSDK_ERROR_SCRIPT,
                            "_QSDK_CallMethodN: an object and a method name must be staged",
                            "_QSDK_CallMethodN");
            return P{QSDK_PARAM_UNDEFINED, 0};
        }
        const StagedParam target = std::move(staged[0]);
        const StagedParam name = std::move(staged[1]);
        staged.erase(staged.begin(), staged.begin() + 2);
        return sdk.Runtime().CallMethod(target, name, staged, "_QSDK_CallMethodN");
    }

    // ---- JSON documents and nodes ---------------------------------------------------------------------

    int32_t _QSDK_GetJSONDocRootIsLoaded(const char* type, const char* id)
    {
        return Flag(S().Store().IsDocumentLoaded(View(type), View(id)));
    }

    int64_t _QSDK_GetJSONDocRootId(const char* type, const char* id)
    {
        return S().Store().DocumentRootId(View(type), View(id));
    }

    int64_t _QSDK_GetJSONTuningRootId(const char* key)
    {
        return S().Store().TuningRootId(Text(key));
    }

    int64_t _QSDK_GetJSONNodeIdWithKey(int64_t nodeId, const char* key)
    {
        return S().Store().ChildByKey(nodeId, View(key));
    }

    int64_t _QSDK_GetJSONNodeIdWithIndex(int64_t nodeId, int64_t index)
    {
        return S().Store().ChildByIndex(nodeId, index);
    }

    int64_t _QSDK_GetJSONNodeIdWithPreparedParams(int64_t nodeId)
    {
        const std::vector<StagedParam> staged = S().TakeStaged();
        std::vector<QSDKNative::DocumentStore::StepRef> path;
        path.reserve(staged.size());
        for (const StagedParam& step : staged)
        {
            if (step.type == QSDK_PARAM_STRING)
                path.push_back({step.text, 0, false});
            else if (step.type == QSDK_PARAM_LONG)
                path.push_back({{}, step.value, true});
        }
        return S().Store().ChildByPath(nodeId, path);
    }

    int64_t _QSDK_GetJSONNodeIdWithSizedKey(int64_t nodeId, const char* key, int64_t size)
    {
        return S().Store().ChildByKey(nodeId, SizedKey(key, size));
    }

    int32_t _QSDK_GetJSONNode_HasSizedKey(int64_t nodeId, const char* key, int64_t size)
    {
        return HasKey(nodeId, SizedKey(key, size));
    }

    int64_t _QSDK_GetJSONNodeIdWithPath(int64_t nodeId, const QSDK_PathStep* steps, int64_t count)
    {
        // Paths are a few steps long: they are read in place, a longer one on the heap.
        constexpr size_t InPlace = 16;
        std::array<QSDKNative::DocumentStore::StepRef, InPlace> inPlace;
        std::vector<QSDKNative::DocumentStore::StepRef> onHeap;
        const size_t size = steps != nullptr && count > 0 ? static_cast<size_t>(count) : 0;
        QSDKNative::DocumentStore::StepRef* path = inPlace.data();
        if (size > InPlace)
        {
            onHeap.resize(size);
            path = onHeap.data();
        }
        for (size_t i = 0; i < size; ++i)
        {
            if (steps[i].isIndex != 0)
                path[i] = {{}, steps[i].value, true};
            else
                path[i] = {SizedKey(steps[i].key, steps[i].value), 0, false};
        }
        return S().Store().ChildByPath(nodeId,
                                       std::span<const QSDKNative::DocumentStore::StepRef>(path, size));
    }

    void _QSDK_RemoveJSONNodeId(int64_t nodeId)
    {
        S().Store().Remove(nodeId);
    }

    void _QSDK_RemoveJSONNodeIds(const int64_t* nodeIds, int64_t count)
    {
        if (nodeIds == nullptr || count <= 0)
            return;
        S().Store().Remove(std::span<const int64_t>(nodeIds, static_cast<std::size_t>(count)));
    }

    int32_t _QSDK_GetJSONNode_HasKey(int64_t nodeId, const char* key)
    {
        return HasKey(nodeId, View(key));
    }

    int32_t _QSDK_GetJSONNode_ItemIn(int64_t nodeId, const char* key)
    {
        const std::string name = Text(key);
        return ReadNode(nodeId,
                        [&](const Json* node)
                        {
                            if (node == nullptr)
                                return 0;
                            if (node->is_object())
                                return Flag(node->contains(name));
                            if (node->is_array())
                                for (const Json& item : *node)
                                    if (item.is_string() && item.get_ref<const std::string&>() == name)
                                        return 1;
                            return 0;
                        });
    }

    int32_t _QSDK_GetJSONNode_IsArray(int64_t nodeId)
    {
        return ReadNode(nodeId, [](const Json* node) { return Flag(node != nullptr && node->is_array()); });
    }

    int32_t _QSDK_GetJSONNode_IsBool(int64_t nodeId)
    {
        return ReadNode(nodeId, [](const Json* node) { return Flag(node != nullptr && node->is_boolean()); });
    }

    int32_t _QSDK_GetJSONNode_IsNull(int64_t nodeId)
    {
        return ReadNode(nodeId, [](const Json* node) { return Flag(node != nullptr && node->is_null()); });
    }

    int32_t _QSDK_GetJSONNode_IsNumber(int64_t nodeId)
    {
        return ReadNode(nodeId, [](const Json* node) { return Flag(node != nullptr && node->is_number()); });
    }

    int32_t _QSDK_GetJSONNode_IsDouble(int64_t nodeId)
    {
        return ReadNode(nodeId,
                        [](const Json* node) { return Flag(node != nullptr && node->is_number_float()); });
    }

    int32_t _QSDK_GetJSONNode_IsLong(int64_t nodeId)
    {
        return ReadNode(nodeId,
                        [](const Json* node) { return Flag(node != nullptr && node->is_number_integer()); });
    }

    int32_t _QSDK_GetJSONNode_IsObject(int64_t nodeId)
    {
        return ReadNode(nodeId, [](const Json* node) { return Flag(node != nullptr && node->is_object()); });
    }

    int32_t _QSDK_GetJSONNode_IsString(int64_t nodeId)
    {
        return ReadNode(nodeId, [](const Json* node) { return Flag(node != nullptr && node->is_string()); });
    }

    int32_t _QSDK_GetJSONNode_IsValid(int64_t nodeId)
    {
        return ReadNode(nodeId, [](const Json* node) { return Flag(node != nullptr); });
    }

    int64_t _QSDK_GetJSONNode_GetChildCount(int64_t nodeId)
    {
        return ReadNode(nodeId,
                        [](const Json* node) -> int64_t
                        {
                            return node != nullptr && (node->is_object() || node->is_array())
                                       ? static_cast<int64_t>(node->size())
                                       : 0;
                        });
    }

    int32_t _QSDK_GetJSONNode_GetBool(int64_t nodeId)
    {
        return ReadNode(nodeId,
                        [](const Json* node)
                        {
                            if (node == nullptr)
                                return 0;
                            if (node->is_boolean())
                                return Flag(node->get<bool>());
                            if (node->is_number())
                                return Flag(node->get<double>() != 0.0);
                            return 0;
                        });
    }

    double _QSDK_GetJSONNode_GetFloat(int64_t nodeId)
    {
        return ReadNode(nodeId,
                        [](const Json* node)
                        {
                            if (node == nullptr)
                                return 0.0;
                            if (node->is_number())
                                return node->get<double>();
                            if (node->is_boolean())
                                return node->get<bool>() ? 1.0 : 0.0;
                            return 0.0;
                        });
    }

    int64_t _QSDK_GetJSONNode_GetInt(int64_t nodeId)
    {
        return ReadNode(nodeId,
                        [](const Json* node) -> int64_t
                        {
                            if (node == nullptr)
                                return 0;
                            if (node->is_number_unsigned())
                            {
                                const uint64_t value = node->get<uint64_t>();
                                return value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())
                                           ? std::numeric_limits<int64_t>::max()
                                           : static_cast<int64_t>(value);
                            }
                            if (node->is_number_integer())
                                return node->get<int64_t>();
                            if (node->is_number_float())
                                return TruncateToLong(node->get<double>());
                            if (node->is_boolean())
                                return node->get<bool>() ? 1 : 0;
                            return 0;
                        });
    }

    int64_t _QSDK_GetJSONNode_GetKeysBufferSize(int64_t nodeId)
    {
        return ReadNode(nodeId, [](const Json* node) { return static_cast<int64_t>(NodeKeys(node).size()); });
    }

    void _QSDK_GetJSONNode_GetKeys(int64_t nodeId, uint8_t* buf, int64_t size)
    {
        WriteBuffer(ReadNode(nodeId, [](const Json* node) { return NodeKeys(node); }), buf, size);
    }

    int64_t _QSDK_GetJSONNode_GetStringBufferSize(int64_t nodeId)
    {
        return ReadNode(nodeId,
                        [](const Json* node) -> int64_t
                        {
                            if (node != nullptr && node->is_string())
                                return static_cast<int64_t>(node->get_ref<const std::string&>().size());
                            return static_cast<int64_t>(NodeText(node).size());
                        });
    }

    void _QSDK_GetJSONNode_GetString(int64_t nodeId, uint8_t* buf, int64_t size)
    {
        ReadNode(nodeId,
                 [&](const Json* node)
                 {
                     if (node != nullptr && node->is_string())
                         WriteBuffer(node->get_ref<const std::string&>(), buf, size);
                     else
                         WriteBuffer(NodeText(node), buf, size);
                     return 0;
                 });
    }

    // ---- toast and metrics ----------------------------------------------------------------------------

    void _QSDK_PresentToast(const char* msg)
    {
        S().Records().Add("toasts", Text(msg));
    }

    void _QSDK_StatsSetConfig(float allowed_max_freequency, float throttling_start_threshold,
                              float throttling_max_threshold)
    {
        S().Records().Add("metrics",
                          Json{{"op", "config"},
                               {"key", ""},
                               {"value", Json::array({allowed_max_freequency, throttling_start_threshold,
                                                      throttling_max_threshold})},
                               {"frequency", 0}});
    }

    void _QSDK_StatsIncrement(const char* key, float frequency)
    {
        Metric("increment", key, 1.0, frequency);
    }

    void _QSDK_StatsDecrement(const char* key, float frequency)
    {
        Metric("decrement", key, -1.0, frequency);
    }

    void _QSDK_StatsCount(const char* key, int32_t delta, float frequency)
    {
        Metric("count", key, delta, frequency);
    }

    void _QSDK_StatsGauge(const char* key, float value, float frequency)
    {
        Metric("gauge", key, value, frequency);
    }

    void _QSDK_StatsHistogram(const char* key, float value, float frequency)
    {
        Metric("histogram", key, value, frequency);
    }

    void _QSDK_StatsTiming(const char* key, int32_t ms, float frequency)
    {
        Metric("timing", key, ms, frequency);
    }
}
