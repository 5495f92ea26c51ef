#pragma once

// OrderedDictionary<V>: a small dictionary from text keys to V that walks its entries in the order
// in which they were added (the maps records list stations, upgrades and managers in tuning order,
// and progress sums walk them in that order). Lookups are linear; the dictionaries of one map hold
// a few dozen entries at most.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class V> class OrderedDictionary
{
public:
    using Entry = std::pair<std::string, V>;

    // Adds the entry, or replaces the value of a key already present (keeping its place).
    void Set(std::string key, V value)
    {
        if (V* existing = Find(key))
        {
            *existing = std::move(value);
            return;
        }
        m_Entries.emplace_back(std::move(key), std::move(value));
    }

    V* Find(std::string_view key)
    {
        for (Entry& entry : m_Entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }
    const V* Find(std::string_view key) const
    {
        for (const Entry& entry : m_Entries)
            if (entry.first == key)
                return &entry.second;
        return nullptr;
    }

    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    std::size_t Count() const { return m_Entries.size(); }
    bool Empty() const { return m_Entries.empty(); }
    std::vector<std::string> Keys() const
    {
        std::vector<std::string> keys;
        keys.reserve(m_Entries.size());
        for (const Entry& entry : m_Entries)
            keys.push_back(entry.first);
        return keys;
    }

    auto begin() { return m_Entries.begin(); }
    auto end() { return m_Entries.end(); }
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
};
