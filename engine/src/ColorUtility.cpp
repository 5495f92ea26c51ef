/*
 * Converts between colours and HTML-style text. Parsing takes either a name from s_Names or a hex
 * form behind #, and turns the Color32 it finds into a Color at the end. Printing goes the other
 * way through Color32::FromColor; its output has no # and must be given one before
 * TryParseHtmlString reads it as hex.
 */
#include "Engine/ColorUtility.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

namespace Engine::ColorUtility
{
namespace
{
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

const std::array<std::pair<const char*, Color32>, 14> s_Names = {{
    {"red", {255, 0, 0, 255}},
    {"cyan", {0, 255, 255, 255}},
    {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},
    {"lightblue", {173, 216, 230, 255}},
    {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},
    {"lime", {0, 255, 0, 255}},
    {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},
    {"silver", {192, 192, 192, 255}},
    {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},
    {"orange", {255, 165, 0, 255}},
}};
} // namespace

// color is written only on success, so a caller may preset a fallback.
bool TryParseHtmlString(std::string_view text, Color& color)
{
    if (text.empty())
    {
        return false;
    }
    if (text[0] != '#')
    {
        std::string lower(text);
        for (char& c : lower)
        {
            // tolower is undefined for negative char values other than EOF, hence the cast to
            // unsigned char.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        for (const auto& [name, value] : s_Names)
        {
            if (lower == name)
            {
                color = value.ToColor();
                return true;
            }
        }
        return false;
    }
    const std::string_view digits = text.substr(1);
    int values[8] = {};
    for (std::size_t i = 0; i < digits.size(); ++i)
    {
        // The bound is tested first, so a ninth digit fails before it could be written past
        // values.
        if (i >= 8 || (values[i] = HexDigit(digits[i])) < 0)
        {
            return false;
        }
    }
    // Alpha stays 255 when the text has no alpha digits.
    Color32 c{0, 0, 0, 255};
    switch (digits.size())
    {
    case 3:
    case 4:
        // A short digit stands for itself doubled, and n * 17 equals the pair nn: "#F80" gives
        // 255, 136, 0.
        c.r = static_cast<std::uint8_t>(values[0] * 17);
        c.g = static_cast<std::uint8_t>(values[1] * 17);
        c.b = static_cast<std::uint8_t>(values[2] * 17);
        if (digits.size() == 4)
        {
            c.a = static_cast<std::uint8_t>(values[3] * 17);
        }
        break;
    case 6:
    case 8:
        c.r = static_cast<std::uint8_t>(values[0] * 16 + values[1]);
        c.g = static_cast<std::uint8_t>(values[2] * 16 + values[3]);
        c.b = static_cast<std::uint8_t>(values[4] * 16 + values[5]);
        if (digits.size() == 8)
        {
            c.a = static_cast<std::uint8_t>(values[6] * 16 + values[7]);
        }
        break;
    default:
        return false;
    }
    color = c.ToColor();
    return true;
}

std::string ToHtmlStringRGB(Color color)
{
    const Color32 c = Color32::FromColor(color);
    // Six digits and the terminating null need 7 bytes; an 8-bit channel never prints more than
    // two digits.
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X", c.r, c.g, c.b);
    return buffer;
}

std::string ToHtmlStringRGBA(Color color)
{
    const Color32 c = Color32::FromColor(color);
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", c.r, c.g, c.b, c.a);
    return buffer;
}
} // namespace Engine::ColorUtility
