// The number texts the game reads and writes: an equation text of tuning through
// SimpleMathEquationParser, and the bytes read as numbers formatted by BigNumber and NumberFormat.
// What must hold: nothing throws past the parser's contract, and every formatted text of a finite
// number reads back as a number of the same sign.
#include "core/BigNumber.h"
#include "core/NumberFormat.h"
#include "core/SimpleMathEquationParser.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
// The text without its group separators, as a C number reads it.
double ReadBack(const std::string& text)
{
    std::string plain;
    for (char c : text)
    {
        if (c != NumberFormat::GROUP_SEPARATOR)
            plain += c;
    }
    return std::strtod(plain.c_str(), nullptr);
}

void CheckSign(double value, const std::string& text)
{
    if (!std::isfinite(value) || text.empty())
        return;
    const double back = ReadBack(text);
    if ((value > 0.5 && back < 0.0) || (value < -0.5 && back > 0.0))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const SimpleMathEquationParser::Values values = {{"level", 3.0f}, {"x", -2.5f}, {"count", 1e6f}};
    try
    {
        (void)SimpleMathEquationParser::ParseEquation(text, values);
    }
    catch (const std::exception&)
    {
        // A text the parser refuses is reported by throwing; the game catches it where it reads tuning.
    }

    for (std::size_t at = 0; at + sizeof(double) <= size; at += sizeof(double))
    {
        double value;
        std::memcpy(&value, data + at, sizeof value);
        const int flags = data[at];
        const std::string big = BigNumber(value).ToString(flags & 1, flags & 2, flags & 4);
        if (std::isfinite(value) && std::fabs(value) <= BigNumber::THRESHOLD)
            CheckSign(value, big);
        CheckSign(value, NumberFormat::ToFixed(value, flags % 5, flags & 8, flags & 16));
        (void)NumberFormat::ToGeneral(value, 1 + flags % 17);
        (void)NumberFormat::ToGeneral(static_cast<float>(value), 1 + flags % 9);
    }
    return 0;
}
