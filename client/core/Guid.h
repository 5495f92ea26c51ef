#pragma once

// Guid: a 128-bit identifier, such as the id of one ad opportunity. All zero until set; NewGuid
// makes a random (version 4) one. Its text is the standard form: 32 lower-case hexadecimal digits
// in groups of 8-4-4-4-12 joined by hyphens.
//
//   Guid id = Guid::NewGuid();
//   id.ToString();                 // "3f2b8c1e-5d7a-4e90-8b1c-0a9d2e6f4b3c"
//   Guid::Parse(text);             // none unless the text has that form (either case)

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Guid
{
public:
    Guid() = default;
    // The bytes in text order.
    explicit Guid(const std::array<std::uint8_t, 16>& bytes) : m_Bytes(bytes) {}

    // Random, from a source of the process's own (not the game's random source, which tests seed).
    static Guid NewGuid();
    static std::optional<Guid> Parse(std::string_view text);

    std::string ToString() const;
    bool IsEmpty() const;
    const std::array<std::uint8_t, 16>& Bytes() const { return m_Bytes; }

    friend bool operator==(const Guid&, const Guid&) = default;

private:
    std::array<std::uint8_t, 16> m_Bytes{};
};
