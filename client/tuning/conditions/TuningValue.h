#pragma once

// Conditions::TuningValue (key "TuningValue"): compares the value found at a JSON path (a tuning
// root or "teamdoc", resolved afresh at each evaluation) with a value text: {"Path": [...],
// "Type": "string" | "long" | "double" | "bool", "Compare": "<" | "<=" | "==" | ">=" | ">",
// "Value": text}. The node is on the left ("<" means node below value); an unknown comparison is
// "==", and strings and bools compare for equality only. An unsupported type logs
// "Type not supported: " and the condition is never met. Listens to no event.

#include "tuning/Conditions.h"
#include "tuning/JSONPath.h"

#include "qsdk/JSONNode.h"

#include <string>
#include <string_view>

class Conditions::TuningValue : public ConditionBase
{
public:
    static constexpr std::string_view TUNING_KEY = "TuningValue";
    static constexpr std::string_view PATH = "Path";
    static constexpr std::string_view COMPARE = "Compare";
    static constexpr std::string_view TYPE = "Type";
    static constexpr std::string_view VALUE = "Value";
    static constexpr std::string_view COMPARE_LESS_THAN = "<";
    static constexpr std::string_view COMPARE_LESS_THAN_EQUAL = "<=";
    static constexpr std::string_view COMPARE_EQUAL = "==";
    static constexpr std::string_view COMPARE_GREATER_THAN_EQUAL = ">=";
    static constexpr std::string_view COMPARE_GREATER_THAN = ">";
    static constexpr std::string_view TYPE_STRING = "string";
    static constexpr std::string_view TYPE_LONG = "long";
    static constexpr std::string_view TYPE_DOUBLE = "double";
    static constexpr std::string_view TYPE_BOOL = "bool";

    TuningValue(ICondition* parent, const QSDK::JSONNode& value);

    bool Met() const override;
    std::string ToString() const override;

private:
    bool Supported() const;

    JSONPath m_JSONPath;
    std::string m_Compare;
    std::string m_Type;
    std::string m_Value;
};
