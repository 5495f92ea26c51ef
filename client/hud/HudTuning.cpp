/*
 * Reads single typed values from the tuning documents. Both getters fetch the node through Entry
 * and then check its kind before converting it.
 */
#include "hud/HudTuning.h"

#include "core/GameDocuments.h"
#include "qsdk/JSONNode.h"

#include <string>

namespace
{
// An empty node stands for a missing root, a root that is no object and a missing key alike, so
// the getters need one null test.
QSDK::JSONNode Entry(std::string_view root, std::string_view key)
{
    const QSDK::JSONNode node = GameDocuments::GetTuning(root);
    if (node == nullptr || !node.IsObject() || !node.HasKey(std::string(key)))
        return {};
    return node.Get(std::string(key));
}
} // namespace

namespace HudTuning
{
bool GetBool(std::string_view root, std::string_view key, bool fallback)
{
    const QSDK::JSONNode value = Entry(root, key);
    return value != nullptr && value.IsBool() ? value.GetBool() : fallback;
}

std::int64_t GetLong(std::string_view root, std::string_view key, std::int64_t fallback)
{
    const QSDK::JSONNode value = Entry(root, key);
    return value != nullptr && value.IsNumber() ? value.GetLong() : fallback;
}
} // namespace HudTuning
