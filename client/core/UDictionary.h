#pragma once

#include "vantor/vtKeyNotFoundException.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

// A dictionary stored as asset data: two parallel lists, keys and values, from which the run-time
// dictionary is built on first use. For each key the first entry wins; later duplicates stay in the
// lists but not in the dictionary.
template <class TKey, class TValue> class UDictionary
{
public:
    UDictionary() = default;
    UDictionary(std::vector<TKey> keys, std::vector<TValue> values)
        : m_Keys(std::move(keys)), m_Values(std::move(values))
    {
    }

    void BuildDictionary()
    {
        m_Dict.clear();
        for (std::size_t i = 0; i < m_Keys.size() && i < m_Values.size(); ++i)
        {
            m_Dict.emplace(m_Keys[i], m_Values[i]);
        }
        m_Built = true;
    }

    // A missing key is Vantor::vtKeyNotFoundException.
    const TValue& Get(const TKey& key)
    {
        const auto found = Dict().find(key);
        if (found == m_Dict.end())
        {
            throw Vantor::vtKeyNotFoundException<TKey>(key,
                                                       "The given key was not present in the dictionary.");
        }
        return found->second;
    }
    bool TryGetValue(const TKey& key, TValue& value)
    {
        const auto found = Dict().find(key);
        if (found == m_Dict.end())
        {
            return false;
        }
        value = found->second;
        return true;
    }
    bool ContainsKey(const TKey& key) { return Dict().count(key) != 0; }
    std::size_t Count() { return Dict().size(); }
    void Add(const TKey& key, const TValue& value)
    {
        m_Keys.push_back(key);
        m_Values.push_back(value);
        Dict().emplace(key, value);
    }

private:
    std::map<TKey, TValue>& Dict()
    {
        if (!m_Built || m_Dict.empty())
        {
            BuildDictionary();
        }
        return m_Dict;
    }

    std::vector<TKey> m_Keys;
    std::vector<TValue> m_Values;
    std::map<TKey, TValue> m_Dict;
    bool m_Built = false;
};
