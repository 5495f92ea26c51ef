/*
 * Builds textures and sprites as data assets; a sprite keeps a pointer to its texture and starts
 * with the texture's name.
 */
#include "Engine/Bundles/Texture2D.h"

#include <algorithm>

namespace Engine
{
Texture2D* Texture2D::Create(int width, int height)
{
    Texture2D* texture = DataAsset::Create<Texture2D>();
    // Sizes below 1 become 1, so Create(0, -5) gives a 1 by 1 texture.
    texture->m_Width = std::max(1, width);
    texture->m_Height = std::max(1, height);
    return texture;
}

Sprite* Sprite::Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    if (texture == nullptr || texture->IsDestroyed())
        return nullptr;
    Sprite* sprite = DataAsset::Create<Sprite>();
    sprite->m_Texture = texture;
    sprite->m_Rect = rect;
    sprite->m_Pivot = pivot;
    sprite->m_PixelsPerUnit = pixelsPerUnit;
    sprite->SetName(texture->GetName());
    return sprite;
}
} // namespace Engine
