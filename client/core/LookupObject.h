#pragma once

#include "core/UDictionary.h"

#include "Engine/DataAsset.h"

#include <cstddef>

// A data asset that behaves as a dictionary by forwarding to the table its subclass stores.
template <class TKey, class TValue> class LookupObject : public Engine::DataAsset
{
public:
    virtual UDictionary<TKey, TValue>& Dictionary() = 0;

    const TValue& Get(const TKey& key) { return Dictionary().Get(key); }
    bool TryGetValue(const TKey& key, TValue& value) { return Dictionary().TryGetValue(key, value); }
    bool ContainsKey(const TKey& key) { return Dictionary().ContainsKey(key); }
    std::size_t Count() { return Dictionary().Count(); }
};
