#pragma once

// vtSortedDictionary<TKey,TVal>: an ordered (sorted) dictionary whose failures name the key. Get
// of a missing key throws vtKeyNotFoundException<TKey>; Add of a present key throws
// vtArgumentException<TKey>; Set stores or replaces. Everything else is the standard ordered map;
// iteration runs in key order.
//
//   Vantor::vtSortedDictionary<std::string, int> ids;
//   ids.Add("Music", 3);
//   int id = ids.Get("Music");     // throws, naming "Sound", for ids.Get("Sound")

#include "vantor/vtDictionaryBase.h"

#include <map>

namespace Vantor
{
template <class TKey, class TVal, class Compare = std::less<TKey>>
class vtSortedDictionary : public vtDictionaryBase<std::map<TKey, TVal, Compare>>
{
public:
    vtSortedDictionary() = default;
    vtSortedDictionary(const vtSortedDictionary&) = default;
    vtSortedDictionary& operator=(const vtSortedDictionary&) = default;
    vtSortedDictionary(vtSortedDictionary&&) noexcept = default;
    vtSortedDictionary& operator=(vtSortedDictionary&&) noexcept = default;
    ~vtSortedDictionary() = default;
};
} // namespace Vantor
