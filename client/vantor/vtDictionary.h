#pragma once

// vtDictionary<TKey,TVal>: a hash dictionary whose failures name the key. Get of a missing key
// throws vtKeyNotFoundException<TKey>; Add of a present key throws vtArgumentException<TKey>;
// Set stores or replaces. Everything else is the standard unordered map.
//
//   Vantor::vtDictionary<std::string, int> ids;
//   ids.Add("Music", 3);
//   int id = ids.Get("Music");     // throws, naming "Sound", for ids.Get("Sound")

#include "vantor/vtArgumentException.h"
#include "vantor/vtKeyNotFoundException.h"
#include "vantor/vtKeyText.h"

#include <unordered_map>

namespace Vantor
{
template <class TKey, class TVal, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class vtDictionary : public std::unordered_map<TKey, TVal, Hash, KeyEqual>
{

public:
    vtDictionary() = default;
    vtDictionary(const vtDictionary&) = default;
    vtDictionary& operator=(const vtDictionary&) = default;
    vtDictionary(vtDictionary&&) noexcept = default;
    vtDictionary& operator=(vtDictionary&&) noexcept = default;
    ~vtDictionary() = default;

    const TVal& Get(const TKey& key) const
    {
        auto found = this->find(key);
        if (found == this->end())
        {
            throw vtKeyNotFoundException<TKey>(key, detail::KeyMessage(key, detail::MissingKeyMessage));
        }
        return found->second;
    }
    TVal& Get(const TKey& key) { return const_cast<TVal&>(static_cast<const vtDictionary&>(*this).Get(key)); }
    void Set(const TKey& key, TVal value) { this->insert_or_assign(key, std::move(value)); }
    void Add(const TKey& key, TVal value)
    {
        if (!this->try_emplace(key, std::move(value)).second)
        {
            throw vtArgumentException<TKey>(key, detail::KeyMessage(key, detail::DuplicateKeyMessage));
        }
    }
    bool TryGetValue(const TKey& key, TVal& value) const
    {
        auto found = this->find(key);
        if (found == this->end())
        {
            return false;
        }
        value = found->second;
        return true;
    }
    bool ContainsKey(const TKey& key) const { return this->find(key) != this->end(); }
};
} // namespace Vantor
