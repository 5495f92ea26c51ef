#pragma once
// ColorUtility: HTML colour texts. Parses "#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" and the basic colour
// names ("red", "white", ...); writes six or eight upper-case hex digits without the '#'.

#include "Engine/Color.h"

#include <string>
#include <string_view>

namespace Engine::ColorUtility
{
bool TryParseHtmlString(std::string_view text, Color& color);
std::string ToHtmlStringRGB(Color color);
std::string ToHtmlStringRGBA(Color color);
} // namespace Engine::ColorUtility
