#pragma once
// Texture: an image as a record (nothing is stored but its size and name). Texture2D is the kind a
// package holds as a resource; RenderTexture (RenderTexture.h) is drawn into.
//
//   auto* lut = Engine::Resources::Load<Engine::World::Texture2D>("Textures/Neutral_Lut");
//   // resources/Textures/Neutral_Lut.json: {"type": "Texture2D", "fields": {"m_Width": 256, "m_Height": 16}}
//   auto* made = Engine::World::Texture2D::Create(64, 64, "Generated");

#include "Engine/DataAsset.h"

#include <string>

namespace Engine::World
{
namespace detail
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
    friend struct detail::WorldRegistration;
    int m_Width = 0;
    int m_Height = 0;
};

class Texture2D : public Texture
{
public:
    // A new texture owned by the runtime; sizes below 1 are taken as 1.
    static Texture2D* Create(int width, int height, std::string name = "Texture2D");
};
} // namespace Engine::World
