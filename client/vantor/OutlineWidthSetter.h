#pragma once

// OutlineWidthSetter: on a camera, sets the global "_OutlinePixelWidth" (pixels) that the outline
// shaders read, before the camera renders.

#include "Engine/Behaviour.h"
#include "Engine/World/CameraListener.h"

namespace Vantor
{
class OutlineWidthSetter final : public Engine::Behaviour, public Engine::World::CameraListener
{
public:
    void OnPreRender(Engine::World::Camera& camera) override;

    // Registers the component type "Vantor.OutlineWidthSetter" and its field.
    static void RegisterType();

    float OutlineWidth = 4.0f;
};
} // namespace Vantor
