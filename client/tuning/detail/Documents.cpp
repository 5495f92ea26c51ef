/*
 * Forwards document reads and script calls to the SDK and adds small helpers on top. The two call
 * functions gather a target and its arguments into one list, then pick the SDK overload by the
 * length of that list.
 */
#include "tuning/detail/Documents.h"

#include "core/GameDocuments.h"
#include "qsdk/Plugin.h"
#include "ui/LocalizationManager.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace TuningDetail
{
QSDK::JSONNode Tuning(std::string_view rootName)
{
    return GameDocuments::GetTuning(rootName);
}

QSDK::JSONNode TeamDoc()
{
    return GameDocuments::GetTeamDoc();
}

QSDK::Param CallScript(std::string_view functionName, std::initializer_list<QSDK::Param> arguments)
{
    // The function name takes slot 0, so the size switched on is the argument count plus one: two
    // arguments give size 3. Five or more arguments go through the span overload.
    std::vector<QSDK::Param> call;
    call.reserve(arguments.size() + 1);
    call.emplace_back(functionName);
    call.insert(call.end(), arguments.begin(), arguments.end());
    switch (call.size())
    {
    case 1:
        return QSDK::Plugin::CallQSDKFunction(call[0]);
    case 2:
        return QSDK::Plugin::CallQSDKFunction(call[0], call[1]);
    case 3:
        return QSDK::Plugin::CallQSDKFunction(call[0], call[1], call[2]);
    case 4:
        return QSDK::Plugin::CallQSDKFunction(call[0], call[1], call[2], call[3]);
    case 5:
        return QSDK::Plugin::CallQSDKFunction(call[0], call[1], call[2], call[3], call[4]);
    default:
        return QSDK::Plugin::CallQSDKFunction(std::span<const QSDK::Param>(call));
    }
}

QSDK::Param CallMethod(QSDK::QSDKObject object, std::string_view methodName,
                       std::initializer_list<QSDK::Param> arguments)
{
    // Object and method name take the first two slots, so the fixed overloads end at three
    // arguments here, one fewer than in CallScript.
    std::vector<QSDK::Param> call;
    call.reserve(arguments.size() + 2);
    call.emplace_back(object);
    call.emplace_back(methodName);
    call.insert(call.end(), arguments.begin(), arguments.end());
    switch (call.size())
    {
    case 2:
        return QSDK::Plugin::CallQSDKMethod(call[0], call[1]);
    case 3:
        return QSDK::Plugin::CallQSDKMethod(call[0], call[1], call[2]);
    case 4:
        return QSDK::Plugin::CallQSDKMethod(call[0], call[1], call[2], call[3]);
    case 5:
        return QSDK::Plugin::CallQSDKMethod(call[0], call[1], call[2], call[3], call[4]);
    default:
        return QSDK::Plugin::CallQSDKMethod(std::span<const QSDK::Param>(call));
    }
}

std::optional<std::int64_t> CompletedCount(std::string_view functionName)
{
    QSDK::JSONNode data = CallScript(functionName).GetJSONNode();
    // The null test must come first, as HasKey is asked of the same node. A "completed" member
    // without children gives 0, which callers can tell from no answer.
    if (data == nullptr || !data.HasKey("completed"))
        return std::nullopt;
    return data.Get("completed").GetChildCount();
}

std::string Localized(const std::string& mapID, const std::string& plainID)
{
    return LocalizationManager::Contains(mapID) ? LocalizationManager::Get(mapID)
                                                : LocalizationManager::Get(plainID);
}

bool IsBlank(std::string_view text)
{
    // The unsigned char parameter matters: std::isspace is undefined for negative values, which
    // bytes of UTF-8 text can be where char is signed. An empty text gives true.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string MapEntryName(const std::string& mapKey, const std::string& stationID)
{
    return "Tuning \"maps\" \"" + mapKey + "\".\"Stations\".\"" + stationID + "\"";
}

std::int64_t BoundedInteger(const QSDK::JSONNode& node, const std::string& entry, std::int64_t low,
                            std::int64_t high)
{
    const std::int64_t read = node.GetLong();
    // Needs low <= high, as std::clamp is undefined otherwise. With bounds 0 and 10, a read of 12
    // gives 10 and logs "is 12, above 10; 10 is used".
    const std::int64_t used = std::clamp(read, low, high);
    if (used != read)
        Engine::Debug::LogWarning(entry + " is " + std::to_string(read) + ", " +
                                  (read < low ? "below " : "above ") + std::to_string(used) + "; " +
                                  std::to_string(used) + " is used");
    return used;
}
} // namespace TuningDetail
