/*
 * Creates render textures, maps their formats to and from text, and is the checked way in to the
 * pool of temporary textures. Sizes are checked here before a texture is made or resized, and the
 * pool itself, with its count of textures in use, is kept by WorldModule. A texture can be resized
 * until the Create without arguments marks it as created. Each GetTemporary that returns a texture
 * should be matched by one ReleaseTemporary.
 */
#include "Engine/World/Texture.h"
#include "Engine/World/RenderTexture.h"

#include "Engine/Debug.h"

#include "WorldModule.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Engine::World
{
namespace
{
// Serves both directions, so a name written by ToString parses back to the same format. The length
// is stated by hand and must match the list: with fewer entries the rest would have null names,
// which ParseRenderTextureFormat would then compare against.
constexpr std::array<std::pair<RenderTextureFormat, const char*>, 14> kFormatNames{{
    {RenderTextureFormat::ARGB32, "ARGB32"},
    {RenderTextureFormat::Depth, "Depth"},
    {RenderTextureFormat::ARGBHalf, "ARGBHalf"},
    {RenderTextureFormat::RGB565, "RGB565"},
    {RenderTextureFormat::ARGB4444, "ARGB4444"},
    {RenderTextureFormat::Default, "Default"},
    {RenderTextureFormat::DefaultHDR, "DefaultHDR"},
    {RenderTextureFormat::ARGBFloat, "ARGBFloat"},
    {RenderTextureFormat::RGFloat, "RGFloat"},
    {RenderTextureFormat::RGHalf, "RGHalf"},
    {RenderTextureFormat::RFloat, "RFloat"},
    {RenderTextureFormat::RHalf, "RHalf"},
    {RenderTextureFormat::R8, "R8"},
    {RenderTextureFormat::RGB111110Float, "RGB111110Float"},
}};

bool CheckSize(const char* where, int width, int height)
{
    if (width >= 1 && height >= 1)
    {
        return true;
    }
    Debug::LogError(std::string(where) + ": refused size " + std::to_string(width) + "x" +
                    std::to_string(height));
    return false;
}
} // namespace

const char* ToString(RenderTextureFormat format)
{
    for (const auto& [entry, name] : kFormatNames)
    {
        if (entry == format)
        {
            return name;
        }
    }
    // A format without an entry above is reported as "Default" rather than as null.
    return "Default";
}

std::optional<RenderTextureFormat> ParseRenderTextureFormat(std::string_view text)
{
    for (const auto& [entry, name] : kFormatNames)
    {
        // The match is exact, case included: "ARGB32" is found, "argb32" gives nullopt.
        if (text == name)
        {
            return entry;
        }
    }
    return std::nullopt;
}

// Only fills in the description; the texture is not yet marked as created, so SetWidth and
// SetHeight still work on it.
RenderTexture* RenderTexture::Create(int width, int height, int depth, RenderTextureFormat format,
                                     std::string name)
{
    if (!CheckSize("RenderTexture.Create", width, height))
    {
        return nullptr;
    }
    RenderTexture* texture = DataAsset::Create<RenderTexture>();
    texture->SetName(std::move(name));
    texture->m_Width = width;
    texture->m_Height = height;
    texture->m_Depth = depth;
    texture->m_Format = format;
    return texture;
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depth, RenderTextureFormat format)
{
    if (!CheckSize("RenderTexture.GetTemporary", width, height))
    {
        return nullptr;
    }
    // The size has to be checked before this call, as TakeTemporary uses the texture it makes
    // without testing for null.
    return WorldModule::Get().TakeTemporary(width, height, depth, format);
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture)
{
    if (texture == nullptr)
    {
        return;
    }
    // Refuses textures that did not come from the pool and those already given back. A second
    // release would lower ActiveTemporaries twice for one request.
    if (!texture->m_Temporary || texture->m_InPool)
    {
        Debug::LogError("RenderTexture.ReleaseTemporary: \"" + texture->GetName() +
                        "\" is not a temporary texture in use");
        return;
    }
    WorldModule::Get().ReturnTemporary(texture);
}

int RenderTexture::GetActiveTemporaryCount()
{
    return WorldModule::Get().ActiveTemporaries;
}

bool RenderTexture::SupportsFormat(RenderTextureFormat format)
{
    // The list names the exceptions, so a format counts as supported until SetFormatSupported
    // turns it off.
    const std::vector<RenderTextureFormat>& unsupported = WorldModule::Get().UnsupportedFormats;
    return std::find(unsupported.begin(), unsupported.end(), format) == unsupported.end();
}

void RenderTexture::SetFormatSupported(RenderTextureFormat format, bool supported)
{
    std::vector<RenderTextureFormat>& unsupported = WorldModule::Get().UnsupportedFormats;
    // Removing the format first keeps it from being listed twice when it is turned off repeatedly.
    unsupported.erase(std::remove(unsupported.begin(), unsupported.end(), format), unsupported.end());
    if (!supported)
    {
        unsupported.push_back(format);
    }
}

bool RenderTexture::Create()
{
    m_Created = true;
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (m_Created)
    {
        Debug::LogError("RenderTexture \"" + GetName() + "\": the size of a created texture cannot change");
        return;
    }
    // Only the new width is on trial: a stored height below 1 counts as 1. With a height of 0,
    // setting 256 is checked as 256x1 and accepted, so the two sides can be set one after the
    // other.
    if (CheckSize("RenderTexture.SetWidth", width, m_Height < 1 ? 1 : m_Height))
    {
        m_Width = width;
    }
}

void RenderTexture::SetHeight(int height)
{
    if (m_Created)
    {
        Debug::LogError("RenderTexture \"" + GetName() + "\": the size of a created texture cannot change");
        return;
    }
    if (CheckSize("RenderTexture.SetHeight", m_Width < 1 ? 1 : m_Width, height))
    {
        m_Height = height;
    }
}
} // namespace Engine::World
