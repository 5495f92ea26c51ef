/*
 * Makes, reads and prints 128-bit content hashes; a failed Parse and a failed digest both leave a
 * default-constructed hash, and IsValid refuses one whose bytes are all zero.
 */
#include "Engine/Bundles/Hash128.h"

#include <openssl/evp.h>

namespace Engine
{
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
} // namespace

// Accepts exactly 32 hex digits of either case, and resets out first. The pair "a7" gives 10 * 16
// + 7 = 167. Thirty-two zeros parse, though IsValid is false for them.
bool Hash128::Parse(std::string_view text, Hash128& out)
{
    out = Hash128();
    if (text.size() != 32)
        return false;
    Hash128 parsed;
    for (std::size_t i = 0; i < 16; ++i)
    {
        const int high = HexValue(text[2 * i]);
        const int low = HexValue(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        parsed.m_Bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    out = parsed;
    return true;
}

// Keeps the first 16 of the 32 bytes of a SHA-256 digest.
Hash128 Hash128::OfContent(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    Hash128 hash;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr) == 1 && length >= 16)
    {
        for (std::size_t i = 0; i < 16; ++i)
            hash.m_Bytes[i] = digest[i];
    }
    return hash;
}

bool Hash128::IsValid() const
{
    for (std::uint8_t byte : m_Bytes)
        if (byte != 0)
            return true;
    return false;
}

std::string Hash128::ToString() const
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (std::size_t i = 0; i < 16; ++i)
    {
        text[2 * i] = digits[m_Bytes[i] >> 4];
        text[2 * i + 1] = digits[m_Bytes[i] & 0x0F];
    }
    return text;
}
} // namespace Engine
