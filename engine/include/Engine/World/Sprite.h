#pragma once
// Sprite: a rectangle of a texture drawn as a flat quad (sprite renderers), as a record.
//
//   // {"type": "Sprite", "fields": {"m_Texture": {"resource": "Textures/Icons"},
//   //   "m_Rect": [0, 0, 64, 64], "m_Pivot": [0.5, 0.5], "m_PixelsPerUnit": 100}}
//   Engine::Bounds b = sprite->GetBounds();   // local, in world units

#include "Engine/Bounds.h"
#include "Engine/DataAsset.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

#include <string>

namespace Engine::World
{
class Texture;
namespace detail
{
struct WorldRegistration;
}

class Sprite : public DataAsset
{
public:
    // rect in pixels of the texture, pivot in fractions of the rect.
    static Sprite* Create(Texture* texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
                          float pixelsPerUnit = 100.0f, std::string name = "Sprite");

    Texture* GetTexture() const;
    Rect GetRect() const { return m_Rect; }
    Vector2 GetPivot() const { return m_Pivot; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
    // The quad's local box in world units (a pixels-per-unit below or at 0 counts as 100).
    Bounds GetBounds() const;

private:
    friend struct detail::WorldRegistration;
    WeakRef<Texture> m_Texture;
    Rect m_Rect;
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.0f;
};
} // namespace Engine::World
