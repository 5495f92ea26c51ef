#pragma once

// vtSortedDictionary<TKey,TVal>: an ordered (sorted) dictionary whose failures name the key. Get
// of a missing key throws vtKeyNotFoundException<TKey>; Add of a present key throws
// vtArgumentException<TKey>; Set stores or replaces. Everything else is the standard ordered map;
// iteration runs in key order.
//
//   Vantor::vtSortedDictionary<std::string, int> ids;
//   ids.Add("Music", 3);
//   int id = ids.Get("Music");     // throws, naming "Sound", for ids.Get("Sound")

#include "vantor/vtArgumentException.h"
#include "vantor/vtKeyNotFoundException.h"
#include "vantor/vtKeyText.h"

#include <map>

namespace Vantor
{
template <class TKey, class TVal, class Compare = std::less<TKey>>
class vtSortedDictionary : public std::map<TKey, TVal, Compare>
{

public:
    vtSortedDictionary() = default;
    vtSortedDictionary(const vtSortedDictionary&) = default;
    vtSortedDictionary& operator=(const vtSortedDictionary&) = default;
    vtSortedDictionary(vtSortedDictionary&&) noexcept = default;
    vtSortedDictionary& operator=(vtSortedDictionary&&) noexcept = default;
    ~vtSortedDictionary() = default;

    const TVal& Get(const TKey& key) const
    {
        auto found = this->find(key);
        if (found == this->end())
        {
            throw vtKeyNotFoundException<TKey>(key, detail::KeyMessage(key, detail::MissingKeyMessage));
        }
        return found->second;
    }
    TVal& Get(const TKey& key)
    {
        return const_cast<TVal&>(static_cast<const vtSortedDictionary&>(*this).Get(key));
    }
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
