#pragma once

// The three doors of the maps records and the conditions to the SDK: a tuning root by name, the
// player's "Team" document, and a script function call. Every call gives new handles; nothing is
// cached. Main thread only.

#include "qsdk/JSONNode.h"
#include "qsdk/Param.h"

#include <initializer_list>
#include <string_view>

namespace TuningDetail
{
QSDK::JSONNode Tuning(std::string_view rootName);
QSDK::JSONNode TeamDoc();
QSDK::Param CallScript(std::string_view functionName, std::initializer_list<QSDK::Param> arguments = {});
QSDK::Param CallMethod(QSDK::QSDKObject object, std::string_view methodName,
                       std::initializer_list<QSDK::Param> arguments = {});
} // namespace TuningDetail
