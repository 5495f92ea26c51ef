#pragma once

// SimpleMathEquationParser: a tiny arithmetic reader for tuning formulas. Words are separated by
// single blanks; every two-operand operation is written in parentheses with blanks around each word
// (there is no precedence); "round" (nearest, ties to even) and "floor" apply to what follows; any
// other word is a value of the table or else a decimal number.
//
//   SimpleMathEquationParser::ParseEquation("( ( a + 2 ) * b )", {{"a", 1.f}, {"b", 3.f}});   // 9
//
// Operators: + - * / and % (remainder with the sign of the dividend); an unknown operator gives 0.
// A word that is neither a table key nor a number, a text that ends early, or operations ("(", "round",
// "floor") nested deeper than MAX_DEPTH throw std::invalid_argument. Division by zero gives an infinite
// or undefined value.

#include <string>
#include <string_view>
#include <unordered_map>

class SimpleMathEquationParser
{
public:
    using Values = std::unordered_map<std::string, float>;

    // The deepest nesting of operations a text may have: each level is a recursion of the reader, and
    // a tuning text is any length. Tuning formulas nest a handful of levels.
    static constexpr int MAX_DEPTH = 256;

    SimpleMathEquationParser() = delete;

    static float ParseEquation(std::string_view equation, const Values& values);
};
