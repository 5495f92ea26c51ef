#pragma once

// RenderTargetScaler: on a camera that renders into a texture, sizes that texture once, when the
// component starts, to rtScale times the screen's height: keeping the texture's own aspect ratio, or
// (without maintainAspectRatio) taking the screen's. A texture that is already created keeps its size.

#include "Engine/Behaviour.h"

namespace Vantor
{
class RenderTargetScaler final : public Engine::Behaviour
{
public:
    // Registers the component type "Vantor.RenderTargetScaler" and its fields.
    static void RegisterType();

    float rtScale = 1.0f;
    bool maintainAspectRatio = true;

protected:
    void Start() override;
};
} // namespace Vantor
