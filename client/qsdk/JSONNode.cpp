/*
 * Implements handles to JSON nodes that live on the native side and are named there by 64-bit ids.
 * Navigation asks the native component for an id and wraps it in a reference-counted body through
 * AdoptId; reads pass that id back. When a body's life ends its id is queued, and
 * ReleaseUnusedReferences hands the queued ids over in batches, while DiscardUnusedReferences
 * drops them unsent. Parsing and writing go through Plugin's script functions instead. Reading
 * through a null handle throws, as does a missing native component.
 */
#include "qsdk/JSONNode.h"

#include "qsdk/JSONNodeBody.h"
#include "qsdk/Native.h"
#include "qsdk/Param.h"
#include "qsdk/Plugin.h"
#include "qsdk/QSDKException.h"

#include "Engine/MainThread.h"

#include <array>
#include <atomic>
#include <mutex>
#include <string>
#include <utility>

namespace QSDK
{
namespace
{
// Ids of ended handles waiting for the per-frame release. Handles end on the main thread by the
// thousand a frame, so its ids go to a list of its own without a lock; handles that end on another
// thread (a worker that dropped its copy) queue under the lock. The tick drains both.
struct UnusedIds
{
    std::vector<std::int64_t> MainIds; // main thread only
    // Mirrors MainIds.size() so that UnusedReferenceCount can read it from another thread, where
    // the vector itself must not be touched.
    std::atomic<std::size_t> MainCount{0};
    std::mutex Lock;
    std::vector<std::int64_t> Ids;
    // Written under Lock but read without it, as a cheap test of whether draining is worth taking
    // the lock.
    std::atomic<std::size_t> Count{0};
};

UnusedIds& UnusedJSONNodeIds()
{
    static UnusedIds* s_ids = new UnusedIds(); // outlives every handle, also static ones
    return *s_ids;
}

// One buffer for every text and key read; grows to the longest read so far. Main thread only.
std::vector<std::uint8_t> sStringBuf;

// The pointer holds until a longer read replaces the block, so callers copy their result out at
// once. With 100 bytes held, a request for 40 reuses them and one for 300 allocates anew without
// keeping the old contents.
std::uint8_t* StringBuffer(std::int64_t length)
{
    if (sStringBuf.size() < static_cast<std::size_t>(length))
        sStringBuf = std::vector<std::uint8_t>(static_cast<std::size_t>(length));
    return sStringBuf.data();
}

// A zero-terminated copy of a text for the native side, on the stack while it is short (type names, team
// ids and tuning keys are), so that naming a root allocates nothing.
class TerminatedText
{
public:
    explicit TerminatedText(std::string_view text)
    {
        // The strict comparison leaves room for the terminator: 63 characters fit the 64-byte
        // array, 64 go to the heap string.
        if (text.size() < m_Short.size())
        {
            text.copy(m_Short.data(), text.size());
            m_Short[text.size()] = '\0';
            m_Text = m_Short.data();
        }
        else
        {
            m_Long.assign(text);
            m_Text = m_Long.c_str();
        }
    }
    // m_Text may point into this object's own array, so a copied pointer would still refer to the
    // source.
    TerminatedText(const TerminatedText&) = delete;
    TerminatedText& operator=(const TerminatedText&) = delete;

