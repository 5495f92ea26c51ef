/*
 * Reads the image size from the first 24 bytes of a PNG without decoding it; width and height stay
 * unchanged when it returns false.
 */
#include "Engine/PngHeader.h"

#include <cstddef>
#include <cstdint>

namespace Engine
{
bool ReadPngSize(std::string_view bytes, int& width, int& height)
{
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 24 ||
        bytes.compare(0, 8, std::string_view(reinterpret_cast<const char*>(signature), 8)) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
    {
        return false;
    }
    auto readBig = [&](std::size_t at)
    {
        // Big-endian: bytes 00 00 01 00 give 256. The cast to unsigned char stops bytes from 0x80
        // up from being sign-extended.
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    const std::uint32_t w = readBig(16);
    const std::uint32_t h = readBig(20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
} // namespace Engine
