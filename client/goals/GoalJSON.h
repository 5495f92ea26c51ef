#pragma once

// GoalJSON: lenient reads of the script's goal answers and tuning. A value of another kind (or no
// value) reads as the given default instead of throwing, so one malformed entry cannot stop the map's
// other goals.

#include "qsdk/JSONNode.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace GoalJSON
{
// A node that can be read without a null test: a missing answer or root becomes an empty array (no
// object, no keys, no elements).
inline QSDK::JSONNode Node(QSDK::JSONNode node)
{
    if (node == nullptr)
        node = QSDK::JSONNode::ParseJSON("[]");
    return node;
}

inline std::int64_t Count(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsArray() ? node.GetChildCount() : 0;
}

inline std::int64_t Whole(const QSDK::JSONNode& node, std::int64_t fallback = 0)
{
    if (node == nullptr || !node.IsValid())
        return fallback;
    if (node.IsLong())
        return node.GetLong();
    if (node.IsDouble() && std::isfinite(node.GetDouble()))
        return static_cast<std::int64_t>(node.GetDouble());
    return fallback;
}

inline double Number(const QSDK::JSONNode& node, double fallback = 0.0)
{
    if (node == nullptr || !node.IsValid() || !node.IsNumber())
        return fallback;
    return node.IsLong() ? static_cast<double>(node.GetLong()) : node.GetDouble();
}

inline std::string Text(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid() && node.IsString() ? node.GetString() : std::string();
}

// The strings of an array, in order; other elements are passed over.
inline std::vector<std::string> Ids(const QSDK::JSONNode& array)
{
    std::vector<std::string> ids;
    for (std::int64_t i = 0; array != nullptr && array.IsArray() && i < array.GetChildCount(); ++i)
        if (array.Get(i).IsString())
            ids.push_back(array.Get(i).GetString());
    return ids;
}

inline bool Flag(const QSDK::JSONNode& node)
{
    return node != nullptr && node.IsValid() && node.IsBool() && node.GetBool();
}
} // namespace GoalJSON
