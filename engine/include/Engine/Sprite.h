#pragma once
// Sprite: a rectangle of a texture, as a record: what UI images show and sprite renderers draw as a
// flat quad. Its name is its id (the resource or bundle file name, or the name given).
//
//   // {"type": "Sprite", "fields": {"m_Texture": {"resource": "Textures/Icons"},
//   //   "m_Rect": [0, 0, 64, 64], "m_Pivot": [0.5, 0.5], "m_Border": [0, 0, 0, 0], "m_PixelsPerUnit": 100}}
//   Engine::Sprite* coin = Engine::Sprite::Create("Coin", {64, 64});   // no texture: layout only
//   Engine::Bounds b = sprite->GetBounds();                           // local, in world units

#include "Engine/Bounds.h"
#include "Engine/DataAsset.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"
#include "Engine/Vector4.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine
{
class Texture;
namespace detail
{
struct ImageRegistration;
}

class Sprite final : public DataAsset
{
public:
    // A sprite of this size in pixels with no texture (UI layout needs only the size).
    static Sprite* Create(std::string name, Vector2 size);
    // rect in pixels of the texture, pivot in fractions of the rect.
    static Sprite* Create(Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = 100.0f, std::string name = "Sprite");

    // Null when it has none or the texture was destroyed.
    Texture* GetTexture() const;
    Rect GetRect() const { return m_Rect; }
    Vector2 GetSize() const { return m_Rect.Size(); }
    // Left, bottom, right, top, in pixels (nine-slice borders).
    Vector4 GetBorder() const { return m_Border; }
    Vector2 GetPivot() const { return m_Pivot; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    // The quad's local box in world units (a pixels-per-unit below or at 0 counts as 100).
    Bounds GetBounds() const;

private:
    friend struct detail::ImageRegistration;
    WeakRef<Texture> m_Texture;
    Rect m_Rect;
    Vector4 m_Border;
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.0f;
};
} // namespace Engine
