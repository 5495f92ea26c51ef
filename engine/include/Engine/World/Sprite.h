#pragma once
// The world module's name for the engine's sprite (Engine/Sprite.h): Engine::World::Sprite is
// Engine::Sprite, the one sprite type that UI images and sprite renderers share.

#include "Engine/Sprite.h"

namespace Engine::World
{
using Engine::Sprite;
} // namespace Engine::World
