#pragma once

#include <string>

// The game's way of writing amounts: group separators below a million, and from a million on
// the amount in the largest power of a thousand it reaches, followed by that power's localized
// abbreviation (NUMBER_ABRV_1 for thousands, NUMBER_ABRV_2 for millions, and so on).
class BigNumber
{
public:
    static constexpr const char* STRING_FORMAT = "N2";
    static constexpr const char* THRESHOLD_FORMAT = "0.000";
    static constexpr double THRESHOLD = 999999.0;
    static constexpr double THRESHOLD2 = 999.9;
    static constexpr double THOUSAND = 1000.0;
    static constexpr const char* NUMBER_ABRV = "NUMBER_ABRV_";

    constexpr BigNumber(double number = 0.0) : m_Number(number) {}
    constexpr operator double() const { return m_Number; }

    // ToString(true, false, false).
    std::string ToString() const;
    // decimals: two decimals below the threshold, three (or, with shorten, up to two) above it;
    // none when false. shorthandThousand: amounts from 1000 up to the threshold are written in
    // thousands as well.
    std::string ToString(bool decimals, bool shorthandThousand, bool shorten) const;

private:
    double m_Number = 0.0;
};
