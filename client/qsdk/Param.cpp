/*
 * Converts tagged values between their C++ form and the two-word wire form, and reads them
 * leniently by tag. Sending a non-empty text registers it with the native string registry;
 * receiving one copies it and gives the id back. Engine objects travel as a Long instance id, and
 * a process-wide set of ids decides which Longs can be turned back into objects. The plugin's
 * frame update prunes that set.
 */
#include "qsdk/Param.h"

#include "qsdk/Native.h"
#include "qsdk/QSDKException.h"

#include "Engine/Object.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_set>
#include <vector>

namespace QSDK
{
namespace
{
// Engine objects passed to the script, by instance id. The engine owns the objects until they are
// destroyed; the index is what lets the script name them. Main thread only.
std::unordered_set<std::int32_t>& sObjectIndex()
{
    static std::unordered_set<std::int32_t> s_index;
    return s_index;
}

// Reused by every prune so that pruning does not allocate each frame.
std::vector<std::int32_t> sCachedObjectRemovalList;

Native& RequireNative()
{
    Native* native = Native::Instance();
    if (native == nullptr)
        throw QSDKException("The native SDK component is unavailable (no engine runtime, or the application has quit)");
    return *native;
}

std::int64_t TruncateToLong(double value)
{
    // The cast at the end is undefined for NaN and for values outside the 64-bit range, so these
    // are answered first: NaN gives 0 and the rest clamp.
    if (std::isnan(value))
        return 0;
    // 2^63 itself is tested because the largest 64-bit integer, 2^63 - 1, has no exact double.
    // Inside the range the cast drops the fraction: 2.7 gives 2 and -2.7 gives -2.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}
} // namespace

Param::Param(const char* text) : _type(ParamType::String)
{
    if (text != nullptr)
    {
        _string = text;
        _stringIsNull = false;
    }
}

Param::Param(std::string_view text) : _type(ParamType::String), _string(text), _stringIsNull(false) {}

Param::Param(std::string text) : _type(ParamType::String), _string(std::move(text)), _stringIsNull(false) {}

Param::Param(JSONNode node) : _type(ParamType::JSONNode), _jsonNode(std::move(node)) {}

Param::Param(const Engine::Object* object) : _type(ParamType::Long)
{
    // A null or destroyed object leaves the value at 0 and adds nothing to the index.
    if (!Engine::IsAlive(object))
        return;
    const std::int32_t id = object->GetInstanceID().Value;
    _hostObject = object;
    _long = static_cast<std::int64_t>(id);
    sObjectIndex().insert(id); // an existing entry stays as it is
}

std::int64_t Param::GetLong() const
{
    switch (_type)
    {
    case ParamType::Long:
        return _long;
    case ParamType::Double:
        return TruncateToLong(_double);
    case ParamType::JSONNode:
        return _jsonNode.GetLong();
    default:
        return 0;
    }
}

double Param::GetDouble() const
{
    switch (_type)
    {
    case ParamType::Long:
        return static_cast<double>(_long);
    case ParamType::Double:
        return _double;
    case ParamType::JSONNode:
        return _jsonNode.GetDouble();
    default:
        return 0.0;
    }
}

bool Param::GetBool() const
{
    switch (_type)
    {
    case ParamType::Long:
    case ParamType::Double:
        // A Double is truncated before the test, so 0.5 reads as false and -1.5 as true.
        return GetLong() != 0;
    case ParamType::JSONNode:
        return _jsonNode.GetLong() != 0;
    default:
        return false;
    }
}

std::string Param::GetString() const
{
    switch (_type)
    {
    case ParamType::String:
        return _string;
    case ParamType::JSONNode:
        return _jsonNode.GetString();
    default:
        return {};
    }
}

bool Param::IsNullString() const
{
    switch (_type)
    {
    case ParamType::String:
        return _stringIsNull;
    case ParamType::JSONNode:
        return false;
    default:
        return true;
    }
}

JSONNode Param::GetJSONNode() const
{
    return _type == ParamType::JSONNode ? _jsonNode : JSONNode();
}

QSDKObject Param::GetQSDKObject() const
{
    return _type == ParamType::QSDKObject ? _qsdkObject : QSDKObject();
}

Engine::Object* Param::GetHostObject() const
{
    if (_type != ParamType::Long)
        return nullptr;
    // The weak reference answers while it still has its object; otherwise the id must be in the
    // index, so a number outside it gives null.
    if (Engine::Object* object = _hostObject.Get())
        return object;
    _hostObject = nullptr;
    // Only the low 32 bits carry the id. For -5 the mask leaves 0xFFFFFFFB, and the two casts turn
    // that back into -5.
    const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(_long & 0xFFFFFFFF));
    auto& index = sObjectIndex();
    auto entry = index.find(id);
    if (entry == index.end())
        return nullptr;
    Engine::Object* object = Engine::Object::FindObjectFromInstanceID(Engine::InstanceID{id});
    if (object == nullptr)
    {
        index.erase(entry); // destroyed since it was passed
        return nullptr;
    }
    _hostObject = object;
    return object;
}

std::string Param::ToString() const
{
    switch (_type)
    {
    case ParamType::Long:
        return std::to_string(_long);
    case ParamType::Double:
    {
        char text[32];
        // 17 significant digits are enough to read the same double back, so 0.1 prints as
        // 0.10000000000000001; the longest result fits in the 32 bytes.
        std::snprintf(text, sizeof(text), "%.17g", _double);
        return text;
    }
    case ParamType::String:
        return _stringIsNull ? "null" : "\"" + _string + "\"";
    case ParamType::JSONNode:
        return _jsonNode == nullptr ? "JSONNode(null)"
                                    : "JSONNode(" + std::to_string(_jsonNode.GetId()) + ")";
    case ParamType::QSDKObject:
        return "QSDKObject(" + std::to_string(_qsdkObject.handle) + ")";
    case ParamType::Undefined:
    default:
        return "Undefined";
    }
}

ParamStore Param::ParamToParamStore(const Param& value)
{
    switch (value._type)
    {
    case ParamType::Double:
        // The bits are copied, not the number: 1.0 travels as 0x3FF0000000000000.
        return {ParamType::Double, std::bit_cast<std::int64_t>(value._double)};
    case ParamType::String:
        // A null text that makes the round trip comes back as an empty, non-null one, because both
        // are sent as id 0.
        if (value._stringIsNull || value._string.empty())
            return {ParamType::String, 0};
        return {ParamType::String, RequireNative().QSDK_RegisterString(value._string.c_str())};
    case ParamType::JSONNode:
        return {ParamType::JSONNode, value._jsonNode == nullptr ? -1 : value._jsonNode.GetId()};
    case ParamType::QSDKObject:
        return {ParamType::QSDKObject, value._qsdkObject.handle};
    case ParamType::Long:
        return {ParamType::Long, value._long};
    case ParamType::Undefined:
    default:
        return {};
    }
}

Param Param::ParamStoreToParam(ParamStore store)
{
    switch (store.type)
    {
    case ParamType::Double:
        return Param(std::bit_cast<double>(store.value));
    case ParamType::String:
    {
        if (store.value == 0)
            return Param(std::string());
        Native& native = RequireNative();
        // The text is valid only until its id is unregistered, so it is copied first. A store must
        // therefore be converted once; a second conversion would ask for an id already given back.
        const char* text = native.QSDK_GetRegisteredString(store.value);
        Param result(std::string(text != nullptr ? text : ""));
        native.QSDK_UnregisterString(store.value);
        return result;
    }
    case ParamType::JSONNode:
        // -1 is tested first so that no handle takes ownership of the no-node id.
        return Param(store.value == -1 ? JSONNode() : JSONNode::AdoptId(store.value));
    case ParamType::QSDKObject:
        return Param(QSDKObject(store.value));
    case ParamType::Long:
        return Param(store.value);
    case ParamType::Undefined:
    default:
        return Param();
    }
}

void Param::PruneObjectIndex()
{
    auto& index = sObjectIndex();
    sCachedObjectRemovalList.clear();
    // Erasing from the set inside this loop would invalidate its iterator, so dead ids are
    // collected here and erased afterwards.
    for (std::int32_t id : index)
    {
        if (Engine::Object::FindObjectFromInstanceID(Engine::InstanceID{id}) == nullptr)
            sCachedObjectRemovalList.push_back(id);
    }
    for (std::int32_t id : sCachedObjectRemovalList)
        index.erase(id);
}

void Param::ClearObjectIndex()
{
    sObjectIndex().clear();
}

std::size_t Param::ObjectIndexCount()
{
    return sObjectIndex().size();
}

bool Param::ObjectIndexContains(std::int32_t instanceId)
{
    return sObjectIndex().contains(instanceId);
}
} // namespace QSDK
