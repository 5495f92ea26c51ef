/*
 * Both parameters stay unnamed because the answer depends on neither.
 */
#include "tuning/ConditionsParser.h"

bool ConditionsParser::AreConditionsSatisfied(const QSDK::JSONNode&, const std::function<void()>&)
{
    return true;
}
