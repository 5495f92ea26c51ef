#pragma once

// CollectibleJSON: lenient reads of the collectible answers and tuning. A missing key or a value of
// another kind reads as the given default instead of throwing, so that one malformed entry draws its
// cell or card without that part and the rest of the screen still comes.

#include "qsdk/JSONNode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace CollectibleJSON
{
inline bool IsObject(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid() && node.IsObject();
}

inline bool Has(const QSDK::JSONNode& node, const char* key)
{
    return IsObject(node) && node.HasKey(key);
}

inline QSDK::JSONNode At(const QSDK::JSONNode& node, const std::string& key)
{
    return IsObject(node) && node.HasKey(key) ? node.Get(key) : QSDK::JSONNode();
}

inline std::string Text(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode value = At(node, key);
    return value != nullptr && value.IsValid() && value.IsString() ? value.GetString() : std::string();
}

inline double Number(const QSDK::JSONNode& node, const char* key, double fallback = 0.0)
{
    const QSDK::JSONNode value = At(node, key);
    if (value == nullptr || !value.IsValid() || !value.IsNumber())
        return fallback;
    return value.IsLong() ? static_cast<double>(value.GetLong()) : value.GetDouble();
}

inline std::int64_t Whole(const QSDK::JSONNode& node, const char* key, std::int64_t fallback = 0)
{
    const double value = Number(node, key, static_cast<double>(fallback));
    return std::isfinite(value) ? static_cast<std::int64_t>(value) : fallback;
}

inline bool Flag(const QSDK::JSONNode& node, const char* key)
{
    const QSDK::JSONNode value = At(node, key);
    if (value == nullptr || !value.IsValid())
        return false;
    if (value.IsBool())
        return value.GetBool();
    return value.IsNumber() && Number(node, key) != 0.0;
}

// The keys of an object in its own order; none for anything else.
inline std::vector<std::string> Keys(const QSDK::JSONNode& node)
{
    return IsObject(node) ? node.GetKeys() : std::vector<std::string>{};
}

// A multiplier m as the percentage m x 100 - 100, with up to two decimals and no trailing zeros.
inline std::string Percent(double multiplier)
{
    double value = std::round((multiplier * 100.0 - 100.0) * 100.0) / 100.0;
    if (value == 0.0)
        value = 0.0;
    std::string text = std::to_string(value);
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos)
    {
        text.erase(std::min(text.size(), dot + 3));
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    return text;
}
} // namespace CollectibleJSON
