/*
 * Adds a sprite, a tint and two flip flags to the materials, property block and sorting order that
 * Renderer keeps, and supplies the local box that Renderer leaves abstract.
 */
#pragma once
// SpriteRenderer: draws a sprite as a flat quad with a tint (see Renderer.h).

#include "Engine/Color.h"
#include "Engine/WeakRef.h"
#include "Engine/World/Renderer.h"
#include "Engine/World/Sprite.h"

namespace Engine::World
{

class SpriteRenderer : public Renderer
{
public:
    Sprite* GetSprite() const;
    void SetSprite(Sprite* sprite);
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { m_Color = color; }
    bool GetFlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool GetFlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }
    Bounds GetLocalBounds() const override;

private:
    friend struct detail::WorldRegistration;
    // Held weakly, so the renderer does not keep the sprite alive.
    WeakRef<Sprite> m_Sprite;
    Color m_Color = Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
};
} // namespace Engine::World
