#pragma once
// ImageEffect: a behaviour on a camera's object that processes the camera's image. When the camera's
// object has enabled image effects, the camera draws into a temporary texture (its format is
// DefaultHDR when the camera allows HDR and the device supports it, else Default) and hands it to the
// effects in component order; each writes into the next one's source, the last into the camera's
// target (null: the screen). The temporary textures are released after the render.
//
//   class Bloom : public Engine::Behaviour, public Engine::World::ImageEffect {
//       void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
//           Engine::World::Graphics::Blit(source, destination, m_Material, 4);
//       }
//   };

namespace Engine::World
{
class RenderTexture;

class ImageEffect
{
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;
};
} // namespace Engine::World
