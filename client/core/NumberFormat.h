#pragma once

#include <string>

// Decimal texts of numbers, written from the shortest decimal form that reads back as the same
// value and rounded at the last shown place with halves away from zero.
//
// Display texts (ToFixed) follow the display number culture: "," groups thousands and "." marks
// decimals. Texts for the script (ToGeneral) always use "." and no group separators.
class NumberFormat
{
public:
    static constexpr char GROUP_SEPARATOR = ',';
    static constexpr char DECIMAL_SEPARATOR = '.';

    // Exactly `decimals` decimals ("N0", "N2", "0.000"); with trimZeros the decimals are at most
    // that many and trailing zeros are left out ("0.##").
    static std::string ToFixed(double value, int decimals, bool groups, bool trimZeros = false);
    // The same for a single-precision value, from its own shortest form.
    static std::string ToFixed(float value, int decimals, bool groups, bool trimZeros = false);

    // General form with at most `significantDigits` significant digits and no trailing zeros; the
    // exponent form (1.5E+20, 1E-07) when the exponent is -5 or below, or at least `significantDigits`;
    // never with group separators.
    static std::string ToGeneral(double value, int significantDigits);
    static std::string ToGeneral(float value, int significantDigits);
};
