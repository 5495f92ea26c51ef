#pragma once

// ScreenshotCapture: on the camera that shows it, a one-shot capture of the 3D world: Camera3D (kept
// switched off, so it renders only on demand) renders once into SSTex (screen size, 16-bit depth,
// ARGB32), which a quad "ScreenshotPlane" in front of this camera shows with "Hidden/ScreenshotDisplay"
// through the global "_ScreenshotTex". Setting capture true takes a new capture into the same texture
// at the next render.

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"
#include "Engine/World/CameraListener.h"

namespace Engine
{
class GameObject;
}
namespace Engine::World
{
class RenderTexture;
}

namespace Vantor
{
class ScreenshotCapture final : public Engine::Behaviour, public Engine::World::CameraListener
{
public:
    static constexpr const char* DISPLAY_SHADER = "Hidden/ScreenshotDisplay";

    void OnPreRender(Engine::World::Camera& camera) override;

    // Registers the component type "Vantor.ScreenshotCapture" and its fields.
    static void RegisterType();

    bool capture = true;
    Engine::WeakRef<Engine::GameObject> ScreenshotPlane;
    Engine::WeakRef<Engine::World::RenderTexture> SSTex;
    Engine::WeakRef<Engine::World::Camera> Camera3D;

protected:
    void Awake() override;

private:
    void MakeScreenshotPlane();
};
} // namespace Vantor
