#pragma once
// The UI canvas's name for the engine's sprite (Engine/Sprite.h): Engine::UI::Sprite is Engine::Sprite,
// the one sprite type that UI images and sprite renderers share.
//
//   Engine::UI::Sprite* coin = Engine::UI::Sprite::Create("Coin", {64, 64});
//   image->SetSprite(coin);

#include "Engine/Sprite.h"

namespace Engine::UI
{
using Engine::Sprite;
} // namespace Engine::UI
