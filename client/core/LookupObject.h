#pragma once

#include "core/UDictionary.h"

#include "Engine/DataAsset.h"

#include <cstddef>
#include <utility>
#include <vector>

// A data asset that behaves as a dictionary by forwarding every operation to the table its subclass
// stores (by convention the field m_LookupTable), so a missing key behaves as that table does: a
// UDictionary fails, an AssetDictionary answers with the key's text, TryGetValue gives false.
template <class TKey, class TValue> class LookupObject : public Engine::DataAsset
{
public:
    virtual UDictionary<TKey, TValue>& Dictionary() = 0;

    TValue Get(const TKey& key) { return Dictionary().Get(key); }
    void Set(const TKey& key, const TValue& value) { Dictionary().Set(key, value); }
    bool TryGetValue(const TKey& key, TValue& value) { return Dictionary().TryGetValue(key, value); }
    bool ContainsKey(const TKey& key) { return Dictionary().ContainsKey(key); }
    std::size_t Count() { return Dictionary().Count(); }
    bool IsReadOnly() { return Dictionary().IsReadOnly(); }
    const typename UDictionary<TKey, TValue>::KeyList& Keys() { return Dictionary().Keys(); }
    const std::vector<TValue>& Values() { return Dictionary().Values(); }
    void Add(const TKey& key, const TValue& value) { Dictionary().Add(key, value); }
    void Add(const std::pair<TKey, TValue>& item) { Dictionary().Add(item); }
    bool Remove(const TKey& key) { return Dictionary().Remove(key); }
    bool Remove(const std::pair<TKey, TValue>& item) { return Dictionary().Remove(item); }
    void Clear() { Dictionary().Clear(); }
    bool Contains(const std::pair<TKey, TValue>& item) { return Dictionary().Contains(item); }
    void CopyTo(std::vector<std::pair<TKey, TValue>>& out, std::size_t index)
    {
        Dictionary().CopyTo(out, index);
    }
    auto begin() { return Dictionary().begin(); }
    auto end() { return Dictionary().end(); }
};
