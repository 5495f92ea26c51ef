/*
 * Creates, reads and writes 128-bit identifiers held as sixteen bytes in text order. Parse and
 * ToString mirror each other, so the text of a value parses back to an equal value, and upper-case
 * input is written back in lower case. One generator feeds every new identifier.
 */
#include "core/Guid.h"

#include <mutex>
#include <random>

Guid Guid::NewGuid()
{
    static std::mutex s_Lock;
    static std::mt19937_64 s_Source{std::random_device{}()};
    std::array<std::uint8_t, 16> bytes{};
    {
        // Each draw changes the shared generator's state, so threads must take turns.
        std::lock_guard lock(s_Lock);
        const std::uint64_t high = s_Source();
        const std::uint64_t low = s_Source();
        for (int i = 0; i < 8; ++i)
        {
            // Highest byte first: i = 0 shifts by 56, i = 7 by 0.
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(high >> (56 - 8 * i));
            bytes[static_cast<std::size_t>(8 + i)] = static_cast<std::uint8_t>(low >> (56 - 8 * i));
        }
    }
    // The low four bits stay random: 0xAB becomes 0x4B.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // the standard variant
    return Guid(bytes);
}

namespace
{
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsHyphenPosition(std::size_t index)
{
    return index == 8 || index == 13 || index == 18 || index == 23;
}
} // namespace

std::optional<Guid> Guid::Parse(std::string_view text)
{
    // With four hyphens, 36 characters leave exactly 32 digits, so digit / 2 below never passes
    // 15.
    if (text.size() != 36)
        return std::nullopt;
    std::array<std::uint8_t, 16> bytes{};
    std::size_t digit = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        if (IsHyphenPosition(i))
        {
            if (text[i] != '-')
                return std::nullopt;
            continue;
        }
        const int value = HexValue(text[i]);
        if (value < 0)
            return std::nullopt;
        // The first digit of a pair fills the high half: '3' then 'f' gives 0x30, then 0x3F.
        bytes[digit / 2] =
            static_cast<std::uint8_t>(bytes[digit / 2] | (digit % 2 == 0 ? value << 4 : value));
        ++digit;
    }
    return Guid(bytes);
}

std::string Guid::ToString() const
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < m_Bytes.size(); ++i)
    {
        // These are byte indexes, not text positions: four bytes make the first eight digits.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(kDigits[m_Bytes[i] >> 4]);
        text.push_back(kDigits[m_Bytes[i] & 0x0F]);
    }
    return text;
}

bool Guid::IsEmpty() const
{
    for (std::uint8_t byte : m_Bytes)
        if (byte != 0)
            return false;
    return true;
}
