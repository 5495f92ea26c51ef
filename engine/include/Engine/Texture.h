#pragma once
// Texture: an image as a record (nothing is stored but its size and name). Texture2D is the kind a
// package or a bundle holds; the world module's RenderTexture is drawn into. One image type serves the
// UI canvas and the world alike.
//
//   auto* lut = Engine::Resources::Load<Engine::Texture2D>("Textures/Neutral_Lut");
//   // resources/Textures/Neutral_Lut.json: {"type": "Texture2D", "fields": {"m_Width": 256, "m_Height": 16}}
//   auto* made = Engine::Texture2D::Create(64, 64, "Generated");
//
// The asset types "Texture2D" and "Sprite" are registered by Engine::RegisterImageAssets(), which
// every module that uses images calls (it may be called any number of times).

#include "Engine/DataAsset.h"

#include <string>

namespace Engine
{
namespace detail
{
struct ImageRegistration;
}
namespace World::detail
{
struct WorldRegistration;
}

class Texture : public DataAsset
{
public:
    // Pixels.
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

protected:
    friend struct detail::ImageRegistration;
    friend struct World::detail::WorldRegistration;
    int m_Width = 0;
    int m_Height = 0;
};

class Texture2D : public Texture
{
public:
    // A new texture owned by the runtime; sizes below 1 are taken as 1.
    static Texture2D* Create(int width, int height, std::string name = "Texture2D");
};

// Registers the asset types "Texture2D" and "Sprite" with the component registry; idempotent.
void RegisterImageAssets();
} // namespace Engine
