/*
 * Creates textures and sprites as data assets, computes a sprite's local bounds, and registers the
 * serialised fields of both types with ComponentRegistry. Each factory takes a new object from
 * DataAsset::Create and then fills its members directly; the bounds are worked out anew from the
 * rect, pivot and scale at every call.
 */
#include "Engine/ComponentRegistry.h"
#include "Engine/Sprite.h"
#include "Engine/Texture.h"

#include <algorithm>

namespace Engine
{
Texture2D* Texture2D::Create(int width, int height, std::string name)
{
    Texture2D* texture = DataAsset::Create<Texture2D>();
    texture->SetName(std::move(name));
    // A width or height of zero or below becomes 1, so a texture made here has at least one pixel
    // each way.
    texture->m_Width = std::max(1, width);
    texture->m_Height = std::max(1, height);
    return texture;
}

Sprite* Sprite::Create(std::string name, Vector2 size)
{
    // Texture, border, pivot and scale keep the values a new Sprite starts with.
    Sprite* sprite = DataAsset::Create<Sprite>();
    sprite->SetName(std::move(name));
    sprite->m_Rect = Rect{0.0f, 0.0f, size.x, size.y};
    return sprite;
}

Sprite* Sprite::Create(Texture* texture, Rect rect, Vector2 pivot, float pixelsPerUnit, std::string name)
{
    Sprite* sprite = DataAsset::Create<Sprite>();
    sprite->SetName(std::move(name));
    sprite->m_Texture = texture;
    sprite->m_Rect = rect;
    sprite->m_Pivot = pivot;
    sprite->m_PixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Texture* Sprite::GetTexture() const
{
    return m_Texture.Get();
}

Bounds Sprite::GetBounds() const
{
    // A scale of zero or below falls back to 100, which also keeps the divisions below from
    // dividing by zero.
    const float ppu = m_PixelsPerUnit > 0.0f ? m_PixelsPerUnit : 100.0f;
    const Vector3 size{m_Rect.width / ppu, m_Rect.height / ppu, 0.0f};
    // The centre is relative to the pivot. A 200 by 100 rect at 100 pixels per unit has size (2,
    // 1): pivot (0.5, 0.5) puts the centre at (0, 0), pivot (0, 0) puts it at (1, 0.5).
    const Vector3 centre{(0.5f - m_Pivot.x) * size.x, (0.5f - m_Pivot.y) * size.y, 0.0f};
    return Bounds(centre, size);
}

namespace detail
{
struct ImageRegistration
{
    static void Register()
    {
        ComponentRegistry::RegisterAsset<Texture2D>("Texture2D")
            .Field("m_Width", &Texture::m_Width)
            .Field("m_Height", &Texture::m_Height);
        ComponentRegistry::RegisterAsset<Sprite>("Sprite")
            .Field("m_Texture", &Sprite::m_Texture)
            .Field("m_Rect", &Sprite::m_Rect)
            .Field("m_Border", &Sprite::m_Border)
            .Field("m_Pivot", &Sprite::m_Pivot)
            .Field("m_PixelsPerUnit", &Sprite::m_PixelsPerUnit);
    }
};
} // namespace detail

void RegisterImageAssets()
{
    detail::ImageRegistration::Register();
}
} // namespace Engine
