#pragma once

// The three doors of the maps records and the conditions to the SDK: a tuning root by name, the
// player's "Team" document, and a script function call; plus the few readings of them that several
// records and conditions share. Every call gives new handles; nothing is cached. Main thread only.

#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace TuningDetail
{
QSDK::JSONNode Tuning(std::string_view rootName);
QSDK::JSONNode TeamDoc();
QSDK::Param CallScript(std::string_view functionName, std::initializer_list<QSDK::Param> arguments = {});
QSDK::Param CallMethod(QSDK::QSDKObject object, std::string_view methodName,
                       std::initializer_list<QSDK::Param> arguments = {});

// The number of children of the member "completed" of the script function's answer, or none when
// the answer lacks that member.
std::optional<std::int64_t> CompletedCount(std::string_view functionName);

// The localized text of the map form of a text id when the tables have it, else of the plain form.
std::string Localized(const std::string& mapID, const std::string& plainID);

// Whether a text is empty or only blanks: an id of that form names nothing.
bool IsBlank(std::string_view text);

// A station's entry of a map as the logs name tuning: Tuning "maps" "Map_001"."Stations"."Bar"
std::string MapEntryName(const std::string& mapKey, const std::string& stationID);

// A node of tuning read as an integer the way the records read their figures (a number truncated, any
// other node 0), kept within [low, high]: a value outside is logged as a warning naming the entry, and
// the nearest bound is used. The records are built once per map and boot, so each is said once.
std::int64_t BoundedInteger(const QSDK::JSONNode& node, const std::string& entry, std::int64_t low,
                            std::int64_t high);
} // namespace TuningDetail
