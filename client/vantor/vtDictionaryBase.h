#pragma once

// vtDictionaryBase<Map>: the key-reporting operations that vtDictionary and vtSortedDictionary add
// to a standard map. Get of a missing key throws vtKeyNotFoundException<key>; Add of a present key
// throws vtArgumentException<key>; Set stores or replaces. Everything else is the map's own.

#include "vantor/vtArgumentException.h"
#include "vantor/vtKeyNotFoundException.h"
#include "vantor/vtKeyText.h"

#include <utility>

namespace Vantor
{
template <class Map> class vtDictionaryBase : public Map
{
public:
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    const Value& Get(const Key& key) const
    {
        auto found = this->find(key);
        if (found == this->end())
        {
            throw vtKeyNotFoundException<Key>(key, detail::KeyMessage(key, detail::MissingKeyMessage));
        }
        return found->second;
    }
    Value& Get(const Key& key)
    {
        return const_cast<Value&>(static_cast<const vtDictionaryBase&>(*this).Get(key));
    }

    void Set(const Key& key, Value value) { this->insert_or_assign(key, std::move(value)); }

    void Add(const Key& key, Value value)
    {
        if (!this->try_emplace(key, std::move(value)).second)
        {
            throw vtArgumentException<Key>(key, detail::KeyMessage(key, detail::DuplicateKeyMessage));
        }
    }

    bool TryGetValue(const Key& key, Value& value) const
    {
        auto found = this->find(key);
        if (found == this->end())
        {
            return false;
        }
        value = found->second;
        return true;
    }

    bool ContainsKey(const Key& key) const { return this->find(key) != this->end(); }
};
} // namespace Vantor
