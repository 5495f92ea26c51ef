#pragma once
// Texture2D and Sprite: the picture assets of asset bundles. Nothing is drawn headless; a texture
// knows its size in pixels and a sprite the part of a texture it shows.
//
//   Engine::Texture2D* texture = bundle->LoadAsset<Engine::Texture2D>("Assets/Icons/Bar.png");
//   Engine::Sprite* sprite = Engine::Sprite::Create(texture, {0, 0, 256, 256}, {0.5f, 0.5f}, 100.0f);
//
// Both are data assets owned by the runtime.

#include "Engine/DataAsset.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

namespace Engine
{
class Texture2D final : public DataAsset
{
public:
    // A new texture of this size (at least 1 x 1).
    static Texture2D* Create(int width, int height);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

private:
    int m_Width = 1;
    int m_Height = 1;
};

class Sprite final : public DataAsset
{
public:
    // A new sprite over the rectangle of the texture (in pixels, origin bottom left), with the pivot
    // as a fraction of the rectangle. Null for a null texture.
    static Sprite* Create(Texture2D* texture, Rect rect, Vector2 pivot, float pixelsPerUnit = 100.0f);

    // Null once the texture is destroyed.
    Texture2D* GetTexture() const { return m_Texture.Get(); }
    Rect GetRect() const { return m_Rect; }
    Vector2 GetPivot() const { return m_Pivot; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }

private:
    WeakRef<Texture2D> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.0f;
};
} // namespace Engine
