#pragma once
// Hash128: a 128-bit content hash, written as 32 hexadecimal digits (lower case when formatted).
// Asset bundles are addressed by the content hash of their archive: the first 16 bytes of the
// archive's SHA-256 digest (Hash128::OfContent).
//
//   Engine::Hash128 hash;
//   if (Engine::Hash128::Parse("8f0e...32 digits...", hash)) { ... }
//   std::string text = hash.ToString();

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class Hash128
{
public:
    Hash128() = default;

    // False (and the hash left zero) unless the text is exactly 32 hexadecimal digits.
    static bool Parse(std::string_view text, Hash128& out);
    // The content hash of these bytes.
    static Hash128 OfContent(std::string_view bytes);

    bool IsValid() const;
    std::string ToString() const;
    const std::array<std::uint8_t, 16>& GetBytes() const { return m_Bytes; }

    friend bool operator==(const Hash128&, const Hash128&) = default;
    friend auto operator<=>(const Hash128&, const Hash128&) = default;

private:
    std::array<std::uint8_t, 16> m_Bytes{};
};
} // namespace Engine
