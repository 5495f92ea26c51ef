#pragma once
// Sprite: a named image asset. The headless engine keeps only what layout needs: its rectangle in
// pixels, borders and pixels per unit; its name is its id (the resource file name, or the name given).
// Asset file: {"type": "Sprite", "fields": {"m_Rect": [0, 0, 64, 64]}}.
//
//   Engine::UI::Sprite* coin = Engine::UI::Sprite::Create("Coin", {64, 64});
//   image->SetSprite(coin);

#include "Engine/DataAsset.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"
#include "Engine/Vector4.h"

#include <string>

namespace Engine::UI
{
namespace detail
{
struct Registration;
}

class Sprite final : public DataAsset
{
public:
    // A new sprite owned by the runtime.
    static Sprite* Create(std::string name, Vector2 size);

    Rect GetRect() const { return m_Rect; }
    Vector2 GetSize() const { return m_Rect.Size(); }
    Vector4 GetBorder() const { return m_Border; }
    float GetPixelsPerUnit() const { return m_PixelsPerUnit; }

private:
    friend struct detail::Registration;

    Rect m_Rect;
    Vector4 m_Border;
    float m_PixelsPerUnit = 100.0f;
};
} // namespace Engine::UI
