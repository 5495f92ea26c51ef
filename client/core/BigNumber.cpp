#include "core/BigNumber.h"

#include "core/NumberFormat.h"
#include "core/TextLookup.h"

#include <cmath>
#include <cstdlib>

namespace
{
struct Scaled
{
    float m_Value = 0.0f;
    int m_Power = 0;
};

// The amount as a value below a thousand times 1000^m_Power, in single precision as the
// display has always used.
Scaled ScaleToThousands(double number)
{
    Scaled scaled;
    const float single = static_cast<float>(number);
    if (!std::isfinite(single))
    {
        // Beyond single precision: the same scaling carried out in double precision.
        int power = static_cast<int>(std::floor(std::log10(number) / 3.0));
        while (std::pow(BigNumber::THOUSAND, power + 1) <= number)
        {
            ++power;
        }
        while (power > 0 && std::pow(BigNumber::THOUSAND, power) > number)
        {
            --power;
        }
        scaled.m_Power = power;
        scaled.m_Value = static_cast<float>(number / std::pow(BigNumber::THOUSAND, power));
        return scaled;
    }
    const float logarithm = static_cast<float>(std::log(single) / std::log(BigNumber::THOUSAND));
    int power = static_cast<int>(logarithm);
    // The single-precision logarithm of an exact power (1e6, 1e9, ...) can land just below the
    // whole number, which would write a million as "1000.000" thousands: settle the power on
    // an exact comparison with the single-precision powers instead.
    const auto singlePower = [](int exponent)
    { return static_cast<float>(std::pow(BigNumber::THOUSAND, exponent)); };
    while (singlePower(power + 1) <= single)
    {
        ++power;
    }
    while (power > 0 && singlePower(power) > single)
    {
        --power;
    }
    scaled.m_Power = power;
    scaled.m_Value = single / singlePower(power);
    return scaled;
}

// The general form of a single-precision number shows at most this many significant digits.
constexpr int SINGLE_GENERAL_DIGITS = 7;

// Whether a written value below a thousand came out as a thousand or more after rounding.
bool ReachesThousand(const std::string& text)
{
    std::string digits;
    for (char c : text)
    {
        if (c != NumberFormat::GROUP_SEPARATOR)
        {
            digits += c == NumberFormat::DECIMAL_SEPARATOR ? '.' : c;
        }
    }
    return std::strtod(digits.c_str(), nullptr) >= BigNumber::THOUSAND;
}

std::string Abbreviation(int power)
{
    if (power == 0)
    {
        return std::string();
    }
    return TextLookup::Get(BigNumber::NUMBER_ABRV + std::to_string(power));
}
} // namespace

std::string BigNumber::ToString() const
{
    return ToString(true, false, false);
}

std::string BigNumber::ToString(bool decimals, bool shorthandThousand, bool shorten) const
{
    const double x = m_Number;
    if (x > THRESHOLD && std::isfinite(x))
    {
        const auto write = [decimals, shorten](float value)
        {
            if (!decimals)
            {
                return NumberFormat::ToFixed(value, 0, true);
            }
            if (shorten)
            {
                return NumberFormat::ToFixed(value, 2, false, true);
            }
            return NumberFormat::ToFixed(value, 3, false);
        };
        Scaled scaled = ScaleToThousands(x);
        std::string text = write(scaled.m_Value);
        // An amount just below a power that rounds up to it (999,999.7 as "1,000" thousands) is
        // written in that power instead.
        if (ReachesThousand(text))
        {
            scaled.m_Value /= static_cast<float>(THOUSAND);
            ++scaled.m_Power;
            text = write(scaled.m_Value);
        }
        return text + Abbreviation(scaled.m_Power);
    }
    if (shorthandThousand && x > THRESHOLD2 && x < THRESHOLD)
    {
        const Scaled scaled = ScaleToThousands(x);
        return NumberFormat::ToGeneral(scaled.m_Value, SINGLE_GENERAL_DIGITS) + Abbreviation(scaled.m_Power);
    }
    return NumberFormat::ToFixed(x, decimals ? 2 : 0, true);
}
