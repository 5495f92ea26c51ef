/*
 * Evaluates a formula while reading it, without building a tree. The Parser's constructor cuts the
 * text into words; Parse then reads one operand starting at a given word, calling itself for
 * nested ones, and returns the value with the index of the last word it used, which tells the
 * caller where to go on. ParseEquation returns the value of the operand that starts at word 0.
 */
#include "core/SimpleMathEquationParser.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
struct Parsed
{
    float m_Value = 0.0f;
    std::size_t m_Last = 0; // index of the last word read
};

class Parser
{
public:
    // The words are views into the equation and the table is held by reference, so both must
    // outlive the parser.
    Parser(std::string_view equation, const SimpleMathEquationParser::Values& values) : m_Values(values)
    {
        std::size_t from = 0;
        for (;;)
        {
            const std::size_t blank = equation.find(' ', from);
            // Two blanks in a row give an empty word, and an empty equation gives a single one. At
            // the last word the npos length takes the rest of the text.
            m_Words.push_back(equation.substr(from, blank == std::string_view::npos ? blank : blank - from));
            if (blank == std::string_view::npos)
            {
                break;
            }
            from = blank + 1;
        }
    }

    Parsed Parse(std::size_t i, int depth = 0) const
    {
        const std::string_view word = Word(i);
        // Tested before recursing, and only for words that recurse: depths 0 to 255 pass, so 256
        // nested operations are read and one more throws.
        if ((word == "round" || word == "floor" || word == "(") &&
            depth >= SimpleMathEquationParser::MAX_DEPTH)
        {
            throw std::invalid_argument("the equation nests deeper than the limit of " +
                                        std::to_string(SimpleMathEquationParser::MAX_DEPTH) + " operations");
        }
        if (word == "round")
        {
            // The last index passes through unchanged, as rounding uses no further word. "round (
            // a + b )" rounds the sum, "( round a + b )" only a.
            Parsed inner = Parse(i + 1, depth + 1);
            inner.m_Value = std::nearbyint(inner.m_Value);
            return inner;
        }
        if (word == "floor")
        {
            Parsed inner = Parse(i + 1, depth + 1);
            inner.m_Value = std::floor(inner.m_Value);
            return inner;
        }
        if (word == "(")
        {
            // In "( ( a + 2 ) * b )" the inner operation spans words 1 to 5, so the operator is
            // word 6, the right operand starts at word 7 and the closing word is 8.
            const Parsed left = Parse(i + 1, depth + 1);
            const std::string_view op = Word(left.m_Last + 1);
            const Parsed right = Parse(left.m_Last + 2, depth + 1);
            // Word throws here when the text ends before the operation is closed.
            Word(right.m_Last + 1); // the closing ")"
            return {Apply(op, left.m_Value, right.m_Value), right.m_Last + 1};
        }
        if (word == ")")
        {
            return {0.0f, i};
        }
        return {Value(word), i};
    }

private:
    std::string_view Word(std::size_t i) const
    {
        if (i >= m_Words.size())
        {
            throw std::invalid_argument("equation ends early");
        }
        return m_Words[i];
    }

    float Value(std::string_view word) const
    {
        // The table is asked before the number reader, so a key spelled "2" would win over the
        // number 2.
        auto known = m_Values.find(std::string(word));
        if (known != m_Values.end())
        {
            return known->second;
        }
        float value = 0.0f;
        const char* end = word.data() + word.size();
        const auto [ptr, error] = std::from_chars(word.data(), end, value);
        // Requiring the number to reach the end of the word refuses texts such as "2x".
        if (word.empty() || error != std::errc() || ptr != end)
        {
            throw std::invalid_argument("not a value or a number: '" + std::string(word) + "'");
        }
        return value;
    }

    static float Apply(std::string_view op, float left, float right)
    {
        if (op == "+")
        {
            return left + right;
        }
        if (op == "-")
        {
            return left - right;
        }
        if (op == "*")
        {
            return left * right;
        }
        if (op == "/")
        {
            return left / right;
        }
        if (op == "%")
        {
            return std::fmod(left, right);
        }
        return 0.0f;
    }

    const SimpleMathEquationParser::Values& m_Values;
    std::vector<std::string_view> m_Words;
};
} // namespace

float SimpleMathEquationParser::ParseEquation(std::string_view equation, const Values& values)
{
    return Parser(equation, values).Parse(0).m_Value;
}
