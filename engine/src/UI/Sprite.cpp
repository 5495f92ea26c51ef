/*
 * Builds a named sprite asset whose rectangle starts at the origin with the given size.
 */
#include "Engine/UI/Sprite.h"

namespace Engine::UI
{
Sprite* Sprite::Create(std::string name, Vector2 size)
{
    Sprite* sprite = DataAsset::Create<Sprite>();
    sprite->SetName(std::move(name));
    sprite->m_Rect = Rect{0.0f, 0.0f, size.x, size.y};
    return sprite;
}
} // namespace Engine::UI
