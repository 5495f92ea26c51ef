#pragma once

#include "vantor/vtKeyNotFoundException.h"

#include "Engine/Debug.h"
#include "Engine/FieldTraits.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

// A dictionary stored as asset data: two parallel lists, keys and values, from which the run-time
// dictionary is built after loading and again whenever it is found missing or empty. For each key the
// first entry wins; null keys and later duplicates stay in the lists but not in the dictionary, so
// Count (the stored entries) may exceed the dictionary's size. A missing key on Get is the dictionary's
// missing-key failure (Vantor::vtKeyNotFoundException); TryGetValue and ContainsKey answer false.
//
// In asset files: {"m_Keys": ["a", null, "b"], "m_Values": [1, 2, 3], "m_AreKeysSorted": false}.
template <class TKey, class TValue> class UDictionary
{
public:
    using KeyType = TKey;
    using ValueType = TValue;
    using KeyList = std::vector<std::optional<TKey>>;
    using Map = std::map<TKey, TValue>;

    UDictionary() = default;
    UDictionary(const std::vector<TKey>& keys, std::vector<TValue> values) : m_Values(std::move(values))
    {
        m_Keys.assign(keys.begin(), keys.end());
    }
    virtual ~UDictionary() = default;
    UDictionary(const UDictionary&) = default;
    UDictionary& operator=(const UDictionary&) = default;
    UDictionary(UDictionary&&) noexcept = default;
    UDictionary& operator=(UDictionary&&) noexcept = default;

    // Replaces the stored lists (null keys allowed, as a file may hold them) and rebuilds.
    void SetEntries(KeyList keys, std::vector<TValue> values)
    {
        m_Keys = std::move(keys);
        m_Values = std::move(values);
        BuildDictionary();
    }

    // The run-time dictionary, (re)built first when it is missing or empty.
    Map& Dictionary()
    {
        if (!m_Built || m_Dict.empty())
            BuildDictionary();
        return m_Dict;
    }

    void BuildDictionary()
    {
        m_Dict.clear();
        if (m_Keys.size() > m_Values.size())
            Engine::Debug::LogWarning("A stored dictionary holds " + std::to_string(m_Keys.size()) +
                                      " keys but " + std::to_string(m_Values.size()) +
                                      " values; keys without a value are left out");
        const std::size_t count = std::min(m_Keys.size(), m_Values.size());
        for (std::size_t i = 0; i < count; ++i)
            if (m_Keys[i].has_value())
                m_Dict.emplace(*m_Keys[i], m_Values[i]);
        m_Built = true;
    }

    // The serialization hooks: nothing before storing; the dictionary is built after loading.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { BuildDictionary(); }

    // The indexer's get.
    virtual TValue Get(const TKey& key)
    {
        const auto found = Dictionary().find(key);
        if (found == m_Dict.end())
            throw Vantor::vtKeyNotFoundException<TKey>(key,
                                                       "The given key was not present in the dictionary.");
        return found->second;
    }
    // The indexer's set: the run-time dictionary only (the stored lists keep what was authored).
    virtual void Set(const TKey& key, const TValue& value) { Dictionary()[key] = value; }

    // The stored lists, in stored order, skipped entries included.
    const KeyList& Keys() const { return m_Keys; }
    const std::vector<TValue>& Values() const { return m_Values; }
    std::size_t Count() const { return m_Keys.size(); }
    bool IsReadOnly() const { return true; }

    bool ContainsKey(const TKey& key) { return Dictionary().count(key) != 0; }
    // A null key is never held.
    bool ContainsKey(std::nullopt_t) { return false; }
    bool TryGetValue(const TKey& key, TValue& value)
    {
        const auto found = Dictionary().find(key);
        if (found == m_Dict.end())
            return false;
        value = found->second;
        return true;
    }

    // Nothing when the key is there already; else into the dictionary and appended to both lists.
    void Add(const TKey& key, const TValue& value)
    {
        if (Dictionary().count(key) != 0)
            return;
        m_Dict.emplace(key, value);
        m_Keys.emplace_back(key);
        m_Values.push_back(value);
    }
    void Add(const std::pair<TKey, TValue>& item) { Add(item.first, item.second); }

    // Removes the key from the dictionary and, when it was there, the entry at the key's first index
    // from both lists. The pair form looks at the key only.
    bool Remove(const TKey& key)
    {
        if (Dictionary().erase(key) == 0)
            return false;
        const auto listed = std::find(m_Keys.begin(), m_Keys.end(), std::optional<TKey>(key));
        if (listed != m_Keys.end())
        {
            const auto index = static_cast<std::size_t>(listed - m_Keys.begin());
            m_Keys.erase(listed);
            if (index < m_Values.size())
                m_Values.erase(m_Values.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return true;
    }
    bool Remove(const std::pair<TKey, TValue>& item) { return Remove(item.first); }

    void Clear()
    {
        m_Keys.clear();
        m_Values.clear();
        m_Dict.clear();
    }

    // Not supported by a stored dictionary.
    bool Contains(const std::pair<TKey, TValue>&) const
    {
        throw std::logic_error("UDictionary::Contains is not implemented");
    }
    void CopyTo(std::vector<std::pair<TKey, TValue>>&, std::size_t) const
    {
        throw std::logic_error("UDictionary::CopyTo is not implemented");
    }

    // The pairs of the run-time dictionary, in its order.
    typename Map::iterator begin() { return Dictionary().begin(); }
    typename Map::iterator end() { return Dictionary().end(); }

    bool AreKeysSorted() const { return m_AreKeysSorted; }

private:
    template <class D, class> friend struct Engine::FieldTraits;

    KeyList m_Keys;
    std::vector<TValue> m_Values;
    bool m_AreKeysSorted = false;
    Map m_Dict;
    bool m_Built = false;
};

namespace UDictionaryDetail
{
template <class D>
constexpr bool IsStoredDictionary =
    std::is_base_of_v<UDictionary<typename D::KeyType, typename D::ValueType>, D>;
template <class D, class = void> struct StoredDictionaryTest : std::false_type
{
};
template <class D>
struct StoredDictionaryTest<D, std::void_t<typename D::KeyType, typename D::ValueType>>
    : std::bool_constant<IsStoredDictionary<D>>
{
};
} // namespace UDictionaryDetail

// Stored dictionaries (UDictionary and every type derived from one) in scene, prefab and asset files.
template <class D>
struct Engine::FieldTraits<D, std::enable_if_t<::UDictionaryDetail::StoredDictionaryTest<D>::value>>
{
    using Key = typename D::KeyType;
    using Value = typename D::ValueType;

    static bool Read(const FieldValue& v, D& out, FieldReadContext& context, std::string& error)
    {
        if (v.GetKind() != FieldValue::Kind::Object)
        {
            error = std::string("expected a stored dictionary object, found ") + v.GetKindName();
            return false;
        }
        UDictionary<Key, Value>& table = out;
        typename UDictionary<Key, Value>::KeyList keys;
        std::vector<Value> values;
        for (const auto& [name, member] : v.AsObject())
        {
            if (name == "m_Keys")
            {
                if (member.GetKind() != FieldValue::Kind::Array)
                {
                    error = "m_Keys: expected array";
                    return false;
                }
                for (std::size_t i = 0; i < member.AsArray().size(); ++i)
                {
                    const FieldValue& item = member.AsArray()[i];
                    if (item.IsNull())
                    {
                        keys.emplace_back(std::nullopt);
                        continue;
                    }
                    Key key{};
                    if (!FieldTraits<Key>::Read(item, key, context, error))
                    {
                        error = "m_Keys[" + std::to_string(i) + "]: " + error;
                        return false;
                    }
                    keys.emplace_back(std::move(key));
                }
            }
            else if (name == "m_Values")
            {
                if (!FieldTraits<std::vector<Value>>::Read(member, values, context, error))
                {
                    error = "m_Values" + (error.rfind('[', 0) == 0 ? error : ": " + error);
                    return false;
                }
            }
            else if (name == "m_AreKeysSorted")
            {
                if (!FieldTraits<bool>::Read(member, table.m_AreKeysSorted, context, error))
                {
                    error = "m_AreKeysSorted: " + error;
                    return false;
                }
            }
            else
            {
                error = name + ": unknown member of a stored dictionary";
                return false;
            }
        }
        table.m_Keys = std::move(keys);
        table.m_Values = std::move(values);
        table.OnAfterDeserialize();
        return true;
    }

    static void Remap(D& value, const ObjectRemap& remap)
    {
        UDictionary<Key, Value>& table = value;
        FieldTraits<std::vector<Value>>::Remap(table.m_Values, remap);
        for (auto& [key, item] : table.m_Dict)
        {
            (void)key;
            FieldTraits<Value>::Remap(item, remap);
        }
    }
};