    const char* c_str() const { return m_Text; }

private:
    std::array<char, 64> m_Short;
    std::string m_Long;
    const char* m_Text = nullptr;
};

Native& RequireNative()
{
    Native* native = Native::Instance();
    if (native == nullptr)
        throw QSDKException("The native SDK component is unavailable (no engine runtime, or the application has quit)");
    return *native;
}
} // namespace

void detail::JSONNodeBody::EndOfLife()
{
    {
        // Only looks at existing components: the end of a handle never creates one.
        Plugin* plugin = Plugin::ExistingInstance();
        Native* native = plugin != nullptr ? Native::ExistingInstance() : nullptr;
        if (native != nullptr && native->Initialized())
        {
            UnusedIds& unused = UnusedJSONNodeIds();
            if (Engine::IsKnownMainThread())
            {
                unused.MainIds.push_back(mId);
                unused.MainCount.store(unused.MainIds.size(), std::memory_order_relaxed);
            }
            else
            {
                std::lock_guard lock(unused.Lock);
                unused.Ids.push_back(mId);
                unused.Count.store(unused.Ids.size(), std::memory_order_relaxed);
            }
        }
        // Cleared before Dispose, so the body no longer names an id that has been queued or
        // dropped.
        mId = -1;
    }
    Dispose();
}

JSONNode::JSONNode(const JSONNode& other) noexcept : m_Body(other.m_Body)
{
    if (m_Body != nullptr)
        m_Body->AddReference();
}

JSONNode::JSONNode(JSONNode&& other) noexcept : m_Body(std::exchange(other.m_Body, nullptr)) {}

JSONNode& JSONNode::operator=(const JSONNode& other) noexcept
{
    // Taking the new reference first keeps self-assignment working: dropping first could end the
    // body when this handle holds its only reference.
    if (other.m_Body != nullptr)
        other.m_Body->AddReference();
    if (m_Body != nullptr)
        m_Body->RemoveReference();
    m_Body = other.m_Body;
    return *this;
}

JSONNode& JSONNode::operator=(JSONNode&& other) noexcept
{
    if (this != &other)
    {
        if (m_Body != nullptr)
            m_Body->RemoveReference();
        m_Body = std::exchange(other.m_Body, nullptr);
    }
    return *this;
}

JSONNode::~JSONNode()
{
    if (m_Body != nullptr)
        m_Body->RemoveReference();
}

// Wraps an id in a new handle. No AddReference follows, so the count that ResetReferences sets has
// to account for this handle. The id is not examined: whatever the native side answered becomes a
// non-null handle, which IsValid can then test.
JSONNode JSONNode::AdoptId(std::int64_t id)
{
    JSONNode node;
    node.m_Body = detail::JSONNodeBody::GetOne();
    node.m_Body->ResetReferences();
    node.m_Body->mId = id;
    return node;
}

std::int64_t JSONNode::RequireId() const
{
    if (m_Body == nullptr)
        throw QSDKException("JSONNode is null");
    return m_Body->mId;
}

std::int64_t JSONNode::GetId() const
{
    return RequireId();
}

bool JSONNode::IsJSONDocRootLoaded(std::string_view type, std::string_view id)
{
    // Both temporaries live until the end of the full expression, so their pointers hold
    // throughout the native call.
    return RequireNative().QSDK_GetJSONDocRootIsLoaded(TerminatedText(type).c_str(),
                                                       TerminatedText(id).c_str());
}

JSONNode JSONNode::GetJSONDocRoot(std::string_view type, std::string_view id)
{
    return AdoptId(
        RequireNative().QSDK_GetJSONDocRootId(TerminatedText(type).c_str(), TerminatedText(id).c_str()));
}

JSONNode JSONNode::GetJSONTuningRoot(std::string_view key)
{
    return AdoptId(RequireNative().QSDK_GetJSONTuningRootId(TerminatedText(key).c_str()));
}

JSONNode JSONNode::ParseJSON(std::string_view jsonStr)
{
    Param answer = Plugin::CallQSDKFunction("ParseJSON", jsonStr);
    // An answer that is not a node becomes a null handle, so the caller meets the exception at its
    // first read and not here.
    return answer.GetParamType() == ParamType::JSONNode ? answer.GetJSONNode() : JSONNode();
}

void JSONNode::ReleaseUnusedReferences()
{
    UnusedIds& unused = UnusedJSONNodeIds();
    // The main thread's own list is touched by the main thread only; called elsewhere, only the
    // locked list is drained and the main thread's ids wait for its own tick.
    if (Engine::IsKnownMainThread() && !unused.MainIds.empty())
    {
        // The list is cleared only after this call: when the component is unavailable
        // RequireNative throws and the ids stay queued.
        RequireNative().QSDK_RemoveJSONNodeIds(unused.MainIds.data(),
                                               static_cast<std::int64_t>(unused.MainIds.size()));
        unused.MainIds.clear();
        unused.MainCount.store(0, std::memory_order_relaxed);
    }
    // Ids queued off the main thread at this very moment wait for the next tick.
    if (unused.Count.load(std::memory_order_relaxed) == 0)
        return;
    std::lock_guard lock(unused.Lock);
    // Count was read without the lock, so another drain may have emptied the list since; the list
    // itself decides.
    if (unused.Ids.empty())
        return;
    // Every ended handle of the frame in one call.
    RequireNative().QSDK_RemoveJSONNodeIds(unused.Ids.data(), static_cast<std::int64_t>(unused.Ids.size()));
    unused.Ids.clear();
    unused.Count.store(0, std::memory_order_relaxed);
}

// Forgets queued ids without telling the native side. Off the main thread the main list is left
// alone, since only that thread may touch it, so its ids remain queued.
void JSONNode::DiscardUnusedReferences()
{
    UnusedIds& unused = UnusedJSONNodeIds();
    if (Engine::IsKnownMainThread())
    {
        unused.MainIds.clear();
        unused.MainCount.store(0, std::memory_order_relaxed);
    }
    std::lock_guard lock(unused.Lock);
    unused.Ids.clear();
    unused.Count.store(0, std::memory_order_relaxed);
}

// Exact for the locked list; the main thread's share is the last count it published, so a call
// from another thread may see a slightly older number.
std::size_t JSONNode::UnusedReferenceCount()
{
    UnusedIds& unused = UnusedJSONNodeIds();
    std::lock_guard lock(unused.Lock);
    return unused.MainCount.load(std::memory_order_relaxed) + unused.Ids.size();
}

JSONNode JSONNode::Get(std::string_view key) const
{
    const std::int64_t id = RequireId();
    return AdoptId(RequireNative().QSDK_GetJSONNodeIdWithSizedKey(id, key.data(),
                                                                  static_cast<std::int64_t>(key.size())));
}

JSONNode JSONNode::Get(std::int64_t index) const
{
    const std::int64_t id = RequireId();
    return AdoptId(RequireNative().QSDK_GetJSONNodeIdWithIndex(id, index));
}

JSONNode JSONNode::Get(std::initializer_list<PathElement> keysAndIndexes) const
{
    return Get(std::span<const PathElement>(keysAndIndexes.begin(), keysAndIndexes.size()));
}

JSONNode JSONNode::Get(std::span<const PathElement> keysAndIndexes) const
{
    const std::int64_t id = RequireId();
    Native& native = RequireNative();
    // Paths are a few steps long: their steps are sent from here, a longer path's from the heap.
    constexpr std::size_t InPlace = 16;
    std::array<Native::PathStep, InPlace> inPlace;
    std::vector<Native::PathStep> onHeap;
    Native::PathStep* steps = inPlace.data();
    if (keysAndIndexes.size() > InPlace)
    {
        onHeap.resize(keysAndIndexes.size());
        steps = onHeap.data();
    }
    // Counts the steps written, not the elements seen. For the key "items", an empty element and
    // the index 2 it ends at 2, with the steps {"items", 5, 0} and {nullptr, 2, 1}.
    std::size_t count = 0;
    for (const PathElement& element : keysAndIndexes)
    {
        switch (element.GetKind())
        {
        case PathElement::Kind::Key:
            // The last field tells the kinds apart: 0 means a key pointer with its length, 1 an
            // index carried in the length's place. The key text is borrowed, so it must stay alive
            // until the native call below returns.
            steps[count++] = {element.GetKey().data(), static_cast<std::int64_t>(element.GetKey().size()), 0};
            break;
        case PathElement::Kind::Index:
            steps[count++] = {nullptr, element.GetIndex(), 1};
            break;
        case PathElement::Kind::Nothing:
            break;
        }
    }
    return AdoptId(native.QSDK_GetJSONNodeIdWithPath(id, steps, static_cast<std::int64_t>(count)));
}

bool JSONNode::HasKey(std::string_view key) const
{
    const std::int64_t id = RequireId();
    return RequireNative().QSDK_GetJSONNode_HasSizedKey(id, key.data(),
                                                        static_cast<std::int64_t>(key.size()));
}

bool JSONNode::ItemIn(std::string_view key) const
{
    const std::int64_t id = RequireId();
    // This entry point takes no length, so unlike HasKey it needs a terminated copy of the key.
    return RequireNative().QSDK_GetJSONNode_ItemIn(id, TerminatedText(key).c_str());
}

bool JSONNode::IsValid() const
{
    // A null handle throws here too instead of answering false; the type tests and plain getters
    // below follow the same pattern.
    return RequireNative().QSDK_GetJSONNode_IsValid(RequireId());
}
bool JSONNode::IsArray() const
{
    return RequireNative().QSDK_GetJSONNode_IsArray(RequireId());
}
bool JSONNode::IsObject() const
{
    return RequireNative().QSDK_GetJSONNode_IsObject(RequireId());
}
bool JSONNode::IsString() const
{
    return RequireNative().QSDK_GetJSONNode_IsString(RequireId());
}
bool JSONNode::IsBool() const
{
    return RequireNative().QSDK_GetJSONNode_IsBool(RequireId());
}
bool JSONNode::IsNull() const
{
    return RequireNative().QSDK_GetJSONNode_IsNull(RequireId());
}
bool JSONNode::IsNumber() const
{
    return RequireNative().QSDK_GetJSONNode_IsNumber(RequireId());
}
bool JSONNode::IsLong() const
{
    return RequireNative().QSDK_GetJSONNode_IsLong(RequireId());
}
bool JSONNode::IsDouble() const
{
    return RequireNative().QSDK_GetJSONNode_IsDouble(RequireId());
}
std::int64_t JSONNode::GetChildCount() const
{
    return RequireNative().QSDK_GetJSONNode_GetChildCount(RequireId());
}
bool JSONNode::GetBool() const
{
    return RequireNative().QSDK_GetJSONNode_GetBool(RequireId());
}
double JSONNode::GetDouble() const
{
    return RequireNative().QSDK_GetJSONNode_GetFloat(RequireId());
}
std::int64_t JSONNode::GetLong() const
{
    return RequireNative().QSDK_GetJSONNode_GetInt(RequireId());
}

std::string JSONNode::GetString() const
{
    const std::int64_t id = RequireId();
    Native& native = RequireNative();
    const std::int64_t length = native.QSDK_GetJSONNode_GetStringBufferSize(id);
    if (length <= 0)
        return {};
    std::uint8_t* buffer = StringBuffer(length);
    native.QSDK_GetJSONNode_GetString(id, buffer, length);
    // Takes exactly the reported number of bytes without looking for a terminator. The copy also
    // frees the shared buffer for the next read.
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
}

std::vector<std::string> JSONNode::GetKeys() const
{
    const std::int64_t id = RequireId();
    Native& native = RequireNative();
    const std::int64_t length = native.QSDK_GetJSONNode_GetKeysBufferSize(id);
    std::vector<std::string> keys;
    if (length <= 0)
        return keys;
    std::uint8_t* buffer = StringBuffer(length);
    native.QSDK_GetJSONNode_GetKeys(id, buffer, length);
    std::string key;
    // Splits the text at spaces: for "id name", "id" is pushed at the space and "name" is left for
    // the push after the loop, as no space follows the last key.
    for (std::int64_t i = 0; i < length; ++i)
    {
        const std::uint8_t byte = buffer[i];
        if (byte == ' ')
        {
            keys.push_back(std::move(key));
            key.clear();
        }
        else
        {
            key.push_back(byte > 127 ? '?' : static_cast<char>(byte));
        }
    }
    keys.push_back(std::move(key));
    return keys;
}

std::string JSONNode::WriteJson(bool formatted) const
{
    // Called for its exception alone: a null handle fails here, before any script function is
    // called.
    RequireId();
    return Plugin::CallQSDKFunction(formatted ? "WriteJSONFormatted" : "WriteJSON", *this).GetString();
}

double JSONNode::ConvertToDouble() const
{
    // The type is tested first because GetDouble reads without a check on this side; a node not
    // reported as a double throws instead of being converted. The other ConvertTo methods pair
    // their test and getter in the same way.
    if (!IsDouble())
        throw QSDKException("JSONNode invalid implicit conversion to 'double'");
    return GetDouble();
}

std::int64_t JSONNode::ConvertToLong() const
{
    if (!IsLong())
        throw QSDKException("JSONNode invalid implicit conversion to 'long'");
    return GetLong();
}

std::string JSONNode::ConvertToString() const
{
    if (!IsString())
        throw QSDKException("JSONNode invalid implicit conversion to 'string'");
    return GetString();
}

bool JSONNode::ConvertToBool() const
{
    if (!IsBool())
        throw QSDKException("JSONNode invalid implicit conversion to 'bool'");
    return GetBool();
}
} // namespace QSDK
