#pragma once

// QSDK::JSONNode: a handle on one node of a JSON document held by the native SDK (tuning roots, the
// player's "Team" document, answers of script functions). The client never holds the JSON itself:
// every navigation step asks the native side for a new node id, every read asks about the handle's id.
//
//   QSDK::JSONNode game = QSDK::JSONNode::GetJSONTuningRoot("game");
//   QSDK::JSONNode debug = game.Get("Debug");                    // never null; may name no node
//   bool enabled = debug.HasKey("StatsDEnabled") && debug.Get("StatsDEnabled").GetBool();
//   std::int64_t level = team.Get({"Stations", "popcorn", 0, "level"}).GetLong();
//
// Copies share one reference-counted handle; nobody releases a handle by hand. When the last copy
// goes (on any thread), the node id is queued and given back to the native store by the plugin's
// per-frame tick on the main thread. A default-constructed JSONNode is null (compare with nullptr);
// every operation on a null JSONNode throws QSDK::QSDKException. Reads carry no defaults: test
// HasKey or IsValid first and write the default beside the read.
//
// Lookups and reads run on the main thread only.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace QSDK
{
namespace detail
{
class JSONNodeBody;
}

class JSONNode
{
public:
    // One element of a path: a key (a text) or an index (a 32-bit integer). A value of any other type
    // (a 64-bit integer, a float, ...) is carried along but sends nothing. A key refers to the caller's
    // text, which must outlive the element.
    class PathElement
    {
    public:
        enum class Kind
        {
            Key,
            Index,
            Nothing,
        };

        PathElement(const char* key) : m_Kind(Kind::Key), m_Key(key != nullptr ? key : "") {}
        PathElement(std::string_view key) : m_Kind(Kind::Key), m_Key(key) {}
        PathElement(const std::string& key) : m_Kind(Kind::Key), m_Key(key) {}
        PathElement(std::int32_t index) : m_Kind(Kind::Index), m_Index(index) {}
        template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view> && !std::is_same_v<T, std::int32_t> &&
                 !std::is_same_v<T, PathElement>) PathElement(const T&)
            : m_Kind(Kind::Nothing)
        {
        }

        Kind GetKind() const { return m_Kind; }
        std::string_view GetKey() const { return m_Key; }
        std::int32_t GetIndex() const { return m_Index; }

    private:
        Kind m_Kind;
        std::string_view m_Key;
        std::int32_t m_Index = 0;
    };

    JSONNode() noexcept = default;
    JSONNode(std::nullptr_t) noexcept {}
    JSONNode(const JSONNode& other) noexcept;
    JSONNode(JSONNode&& other) noexcept;
    JSONNode& operator=(const JSONNode& other) noexcept;
    JSONNode& operator=(JSONNode&& other) noexcept;
    ~JSONNode();

    friend bool operator==(const JSONNode& node, std::nullptr_t) noexcept { return node.m_Body == nullptr; }
    // Same handle (not: same node; two lookups of one node give two handles).
    friend bool operator==(const JSONNode& a, const JSONNode& b) noexcept { return a.m_Body == b.m_Body; }

    // Roots.
    static bool IsJSONDocRootLoaded(std::string_view type, std::string_view id);
    static JSONNode GetJSONDocRoot(std::string_view type, std::string_view id);
    static JSONNode GetJSONTuningRoot(std::string_view key);
    // The parsed document, or null when the script cannot parse the text.
    static JSONNode ParseJSON(std::string_view jsonStr);
    // Gives the queued ids of ended handles back to the native store; the plugin's tick calls it.
    static void ReleaseUnusedReferences();
    // Ids queued and not yet given back.
    static std::size_t UnusedReferenceCount();
    // Forgets the queued ids without giving them back (the SDK they belong to has gone).
    static void DiscardUnusedReferences();

    // Navigation: each gives a new handle, never null. A missing key or index, or a lookup from a
    // handle without a node, gives a handle whose IsValid is false.
    JSONNode Get(std::string_view key) const;
    JSONNode Get(std::int64_t index) const;
    JSONNode Get(std::initializer_list<PathElement> keysAndIndexes) const;
    JSONNode Get(std::span<const PathElement> keysAndIndexes) const;

    // Reads: each asks the native side; nothing is cached.
    bool HasKey(std::string_view key) const;
    bool ItemIn(std::string_view key) const;
    bool IsValid() const;
    bool IsArray() const;
    bool IsObject() const;
    bool IsString() const;
    bool IsBool() const;
    bool IsNull() const; // the node is JSON null (not: the handle is null)
    bool IsNumber() const;
    bool IsLong() const;
    bool IsDouble() const;
    std::int64_t GetChildCount() const;
    bool GetBool() const;
    double GetDouble() const;
    std::int64_t GetLong() const;
    double GetFloat() const { return GetDouble(); }
    std::int64_t GetInt() const { return GetLong(); }
    std::string GetString() const;
    // The keys, split at single blanks (a key holding a blank comes back as two keys).
    std::vector<std::string> GetKeys() const;
    std::int64_t GetId() const;
    std::string WriteJson(bool formatted) const;

    // Checked conversions: test the node's kind first and throw QSDK::QSDKException
    // ("JSONNode invalid implicit conversion to 'double'", ...) when it differs. An integer node is
    // not a double.
    double ConvertToDouble() const;
    std::int64_t ConvertToLong() const;
    std::string ConvertToString() const;
    bool ConvertToBool() const;

private:
    friend class Param;

    // A new handle from the pool that owns `id` from now on.
    static JSONNode AdoptId(std::int64_t id);

    std::int64_t RequireId() const;

    detail::JSONNodeBody* m_Body = nullptr;
};
} // namespace QSDK
