#pragma once
// PngHeader: the size of a PNG image read from its header chunk. Bytes from bundles and the network
// pass through it before a texture is made of them.
//
//   int width = 0, height = 0;
//   if (Engine::ReadPngSize(bytes, width, height)) texture = Engine::Texture2D::Create(width, height);
//
// False (the outputs untouched) when the bytes do not start with the PNG signature and an IHDR chunk,
// or when a side is 0 or above 2^31 - 1.

#include <string_view>

namespace Engine
{
bool ReadPngSize(std::string_view bytes, int& width, int& height);
} // namespace Engine
