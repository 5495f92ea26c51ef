/*
 * Sends calls, error reports and log lines to the client through a table of function pointers,
 * each held in its own atomic. Until Install fills the table, reports and log lines are dropped
 * and calls return undefined. CallFunction and CallMethod share one scheme: a direct entry point
 * chosen by argument count, or else staging the values one by one before a call that takes no
 * parameters. String ids pass to the client with a call, so when none can be made they are
 * unregistered here.
 */
#include "HostBridge.h"

#include <cstring>

#include "StringRegistry.h"

namespace QSDKNative {

namespace {

constexpr int ErrorSlot = 0;
constexpr int ClearParamsSlot = 1;
constexpr int AddParamSlot = 2;
constexpr int FunctionSlot0 = 3;
constexpr int FunctionSlotN = 10;
constexpr int MethodSlot0 = 11;
constexpr int MethodSlotN = 18;
constexpr int LogSlot = 19;
// Up to this many arguments there is one slot per count: a function with 2 arguments uses 3 + 2 =
// 5, a method with 6 uses 11 + 6 = 17. Longer lists go through slots 10 and 18.
constexpr size_t MaxDirectArgs = 6;

using P = QSDK_ParamStore;

P Undefined()
{
    return P{QSDK_PARAM_UNDEFINED, 0};
}

}

HostBridge::HostBridge(StringRegistry& strings) : m_Strings(strings)
{
}

void HostBridge::Install(const void* functionPointerBuffer)
{
    void* slots[QSDK_CALLBACK_SLOT_COUNT] = {};
    // The copy has a fixed size, so the buffer must hold QSDK_CALLBACK_SLOT_COUNT pointers. For a
    // null buffer the zeroed array is stored instead.
    if (functionPointerBuffer != nullptr)
        std::memcpy(slots, functionPointerBuffer, sizeof(slots));
    for (size_t i = 0; i < m_Slots.size(); ++i)
        m_Slots[i].store(slots[i], std::memory_order_release);
}

bool HostBridge::IsInstalled() const
{
    // Only the error slot is tested: a table without an error handler counts as not installed,
    // even if other slots are filled.
    return m_Slots[ErrorSlot].load(std::memory_order_acquire) != nullptr;
}

void HostBridge::ReportError(uint32_t flags, const std::string& message,
                             const std::string& nativeCallstack, const std::string& scriptCallstack) const
{
    const auto handler = Slot<QSDK_ErrorHandlerFn>(ErrorSlot);
    // Checked before the texts are registered, because without a handler nobody would unregister
    // their ids.
    if (handler == nullptr)
        return;
    handler(flags, m_Strings.Register(message), m_Strings.Register(nativeCallstack),
            m_Strings.Register(scriptCallstack));
}

void HostBridge::Log(int32_t type, const std::string& message) const
{
    const auto watcher = Slot<QSDK_LogWatcherFn>(LogSlot);
    if (watcher != nullptr)
        watcher(type, m_Strings.Register(message));
}

void HostBridge::Discard(const std::vector<QSDK_ParamStore>& values) const
{
    for (const P& value : values)
        if (value.type == QSDK_PARAM_STRING)
            m_Strings.Unregister(value.value);
}

P HostBridge::CallFunction(P name, const std::vector<P>& args) const
{
    const auto& a = args;
    // An empty direct slot is no failure: the call then goes by staging, as one with 7 arguments
    // does.
    if (args.size() <= MaxDirectArgs && Slot<void*>(FunctionSlot0 + static_cast<int>(args.size()))) {
        const int slot = FunctionSlot0 + static_cast<int>(args.size());
        switch (args.size()) {
        case 0: return Slot<QSDK_CallHostFunction0Fn>(slot)(name);
        case 1: return Slot<QSDK_CallHostFunction1Fn>(slot)(name, a[0]);
        case 2: return Slot<QSDK_CallHostFunction2Fn>(slot)(name, a[0], a[1]);
        case 3: return Slot<QSDK_CallHostFunction3Fn>(slot)(name, a[0], a[1], a[2]);
        case 4: return Slot<QSDK_CallHostFunction4Fn>(slot)(name, a[0], a[1], a[2], a[3]);
        case 5: return Slot<QSDK_CallHostFunction5Fn>(slot)(name, a[0], a[1], a[2], a[3], a[4]);
        default: return Slot<QSDK_CallHostFunction6Fn>(slot)(name, a[0], a[1], a[2], a[3], a[4], a[5]);
        }
    }
    const auto clear = Slot<QSDK_ClearHostParamsFn>(ClearParamsSlot);
    const auto add = Slot<QSDK_AddHostParamFn>(AddParamSlot);
    const auto call = Slot<QSDK_CallHostFunctionNFn>(FunctionSlotN);
    // Tested before anything is staged, so a call is either handed over whole or released whole.
    if (clear == nullptr || add == nullptr || call == nullptr) {
        Discard({name});
        Discard(args);
        return Undefined();
    }
    clear();
    // The final call takes no parameters, so position alone tells the name from the arguments.
    add(name);
    for (const P& value : args)
        add(value);
    return call();
}

P HostBridge::CallMethod(P object, P name, const std::vector<P>& args) const
{
    const auto& a = args;
    if (args.size() <= MaxDirectArgs && Slot<void*>(MethodSlot0 + static_cast<int>(args.size()))) {
        const int slot = MethodSlot0 + static_cast<int>(args.size());
        switch (args.size()) {
        case 0: return Slot<QSDK_CallHostMethod0Fn>(slot)(object, name);
        case 1: return Slot<QSDK_CallHostMethod1Fn>(slot)(object, name, a[0]);
        case 2: return Slot<QSDK_CallHostMethod2Fn>(slot)(object, name, a[0], a[1]);
        case 3: return Slot<QSDK_CallHostMethod3Fn>(slot)(object, name, a[0], a[1], a[2]);
        case 4: return Slot<QSDK_CallHostMethod4Fn>(slot)(object, name, a[0], a[1], a[2], a[3]);
        case 5: return Slot<QSDK_CallHostMethod5Fn>(slot)(object, name, a[0], a[1], a[2], a[3], a[4]);
        default:
            return Slot<QSDK_CallHostMethod6Fn>(slot)(object, name, a[0], a[1], a[2], a[3], a[4], a[5]);
        }
    }
    const auto clear = Slot<QSDK_ClearHostParamsFn>(ClearParamsSlot);
    const auto add = Slot<QSDK_AddHostParamFn>(AddParamSlot);
    const auto call = Slot<QSDK_CallHostMethodNFn>(MethodSlotN);
    if (clear == nullptr || add == nullptr || call == nullptr) {
        Discard({object, name});
        Discard(args);
        return Undefined();
    }
    clear();
    // The object goes ahead of the name, so a method call with 2 arguments stages 4 values.
    add(object);
    add(name);
    for (const P& value : args)
        add(value);
    return call();
}

}
