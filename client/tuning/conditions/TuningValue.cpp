/*
 * Checks a live JSON value against a text from tuning, with the type name deciding how both sides
 * are read. The constructor stores path, comparison, type and text unparsed, and reports an
 * unsupported type. Each evaluation resolves the path again, parses the text for that type and,
 * for numbers, hands both sides to one shared comparison. Text that does not parse fails the
 * condition instead of counting as zero.
 */
#include "tuning/conditions/TuningValue.h"

#include "Engine/Debug.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace
{
std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::optional<std::int64_t> ParseLong(const std::string& text)
{
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text and fit 64 bits, so "12", "-3" pass while "12a", " 12"
    // and "" give none.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(const std::string& text)
{
    // Without this test an empty text would read as 0, because strtod would stop at the start,
    // which is also the end.
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size())
        return std::nullopt;
    return value;
}

// The shortest text that reads back as the same double ("0.75", not "0.750000").
std::string ShortestText(double value)
{
    // The longest shortest-form double takes 24 characters, so 32 leave room; to_chars writes no
    // terminator, hence the string is built from the range.
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

template <class N> bool Compare(N node, N value, std::string_view compare)
{
    if (compare == Conditions::TuningValue::COMPARE_LESS_THAN)
        return node < value;
    if (compare == Conditions::TuningValue::COMPARE_LESS_THAN_EQUAL)
        return node <= value;
    if (compare == Conditions::TuningValue::COMPARE_GREATER_THAN_EQUAL)
        return node >= value;
    if (compare == Conditions::TuningValue::COMPARE_GREATER_THAN)
        return node > value;
    // Reached for "==", for an empty comparison and for any unknown one.
    return node == value;
}
} // namespace

Conditions::TuningValue::TuningValue(ICondition* parent, const QSDK::JSONNode& value)
    : ConditionBase(parent), m_JSONPath(value.Get(PATH)),
      m_Compare(value.HasKey(COMPARE) ? value.Get(COMPARE).GetString() : ""),
      m_Type(value.Get(TYPE).GetString()), m_Value(value.Get(VALUE).GetString())
{
    if (!Supported())
        Engine::Debug::LogError("Type not supported: " + m_Type);
}

bool Conditions::TuningValue::Supported() const
{
    // Type names must match exactly, so "Long" is unsupported.
    return m_Type == TYPE_STRING || m_Type == TYPE_LONG || m_Type == TYPE_DOUBLE || m_Type == TYPE_BOOL;
}

bool Conditions::TuningValue::Met() const
{
    if (!Supported())
        return false;
    QSDK::JSONNode node = m_JSONPath.Get();
    if (m_Type == TYPE_STRING)
        return node.GetString() == m_Value;
    if (m_Type == TYPE_BOOL)
    {
        // A value text that is no boolean word never matches.
        const std::string word = Lower(m_Value);
        if (word != "true" && word != "false")
            return false;
        return node.GetBool() == (word == "true");
    }
    if (m_Type == TYPE_LONG)
    {
        std::optional<std::int64_t> wanted = ParseLong(m_Value);
        // With "<", a node of 4 and a text of "5" is met, and 5 against "5" is not.
        return wanted && Compare<std::int64_t>(node.GetLong(), *wanted, m_Compare);
    }
    std::optional<double> wanted = ParseDouble(m_Value);
    const double current = node.GetDouble();
    // strtod accepts "nan", so NaN is refused here on both sides, whatever the comparison.
    if (!wanted || std::isnan(*wanted) || std::isnan(current))
        return false;
    return Compare<double>(current, *wanted, m_Compare);
}

std::string Conditions::TuningValue::ToString() const
{
    // Stays empty for an unsupported type, which is logged again on each call.
    std::string current;
    if (!Supported())
    {
        Engine::Debug::LogError("Type not supported: " + m_Type);
    }
    else
    {
        QSDK::JSONNode node = m_JSONPath.Get();
        if (m_Type == TYPE_STRING)
            current = node.GetString();
        else if (m_Type == TYPE_BOOL)
            current = BoolText(node.GetBool());
        else if (m_Type == TYPE_LONG)
            current = std::to_string(node.GetLong());
        else
            current = ShortestText(node.GetDouble());
    }
    return std::string(TUNING_KEY) + ": " + current + " " + BoolText(Met());
}
