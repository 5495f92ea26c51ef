#pragma once

// vtDictionary<TKey,TVal>: a hash dictionary whose failures name the key. Get of a missing key
// throws vtKeyNotFoundException<TKey>; Add of a present key throws vtArgumentException<TKey>;
// Set stores or replaces. Everything else is the standard unordered map.
//
//   Vantor::vtDictionary<std::string, int> ids;
//   ids.Add("Music", 3);
//   int id = ids.Get("Music");     // throws, naming "Sound", for ids.Get("Sound")

#include "vantor/vtDictionaryBase.h"

#include <unordered_map>

namespace Vantor
{
template <class TKey, class TVal, class Hash = std::hash<TKey>, class KeyEqual = std::equal_to<TKey>>
class vtDictionary : public vtDictionaryBase<std::unordered_map<TKey, TVal, Hash, KeyEqual>>
{
public:
    vtDictionary() = default;
    vtDictionary(const vtDictionary&) = default;
    vtDictionary& operator=(const vtDictionary&) = default;
    vtDictionary(vtDictionary&&) noexcept = default;
    vtDictionary& operator=(vtDictionary&&) noexcept = default;
    ~vtDictionary() = default;
};
} // namespace Vantor
