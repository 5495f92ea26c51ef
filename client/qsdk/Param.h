#pragma once

// QSDK::Param: the tagged value passed to and returned from script functions (see QSDK::Plugin).
//
//   QSDK::Param answer = QSDK::Plugin::CallQSDKFunction("CanUpgradeStation", stationId, 0, upgradeId);
//   QSDK::JSONNode node = answer.GetJSONNode();         // null unless the answer is a node
//   std::int64_t n = QSDK::Param(2.7).GetLong();        // 2
//
// Makes values from bool, integers, floating-point numbers, texts, QSDK::JSONNode, QSDK::QSDKObject
// and engine objects (sent as their instance id). Reads never fail for a tag they do not expect: they
// give 0, false, the empty text or null. The one exception: a JSONNode value with a null handle
// throws when read as a number, a boolean or a text.
//
// A Param made from an engine object puts that object into a process-wide index, so that the script
// can name it later by its id; destroyed objects leave the index at the plugin's per-frame prune.
// Everything touching the index (engine-object values, GetHostObject, the prune) is main-thread only.

#include "qsdk/JSONNode.h"
#include "qsdk/ParamStore.h"
#include "qsdk/ParamType.h"
#include "qsdk/QSDKObject.h"

#include "Engine/WeakRef.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class Object;
}

namespace QSDK
{
class Param
{
public:
    Param() = default; // Undefined

    Param(bool value) : _type(ParamType::Long), _long(value ? 1 : 0) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) Param(I value)
        : _type(ParamType::Long), _long(static_cast<std::int64_t>(value))
    {
    }
    template <std::floating_point F>
    Param(F value) : _type(ParamType::Double), _double(static_cast<double>(value))
    {
    }
    // A null pointer is a null text (sent as id 0, like the empty text).
    Param(const char* text);
    Param(std::string_view text);
    Param(std::string text);
    Param(JSONNode node);
    Param(QSDKObject object) : _type(ParamType::QSDKObject), _qsdkObject(object) {}
    // A Long holding the object's instance id, or 0 for a null or destroyed object.
    Param(const Engine::Object* object);

    ParamType GetParamType() const { return _type; }
    bool IsValid() const { return _type != ParamType::Undefined; }

    std::int64_t GetLong() const;
    double GetDouble() const;
    bool GetBool() const;
    // The text; a null text and non-text values read as the empty text (see IsNullString).
    std::string GetString() const;
    // True where the text read is null rather than empty: a null text, and values that are neither
    // String nor JSONNode.
    bool IsNullString() const;
    JSONNode GetJSONNode() const;
    QSDKObject GetQSDKObject() const;
    // The engine object a Long names through the index, or null. Valid for the current frame.
    Engine::Object* GetHostObject() const;

    // A short rendering for log lines: the value, texts in quotes.
    std::string ToString() const;

    // The wire form; a non-empty text is registered with the native string registry.
    static ParamStore ParamToParamStore(const Param& value);
    // The value from its wire form, consuming it: a text id is read and unregistered, a node id is
    // owned by the new handle.
    static Param ParamStoreToParam(ParamStore store);

    static void PruneObjectIndex();
    static void ClearObjectIndex();
    static std::size_t ObjectIndexCount();
    static bool ObjectIndexContains(std::int32_t instanceId);

private:
    ParamType _type = ParamType::Undefined;
    std::int64_t _long = 0;
    double _double = 0.0;
    std::string _string;
    bool _stringIsNull = true;
    JSONNode _jsonNode;
    mutable Engine::WeakRef<Engine::Object> _hostObject;
    QSDKObject _qsdkObject;
};
} // namespace QSDK
