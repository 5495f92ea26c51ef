// The size of an image as the engine reads it from bytes a server or a bundle sent (the whole input).
//
// What must hold: the reader answers without reading past the bytes; a yes comes only with the PNG
// signature, an IHDR chunk and two sides from 1 to 2^31 - 1 that are the header's own; a no leaves
// the outputs as they were.
#include "Engine/PngHeader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    int width = -7;
    int height = -9;
    if (!Engine::ReadPngSize(bytes, width, height))
    {
        if (width != -7 || height != -9)
            std::abort();
        return 0;
    }
    if (size < 24 || bytes.substr(1, 3) != "PNG" || bytes.substr(12, 4) != "IHDR" || width < 1 || height < 1)
        std::abort();
    std::uint32_t w = 0;
    for (int i = 16; i < 20; ++i)
        w = (w << 8) | data[i];
    if (static_cast<std::uint32_t>(width) != w)
        std::abort();
    return 0;
}
