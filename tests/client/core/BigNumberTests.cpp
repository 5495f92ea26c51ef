/*
 * Checks how numbers become text in two forms: BigNumber::ToString gives players' grouped or
 * abbreviated text, and NumberFormat::ToGeneral gives plain or exponent text with a chosen count
 * of significant digits. Tables of inputs and exact expected strings cover the first form and the
 * boundaries of the second. The last test works the other way round: it parses the text back and
 * compares the doubles, over hand-picked extremes and a repeatable pseudo-random set. The tests
 * share no changing state, so they can run in any order.
 */
#include "core/BigNumber.h"
#include "core/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Abbreviations read as their ids while no string table is loaded.
const std::string K = "NUMBER_ABRV_1";
const std::string M = "NUMBER_ABRV_2";
const std::string B = "NUMBER_ABRV_3";
const std::string T = "NUMBER_ABRV_4";

// One row of the table: the input, the three flags in the order ToString takes them, and the exact
// text. The name is printed when the row fails.
struct Case
{
    const char* name;
    double number;
    bool decimals;
    bool shorthandThousand;
    bool shorten;
    std::string expected;
};

TEST(BigNumber, ToStringTable)
{
    // Abbreviation starts above 999999, not at it: 999999 gives 999,999.00, while 999999.7 is
    // 999.9997 thousand, rounds to 1000.000 and is carried to 1.000 of the next power. Halves
    // round away from zero, so 2.5 million without decimals reads 3. Shortening keeps at most two
    // decimals and drops trailing zeros: 1.234 million gives 1.23 and 2.500 gives 2.5.
    const std::vector<Case> cases = {
        {"defaults group and two decimals", 1234.5, true, false, false, "1,234.50"},
        {"no decimals rounds half away", 1234.5, false, false, false, "1,235"},
        {"small", 7, true, false, false, "7.00"},
        {"zero", 0, false, false, false, "0"},
        {"negative", -1234.567, true, false, false, "-1,234.57"},
        {"threshold itself stays grouped", 999999, true, false, false, "999,999.00"},
        {"threshold itself without decimals", 999999, false, false, false, "999,999"},
        {"millions three decimals", 2.5e6, true, false, false, "2.500" + M},
        {"millions shortened", 2.5e6, true, false, true, "2.5" + M},
        {"millions shortened keeps two", 1.234e6, true, false, true, "1.23" + M},
        {"millions no decimals", 2.5e6, false, false, false, "3" + M},
        {"billions", 7.25e9, true, false, false, "7.250" + B},
        {"shorthand thousand", 1500, true, true, false, "1.5" + K},
        {"shorthand below a thousand", 999.95, true, true, false, "999.95"},
        {"shorthand at the lower bound is plain", 999.9, true, true, false, "999.90"},
        {"shorthand seven digits", 123456.7, true, true, false, "123.4567" + K},
        // Exact powers of a thousand take that power, not one below it.
        {"exact thousand shorthand", 1e3, true, true, false, "1" + K},
        {"exact million", 1e6, true, false, false, "1.000" + M},
        {"exact billion", 1e9, true, false, false, "1.000" + B},
        {"exact trillion", 1e12, true, false, false, "1.000" + T},
        {"exact 1e15", 1e15, true, false, true, "1NUMBER_ABRV_5"},
        {"exact 1e18", 1e18, false, false, false, "1NUMBER_ABRV_6"},
        {"exact 1e30", 1e30, true, false, false, "1.000NUMBER_ABRV_10"},
        {"just below a billion stays in millions", 999.5e6, true, false, false, "999.500" + M},
        // Rounding up to a thousand of one power moves to the next power.
        {"rounds up to a million", 999999.7, true, false, false, "1.000" + M},
        {"rounds up to a million without decimals", 999999.7, false, false, false, "1" + M},
        {"rounds up to a billion shortened", 999.999e6, true, false, true, "1" + B},
        {"beyond single precision", 2e40, true, false, false, "20.000NUMBER_ABRV_13"},
        {"infinity", INFINITY, true, false, false, "Infinity"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(BigNumber(c.number).ToString(c.decimals, c.shorthandThousand, c.shorten), c.expected)
            << c.name;
    }
    // Called without arguments, the result has to match the first row, which pins the default
    // flags: decimals on, thousand shorthand off.
    EXPECT_EQ(BigNumber(1234.5).ToString(), "1,234.50");
}

TEST(NumberFormat, GeneralFormForTheScript)
{
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 is stored as 0.30000000000000004 and
    // reads 0.3. A plain integer may have up to 15 digits, so 999999999999999 stays plain and
    // 1e15, with 16, takes an exponent. On the small side 0.0001 is still plain and 0.00001 is
    // not. Exponents carry a sign and at least two digits.
    const std::vector<std::pair<double, std::string>> cases = {
        {1500, "1500"},
        {5, "5"},
        {2.5, "2.5"},
        {0.1 + 0.2, "0.3"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e15, "1E+15"},
        {999999999999999.0, "999999999999999"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-42.125, "-42.125"},
        {0, "0"},
    };
    for (const auto& [number, expected] : cases)
    {
        EXPECT_EQ(NumberFormat::ToGeneral(number, 15), expected) << number;
    }
}

// A whole number within the digits asked for is its integer text; one beyond them takes an exponent.
TEST(NumberFormat, GeneralFormOfWholeNumbersFollowsTheDigitsAsked)
{
    // The digit count decides both the rounding and the switch to an exponent: 999 fits in 3
    // digits, 1000 does not. Trailing zeros of the mantissa are dropped, so 123456789012345 in 10
    // digits is 1.234567890 and is written 1.23456789E+14. Negative zero loses its sign.
    const struct
    {
        double Number;
        int Digits;
        const char* Expected;
    } cases[] = {
        {100, 15, "100"},
        {-42, 15, "-42"},
        {-0.0, 15, "0"},
        {999, 3, "999"},
        {1000, 3, "1E+03"},
        {12345, 3, "1.23E+04"},
        {99999, 5, "99999"},
        {123456789012345, 10, "1.23456789E+14"},
        {-123456789012345, 15, "-123456789012345"},
        {7, 1, "7"},
        {10, 1, "1E+01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::ToGeneral(c.Number, c.Digits), c.Expected) << c.Number << " in " << c.Digits;
}

// With 17 significant digits every finite double is written with all its shortest digits, so the text
// reads back as the same number: its digits, its exponent and its sign are all taken from the number.
TEST(NumberFormat, SeventeenDigitsReadBackAsTheSameNumber)
{
    // Both zeros, the smallest subnormal, the smallest normal and the largest finite double are
    // listed by hand, since random bits would hardly hit them.
    std::vector<double> numbers = {0.0,
                                   -0.0,
                                   1.0,
                                   -1.0,
                                   0.1,
                                   1e-5,
                                   1e-7,
                                   9.999999999999999e22,
                                   1e23,
                                   123456789.125,
                                   0.30000000000000004,
                                   5e-324,
                                   2.2250738585072014e-308,
                                   1.7976931348623157e308,
                                   -4.35e-200,
                                   1e100,
                                   100.0,
                                   1000000.0};
    // Bit patterns of every exponent, from a fixed seed.
    std::uint64_t bits = 0x9E3779B97F4A7C15ull;
    for (int i = 0; i < 2000; ++i)
    {
        // One xorshift step. Each of the three lines can be undone, so a nonzero state never
        // becomes zero and the sequence does not get stuck. Changing the seed, the shifts or their
        // order changes which numbers are tested.
        bits ^= bits << 13;
        bits ^= bits >> 7;
        bits ^= bits << 17;
        double number = 0.0;
        // Copying the bytes reinterprets the bits as a double without breaking the aliasing rules
        // that a pointer cast would.
        std::memcpy(&number, &bits, sizeof number);
        // Infinities and NaNs are left out: they have no digits to read back, and a NaN would fail
        // the equality below because it is unequal to itself.
        if (std::isfinite(number))
            numbers.push_back(number);
    }
    for (const double number : numbers)
    {
        const std::string text = NumberFormat::ToGeneral(number, 17);
        // The comparison is exact, with no tolerance, because 17 significant digits identify a
        // double uniquely. Negative zero passes as well, since it compares equal to zero.
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), number) << text;
        // Equality alone cannot see the sign of a zero, so the sign is checked apart: a minus
        // appears exactly when the number is below zero.
        EXPECT_EQ(text.front() == '-', std::signbit(number) && number != 0.0) << text;
    }
}
} // namespace
