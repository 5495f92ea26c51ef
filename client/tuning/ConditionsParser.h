#pragma once

// ConditionsParser: an older static check over a JSON array of condition objects. Nothing in the
// game decides through it: it answers true for every input and never calls its callback.

#include <functional>

namespace QSDK
{
class JSONNode;
}

class ConditionsParser
{
public:
    ConditionsParser() = delete;

    static bool AreConditionsSatisfied(const QSDK::JSONNode& conditions, const std::function<void()>& callback);
};
