/*
 * Turns floating-point values into text in two stages: Shortest breaks a value into decimal
 * digits, a point position and a sign, then Fixed or General rounds those digits and lays them
 * out. Rounding works on the decimal digits and not on the binary value, so 1.005 at two decimals
 * gives 1.01. Non-finite values have to be turned away before Shortest, which the public methods
 * do. Whole doubles can skip both stages in ToGeneral.
 */
#include "core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace
{
// A magnitude as 0.d1d2d3... times ten to the power m_Point; no leading zeros in m_Digits
// (an empty digit list is zero).
struct Decimal
{
    std::string m_Digits;
    int m_Point = 0;
    bool m_Negative = false;
};

template <typename T> Decimal Shortest(T value)
{
    Decimal result;
    result.m_Negative = std::signbit(value);
    // "d.ddde+XX": the digits without the point, then the exponent; read in place, as every
    // formatted number goes through here.
    char text[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same value of
    // type T. The sign is already stored, so only the magnitude is written.
    const auto [end, error] =
        std::to_chars(text, text + sizeof(text), std::fabs(value), std::chars_format::scientific);
    if (error != std::errc())
    {
        return result;
    }
    const char* e = std::find(text, end, 'e');
    char digits[sizeof(text)];
    std::size_t count = 0;
    for (const char* c = text; c != e; ++c)
    {
        if (*c != '.')
        {
            digits[count++] = *c;
        }
    }
    // Zero comes out as "0e+00", so this strips its only digit and leaves the empty list that
    // stands for zero.
    while (count > 0 && digits[count - 1] == '0')
    {
        --count;
    }
    if (count == 0)
    {
        return result;
    }
    int exponent = 0;
    if (e != end)
    {
        const char* from = e + 1;
        // from_chars accepts a leading minus but not a plus.
        if (from != end && *from == '+')
        {
            ++from;
        }
        std::from_chars(from, end, exponent);
    }
    result.m_Digits.assign(digits, count);
    // The point moves in front of the first digit: 1234.5 is "1.2345e+03", giving digits 12345 and
    // point 4.
    result.m_Point = exponent + 1;
    return result;
}

// Keeps `keep` leading digits, rounding the rest with halves away from zero.
void RoundTo(Decimal& number, int keep)
{
    // The first digit lies at least two places past the last one kept, so the value rounds to
    // zero: 0.001 at one decimal has keep -1. A keep of 0 can still round up, as 0.5 does to 1.
    if (keep < 0)
    {
        number.m_Digits.clear();
        return;
    }
    if (static_cast<size_t>(keep) >= number.m_Digits.size())
    {
        return;
    }
    const bool up = number.m_Digits[static_cast<size_t>(keep)] >= '5';
    number.m_Digits.resize(static_cast<size_t>(keep));
    if (up)
    {
        int i = keep - 1;
        while (i >= 0 && number.m_Digits[static_cast<size_t>(i)] == '9')
        {
            number.m_Digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0)
        {
            ++number.m_Digits[static_cast<size_t>(i)];
        }
        else
        {
            // All kept digits were nines, or none were kept, so the carry becomes a new first
            // digit: 9.99 at one decimal turns from 99 into 100 and the point moves from 1 to 2.
            number.m_Digits.insert(number.m_Digits.begin(), '1');
            ++number.m_Point;
        }
    }
    const size_t lastNonZero = number.m_Digits.find_last_not_of('0');
    number.m_Digits.resize(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
}

char DigitAt(const Decimal& number, int index)
{
    return index >= 0 && static_cast<size_t>(index) < number.m_Digits.size()
               ? number.m_Digits[static_cast<size_t>(index)]
               : '0';
}

std::string NonFinite(double value)
{
    // NaN is tested first because it compares false with 0 and would come out as "Infinity".
    if (std::isnan(value))
    {
        return "NaN";
    }
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string Fixed(Decimal number, int decimals, bool groups, bool trimZeros)
{
    RoundTo(number, number.m_Point + decimals);
    std::string integer;
    for (int i = 0; i < number.m_Point; ++i)
    {
        integer += DigitAt(number, i);
    }
    if (integer.empty())
    {
        integer.push_back('0');
    }
    if (groups)
    {
        // Going from right to left keeps the remaining positions valid: 1234567 gets separators at
        // 4 and then 1, giving 1,234,567.
        for (int at = static_cast<int>(integer.size()) - 3; at > 0; at -= 3)
        {
            integer.insert(static_cast<size_t>(at), 1, NumberFormat::GROUP_SEPARATOR);
        }
    }
    std::string fraction;
    for (int i = 0; i < decimals; ++i)
    {
        fraction += DigitAt(number, number.m_Point + i);
    }
    if (trimZeros)
    {
        const size_t lastNonZero = fraction.find_last_not_of('0');
        fraction.resize(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
    }
    // The sign is chosen after rounding, so -0.4 at no decimals gives "0" and not "-0".
    std::string text = (number.m_Negative && !number.m_Digits.empty()) ? "-" : "";
    text += integer;
    if (!fraction.empty())
    {
        text += NumberFormat::DECIMAL_SEPARATOR;
        text += fraction;
    }
    return text;
}

std::string General(Decimal number, int significantDigits)
{
    // Rounding comes before the exponent is read because a carry can raise it: 999.9 at three
    // digits becomes 1E+03.
    RoundTo(number, significantDigits);
    if (number.m_Digits.empty())
    {
        return "0";
    }
    std::string text = number.m_Negative ? "-" : "";
    const int exponent = number.m_Point - 1;
    if (exponent >= significantDigits || exponent <= -5)
    {
        text += number.m_Digits[0];
        if (number.m_Digits.size() > 1)
        {
            text += NumberFormat::DECIMAL_SEPARATOR;
            text += number.m_Digits.substr(1);
        }
        char tail[16];
        std::snprintf(tail, sizeof(tail), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return text + tail;
    }
    // Just enough decimals for the digits left, so Fixed rounds nothing away: 0.05 has one digit
    // and point -1, hence two decimals.
    const int decimals = std::max(0, static_cast<int>(number.m_Digits.size()) - number.m_Point);
    return Fixed(number, decimals, false, true);
}
} // namespace

std::string NumberFormat::ToFixed(double value, int decimals, bool groups, bool trimZeros)
{
    if (!std::isfinite(value))
    {
        return NonFinite(value);
    }
    return Fixed(Shortest(value), decimals, groups, trimZeros);
}

// Kept apart from the double overload because widening 0.1F first would bring out digits such as
// 0.10000000149.
std::string NumberFormat::ToFixed(float value, int decimals, bool groups, bool trimZeros)
{
    if (!std::isfinite(value))
    {
        return NonFinite(value);
    }
    return Fixed(Shortest(value), decimals, groups, trimZeros);
}

std::string NumberFormat::ToGeneral(double value, int significantDigits)
{
    if (!std::isfinite(value))
    {
        return NonFinite(value);
    }
    // A whole number of no more digits than asked for is written as it is, without an exponent: its
    // integer text (prices are whole amounts, and every price the script is asked about comes here).
    static constexpr double POWERS_OF_TEN[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // The range check on significantDigits must come first, as it guards the table index. The
    // bound also keeps the cast to a 64-bit integer exact.
    if (significantDigits >= 1 && significantDigits <= 15 && std::trunc(value) == value &&
        std::fabs(value) < POWERS_OF_TEN[significantDigits])
    {
        char text[24];
        const auto written = std::to_chars(text, text + sizeof(text), static_cast<std::int64_t>(value));
        return std::string(text, written.ptr);
    }
    return General(Shortest(value), significantDigits);
}

std::string NumberFormat::ToGeneral(float value, int significantDigits)
{
    if (!std::isfinite(value))
    {
        return NonFinite(value);
    }
    return General(Shortest(value), significantDigits);
}
