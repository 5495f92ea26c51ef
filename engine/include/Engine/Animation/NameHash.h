#pragma once
// The name hash of animation controllers: the 32-bit id under which an Animator knows its state and
// parameter names (Play, SetTrigger, SetBool ... by id). Every name hash of the game (UI animation
// keys, registry paths, sound names) must come from this one function, so that an id computed from a
// text anywhere equals the id the controller computed from the same text.
//
//   constexpr std::int32_t walking = Engine::Animation::StringToHash("Walking");
//   animator->SetBool(walking, true);        // same as animator->SetBool("Walking", true)
//
// The function is CRC-32 (the IEEE polynomial, reflected, as zip files use it) over the bytes of the
// text, read as a signed value: stable across runs, builds and platforms, and 0 for the empty text.
// Animator::StringToHash is the same function.

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine::Animation
{
namespace detail
{
constexpr std::array<std::uint32_t, 256> MakeCrcTable()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i)
    {
        std::uint32_t value = i;
        for (int bit = 0; bit < 8; ++bit)
        {
            value = (value & 1u) != 0 ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        }
        table[i] = value;
    }
    return table;
}
inline constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();
} // namespace detail

constexpr std::int32_t StringToHash(std::string_view text) noexcept
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text)
    {
        crc = detail::kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
    }
    return static_cast<std::int32_t>(crc ^ 0xFFFFFFFFu);
}
} // namespace Engine::Animation
