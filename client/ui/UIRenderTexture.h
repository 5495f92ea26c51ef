#pragma once

// UIRenderTexture: gives a raw image a render texture of the size, in screen pixels, that the image
// covers: (screen width x image width / root canvas width) by (screen height x image height / root
// canvas height), truncated. The cross-promotion video screen calls Create when it is pushed and
// Clean when it has popped out.
//
//   Engine::World::RenderTexture* target = video->Create();
//   video->Clean();                    // the image shows nothing; the texture is released

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class RawImage;
}
namespace Engine::World
{
class RenderTexture;
}

class UIRenderTexture final : public Engine::Behaviour
{
public:
    // A created texture shown by the raw image, or null (with an error line) when the image, its root
    // canvas or the sizes leave nothing to make.
    Engine::World::RenderTexture* Create();
    void Clean();
    Engine::World::RenderTexture* RenderTexture() const;

    // Registers the component type "UIRenderTexture" and its field for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::RawImage> m_RawImage;

private:
    Engine::WeakRef<Engine::World::RenderTexture> m_RenderTexture;
};
