#pragma once

// HudTuning: the HUD's reads of tuning switches and numbers, answering the given fallback when the
// root, the key or its kind is missing (so an absent switch reads as off, not as an error).

#include <cstdint>
#include <string_view>

namespace HudTuning
{
bool GetBool(std::string_view root, std::string_view key, bool fallback = false);
std::int64_t GetLong(std::string_view root, std::string_view key, std::int64_t fallback = 0);
} // namespace HudTuning
