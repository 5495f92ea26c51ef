#pragma once

#include "core/UDictionary.h"

#include <sstream>
#include <string>
#include <type_traits>

// A stored dictionary whose values are asset keys (text) of assets of type TValue; TValue only names
// that type. Asking it for a key without an entry answers the key's own text, so a table may leave out
// keys that are their own asset keys.
template <class TKey, class TValue> class AssetDictionary : public UDictionary<TKey, std::string>
{
public:
    using AssetType = TValue;
    using UDictionary<TKey, std::string>::UDictionary;

    std::string Get(const TKey& key) override
    {
        if (this->ContainsKey(key))
            return UDictionary<TKey, std::string>::Get(key);
        if constexpr (std::is_convertible_v<TKey, std::string>)
        {
            return std::string(key);
        }
        else
        {
            std::ostringstream text;
            text << key;
            return text.str();
        }
    }
};
