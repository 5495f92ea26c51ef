// A small fake of the game side for the stand-in SDK's tests: the 20-slot callback table, a registry of
// host functions and methods the script may call, and helpers that make and read wire values through the
// library's entry points, as the client does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "qsdkplugin/QSDKPlugin.h"

namespace QSDKTestSupport {

using Json = nlohmann::ordered_json;

// A received value, decoded as the client would (texts read and unregistered, nodes read and removed).
struct Value {
    int64_t type = QSDK_PARAM_UNDEFINED;
    int64_t raw = 0;
    std::string text;
    Json node;
};

struct ErrorReport {
    uint32_t flags = 0;
    std::string message;
    std::string native;
    std::string script;
};

class FakeHost {
public:
    using Function = std::function<QSDK_ParamStore(const std::vector<Value>&)>;

    static FakeHost& Get();
    void Reset();
    void* Table();

    std::map<std::string, Function> functions;
    std::map<std::pair<int64_t, std::string>, Function> methods;
    std::vector<ErrorReport> errors;
    std::vector<std::pair<int32_t, std::string>> logs;
    std::vector<std::pair<std::string, std::vector<Value>>> calls;
    std::vector<QSDK_ParamStore> staged;
    // Which slot answered the last function call (3-9 direct, 10 staged).
    int lastFunctionSlot = -1;

private:
    void* m_Table[QSDK_CALLBACK_SLOT_COUNT] = {};
};

// Wire values the test sends (texts registered; the SDK unregisters them).
QSDK_ParamStore Str(const std::string& text);
QSDK_ParamStore Long(int64_t value);
QSDK_ParamStore Double(double value);
QSDK_ParamStore Node(int64_t nodeId);
QSDK_ParamStore Object(int64_t handle);
QSDK_ParamStore Undefined();

// Decodes a received value: a text is read and unregistered, a node is read whole and its id removed.
Value Receive(QSDK_ParamStore value);
// Reads a node and everything below it through the node entry points (does not remove the id).
Json ReadNode(int64_t nodeId);
std::string NodeString(int64_t nodeId);
std::vector<std::string> NodeKeys(int64_t nodeId);

// Calls a script function by name through the fixed-count or staged entry points.
QSDK_ParamStore Call(const std::string& name, const std::vector<QSDK_ParamStore>& args = {});
QSDK_ParamStore CallMethod(int64_t handle, const std::string& name, const std::vector<QSDK_ParamStore>& args = {});
std::string TeamId();
Json Records(const char* kind);

}
