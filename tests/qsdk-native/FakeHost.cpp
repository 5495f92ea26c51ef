/*
 * Plays the game's end of the callback table and wraps the library's entry points for the tests. A
 * call from the script lands in a fixed-count callback or, once OnClear and OnAdd have filled the
 * staging list, in FN or MN; either way the arguments are decoded, the call is recorded and the
 * handler is looked up by name. In the other direction Call and CallMethod pick the entry point
 * that fits the argument count. The callbacks share one FakeHost, so what a test leaves there
 * stays until Reset().
 */
#include "FakeHost.h"

#include <bit>
#include <cstring>

#include "qsdkplugin/TestControl.h"

namespace QSDKTestSupport {

namespace {

using P = QSDK_ParamStore;

std::string TakeText(int64_t id)
{
    std::string text = _QSDK_GetRegisteredString(id);
    _QSDK_UnregisterString(id);
    return text;
}

// Serves the F callbacks and FN. Name and arguments are decoded in order, which uses up their ids,
// and the call is recorded before the lookup, so a name without a handler still shows in calls and
// answers Undefined().
P Dispatch(P name, std::vector<P> args, int slot)
{
    FakeHost& host = FakeHost::Get();
    host.lastFunctionSlot = slot;
    const Value function = Receive(name);
    std::vector<Value> values;
    for (const P& arg : args)
        values.push_back(Receive(arg));
    host.calls.emplace_back(function.text, values);
    const auto found = host.functions.find(function.text);
    return found == host.functions.end() ? Undefined() : found->second(values);
}

// Like Dispatch, but the handler is keyed by object handle and name together, lastFunctionSlot
// stays as it was, and the record reads "method:OnCallComplete" to tell it from a function of that
// name.
P DispatchMethod(P object, P name, std::vector<P> args)
{
    FakeHost& host = FakeHost::Get();
    const Value method = Receive(name);
    std::vector<Value> values;
    for (const P& arg : args)
        values.push_back(Receive(arg));
    host.calls.emplace_back("method:" + method.text, values);
    const auto found = host.methods.find({object.value, method.text});
    return found == host.methods.end() ? Undefined() : found->second(values);
}

void OnError(uint32_t flags, int64_t message, int64_t native, int64_t script)
{
    FakeHost::Get().errors.push_back(ErrorReport{flags, TakeText(message), TakeText(native), TakeText(script)});
}
void OnClear() { FakeHost::Get().staged.clear(); }
void OnAdd(P value) { FakeHost::Get().staged.push_back(value); }
// The last argument is the callback's index in Table(): 3 plus the argument count, so F2 passes 5.
P F0(P n) { return Dispatch(n, {}, 3); }
P F1(P n, P a) { return Dispatch(n, {a}, 4); }
P F2(P n, P a, P b) { return Dispatch(n, {a, b}, 5); }
P F3(P n, P a, P b, P c) { return Dispatch(n, {a, b, c}, 6); }
P F4(P n, P a, P b, P c, P d) { return Dispatch(n, {a, b, c, d}, 7); }
P F5(P n, P a, P b, P c, P d, P e) { return Dispatch(n, {a, b, c, d, e}, 8); }
P F6(P n, P a, P b, P c, P d, P e, P f) { return Dispatch(n, {a, b, c, d, e, f}, 9); }
// The staged list holds the name, then the arguments. It is copied and cleared before the handler
// runs, so a staged call made from within the handler starts on an empty list.
P FN()
{
    std::vector<P> staged = FakeHost::Get().staged;
    FakeHost::Get().staged.clear();
    if (staged.empty())
        return Undefined();
    const P name = staged.front();
    staged.erase(staged.begin());
    return Dispatch(name, staged, 10);
}
P M0(P o, P n) { return DispatchMethod(o, n, {}); }
P M1(P o, P n, P a) { return DispatchMethod(o, n, {a}); }
P M2(P o, P n, P a, P b) { return DispatchMethod(o, n, {a, b}); }
P M3(P o, P n, P a, P b, P c) { return DispatchMethod(o, n, {a, b, c}); }
P M4(P o, P n, P a, P b, P c, P d) { return DispatchMethod(o, n, {a, b, c, d}); }
P M5(P o, P n, P a, P b, P c, P d, P e) { return DispatchMethod(o, n, {a, b, c, d, e}); }
P M6(P o, P n, P a, P b, P c, P d, P e, P f) { return DispatchMethod(o, n, {a, b, c, d, e, f}); }
P MN()
{
    std::vector<P> staged = FakeHost::Get().staged;
    FakeHost::Get().staged.clear();
    if (staged.size() < 2)
        return Undefined();
    const P object = staged[0];
    const P name = staged[1];
    staged.erase(staged.begin(), staged.begin() + 2);
    return DispatchMethod(object, name, staged);
}
void OnLog(int32_t type, int64_t message) { FakeHost::Get().logs.emplace_back(type, TakeText(message)); }

template <class Fn>
void* Address(Fn fn)
{
    return reinterpret_cast<void*>(fn);
}

}

// The callbacks are plain functions with no context argument, so they find their state through
// this one instance, made at first use.
FakeHost& FakeHost::Get()
{
    static FakeHost host;
    return host;
}

void FakeHost::Reset()
{
    functions.clear();
    methods.clear();
    errors.clear();
    logs.clear();
    calls.clear();
    staged.clear();
    lastFunctionSlot = -1;
}

void* FakeHost::Table()
{
    // The position is the contract: 0 error, 1-2 staging, 3-10 functions, 11-18 methods, 19 log.
    // Moving an entry would have the library call it with another signature.
    void* slots[QSDK_CALLBACK_SLOT_COUNT] = {
        Address(&OnError), Address(&OnClear), Address(&OnAdd), Address(&F0), Address(&F1), Address(&F2),
        Address(&F3),      Address(&F4),      Address(&F5),    Address(&F6), Address(&FN), Address(&M0),
        Address(&M1),      Address(&M2),      Address(&M3),    Address(&M4), Address(&M5), Address(&M6),
        Address(&MN),      Address(&OnLog)};
    std::memcpy(m_Table, slots, sizeof(slots));
    return m_Table;
}

// Empty text travels as id 0 and registers nothing, so there is no id to give back.
P Str(const std::string& text)
{
    return P{QSDK_PARAM_STRING, text.empty() ? 0 : _QSDK_RegisterString(text.c_str())};
}
P Long(int64_t value) { return P{QSDK_PARAM_LONG, value}; }
// The bits travel unchanged in the integer field: 1.0 is sent as 0x3FF0000000000000, not as 1.
P Double(double value) { return P{QSDK_PARAM_DOUBLE, std::bit_cast<int64_t>(value)}; }
P Node(int64_t nodeId) { return P{QSDK_PARAM_JSONNODE, nodeId}; }
P Object(int64_t handle) { return P{QSDK_PARAM_QSDKOBJECT, handle}; }
P Undefined() { return P{QSDK_PARAM_UNDEFINED, 0}; }

// For a text or node, raw keeps the id after it has been given back, good for comparing but no
// longer for lookups.
Value Receive(P value)
{
    Value out;
    out.type = value.type;
    out.raw = value.value;
    if (value.type == QSDK_PARAM_STRING) {
        out.text = TakeText(value.value);
    } else if (value.type == QSDK_PARAM_JSONNODE && value.value != -1) {
        out.node = ReadNode(value.value);
        _QSDK_RemoveJSONNodeId(value.value);
    }
    return out;
}

std::string NodeString(int64_t nodeId)
{
    const int64_t size = _QSDK_GetJSONNode_GetStringBufferSize(nodeId);
    std::string text(static_cast<size_t>(size), '\0');
    _QSDK_GetJSONNode_GetString(nodeId, reinterpret_cast<uint8_t*>(text.data()), size);
    return text;
}

std::vector<std::string> NodeKeys(int64_t nodeId)
{
    const int64_t size = _QSDK_GetJSONNode_GetKeysBufferSize(nodeId);
    std::vector<std::string> keys;
    if (size <= 0)
        return keys;
    std::string text(static_cast<size_t>(size), '\0');
    _QSDK_GetJSONNode_GetKeys(nodeId, reinterpret_cast<uint8_t*>(text.data()), size);
    size_t start = 0;
    // Runs one past the last byte so that the final key, which no space follows, is added too: "z
    // a m" cuts at 1, 3 and 5. Keys read this way must not contain a space.
    for (size_t at = 0; at <= text.size(); ++at)
        if (at == text.size() || text[at] == ' ') {
            keys.push_back(text.substr(start, at - start));
            start = at + 1;
        }
    return keys;
}

// Goes down recursively and gives each child's id back once its subtree is read, so the count of
// live ids ends where it began. A missing node and a null both read as null.
Json ReadNode(int64_t nodeId)
{
    if (!_QSDK_GetJSONNode_IsValid(nodeId))
        return Json();
    if (_QSDK_GetJSONNode_IsObject(nodeId)) {
        Json object = Json::object();
        for (const std::string& key : NodeKeys(nodeId)) {
            const int64_t child = _QSDK_GetJSONNodeIdWithKey(nodeId, key.c_str());
            object[key] = ReadNode(child);
            _QSDK_RemoveJSONNodeId(child);
        }
        return object;
    }
    if (_QSDK_GetJSONNode_IsArray(nodeId)) {
        Json array = Json::array();
        const int64_t count = _QSDK_GetJSONNode_GetChildCount(nodeId);
        for (int64_t i = 0; i < count; ++i) {
            const int64_t child = _QSDK_GetJSONNodeIdWithIndex(nodeId, i);
            array.push_back(ReadNode(child));
            _QSDK_RemoveJSONNodeId(child);
        }
        return array;
    }
    if (_QSDK_GetJSONNode_IsString(nodeId))
        return NodeString(nodeId);
    if (_QSDK_GetJSONNode_IsBool(nodeId))
        return _QSDK_GetJSONNode_GetBool(nodeId) != 0;
    if (_QSDK_GetJSONNode_IsLong(nodeId))
        return _QSDK_GetJSONNode_GetInt(nodeId);
    if (_QSDK_GetJSONNode_IsDouble(nodeId))
        return _QSDK_GetJSONNode_GetFloat(nodeId);
    return Json();
}

P Call(const std::string& name, const std::vector<P>& a)
{
    const P n = Str(name);
    switch (a.size()) {
    case 0: return _QSDK_CallFunction0(n);
    case 1: return _QSDK_CallFunction1(n, a[0]);
    case 2: return _QSDK_CallFunction2(n, a[0], a[1]);
    case 3: return _QSDK_CallFunction3(n, a[0], a[1], a[2]);
    case 4: return _QSDK_CallFunction4(n, a[0], a[1], a[2], a[3]);
    case 5: return _QSDK_CallFunction5(n, a[0], a[1], a[2], a[3], a[4]);
    case 6: return _QSDK_CallFunction6(n, a[0], a[1], a[2], a[3], a[4], a[5]);
    default:
        // Seven arguments or more are staged: the list is emptied of leftovers, then takes the
        // name and the values in order, eight entries for seven arguments.
        _QSDK_ClearParams();
        _QSDK_AddParam(n);
        for (const P& value : a)
            _QSDK_AddParam(value);
        return _QSDK_CallFunctionN();
    }
}

P CallMethod(int64_t handle, const std::string& name, const std::vector<P>& a)
{
    const P o = Object(handle);
    const P n = Str(name);
    switch (a.size()) {
    case 0: return _QSDK_CallMethod0(o, n);
    case 1: return _QSDK_CallMethod1(o, n, a[0]);
    case 2: return _QSDK_CallMethod2(o, n, a[0], a[1]);
    case 3: return _QSDK_CallMethod3(o, n, a[0], a[1], a[2]);
    default:
        // Staged from four arguments on, with the object and the name ahead of the values.
        _QSDK_ClearParams();
        _QSDK_AddParam(o);
        _QSDK_AddParam(n);
        for (const P& value : a)
            _QSDK_AddParam(value);
        return _QSDK_CallMethodN();
    }
}

std::string TeamId()
{
    const int64_t size = _QSDK_GetTeamIdStringBufferSize();
    std::string text(static_cast<size_t>(size), '\0');
    _QSDK_GetTeamIdString(reinterpret_cast<uint8_t*>(text.data()), size);
    return text;
}

Json Records(const char* kind)
{
    return Json::parse(QSDKTest_GetRecords(kind));
}

}
