#pragma once
// The world module's names for the engine's image types (Engine/Texture.h): Engine::World::Texture and
// Engine::World::Texture2D are Engine::Texture and Engine::Texture2D. RenderTexture (RenderTexture.h)
// is the kind cameras and blits draw into.

#include "Engine/Texture.h"

namespace Engine::World
{
using Engine::Texture;
using Engine::Texture2D;
} // namespace Engine::World
