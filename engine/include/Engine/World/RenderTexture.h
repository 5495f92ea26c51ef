#pragma once
// RenderTexture: a texture that cameras and blits draw into, as a record. Made by code, taken from
// the pool of temporary textures, or loaded as a resource (a camera's target, not yet created).
//
//   auto* rt = Engine::World::RenderTexture::GetTemporary(960, 540, 0, RenderTextureFormat::RGB111110Float);
//   Engine::World::Graphics::Blit(source, rt, material, 1);
//   Engine::World::RenderTexture::ReleaseTemporary(rt);   // back to the pool, reused by a later request
//   if (Engine::World::RenderTexture::SupportsFormat(RenderTextureFormat::RGB111110Float)) { ... }
//
// A temporary texture not requested again for a few frames after its release is destroyed. The
// formats a device supports are settable (SetFormatSupported, or a device file); every format is
// supported by default.

#include "Engine/World/Texture.h"

#include <optional>
#include <string>
#include <string_view>

namespace Engine::World
{
enum class RenderTextureFormat
{
    ARGB32,
    Depth,
    ARGBHalf,
    RGB565,
    ARGB4444,
    // The format of the framebuffer (ARGB32 here); kept as given, so code can tell it apart.
    Default,
    // The format of high dynamic range cameras (ARGBHalf here); kept as given.
    DefaultHDR,
    ARGBFloat,
    RGFloat,
    RGHalf,
    RFloat,
    RHalf,
    R8,
    // Packed float: 11 bits of red and green, 10 of blue.
    RGB111110Float,
};
// The enumerator's name ("RGB111110Float").
const char* ToString(RenderTextureFormat format);
std::optional<RenderTextureFormat> ParseRenderTextureFormat(std::string_view name);

class RenderTexture : public Texture
{
public:
    // A new texture owned by the runtime, not yet created. Sizes below 1 are refused (error line,
    // null). depth is the depth buffer's bits (0, 16 or 24).
    static RenderTexture* Create(int width, int height, int depth,
                                 RenderTextureFormat format = RenderTextureFormat::Default,
                                 std::string name = "RenderTexture");
    // A created texture from the pool (one of the same size, depth and format released earlier, or a
    // new one). Sizes below 1 are refused (error line, null).
    static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                       RenderTextureFormat format = RenderTextureFormat::Default);
    // Returns a temporary texture to the pool; null, non-temporary and already released textures are
    // ignored (the last two with an error line).
    static void ReleaseTemporary(RenderTexture* texture);
    // Temporary textures handed out and not yet released.
    static int GetActiveTemporaryCount();

    static bool SupportsFormat(RenderTextureFormat format);
    static void SetFormatSupported(RenderTextureFormat format, bool supported);

    int GetDepth() const { return m_Depth; }
    RenderTextureFormat GetFormat() const { return m_Format; }
    bool IsCreated() const { return m_Created; }
    bool IsTemporary() const { return m_Temporary; }
    // Allocates the texture (a record): true. Already created: true, nothing changes.
    bool Create();
    void Release() { m_Created = false; }
    // The size can change only while the texture is not created; otherwise an error line and no
    // change. Sizes below 1 are refused the same way.
    void SetWidth(int width);
    void SetHeight(int height);

private:
    friend struct detail::WorldRegistration;
    friend class WorldModule;
    int m_Depth = 24;
    RenderTextureFormat m_Format = RenderTextureFormat::Default;
    bool m_Created = false;
    bool m_Temporary = false;
    bool m_InPool = false;
    int m_ReleasedFrame = 0;
};
} // namespace Engine::World
