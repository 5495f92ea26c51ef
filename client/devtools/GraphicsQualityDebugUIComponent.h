#pragma once

// Vantor::GraphicsQualityDebugUIComponent: the toggles of a graphics debug panel. ToggleObjectActive
// flips an object between active and inactive; the post-processing toggles do nothing in this build.

#include "Engine/Behaviour.h"

namespace Engine
{
class GameObject;
}

namespace Vantor
{
class GraphicsQualityDebugUIComponent final : public Engine::Behaviour
{
public:
    enum class EPostProcessEffect
    {
        Bloom = 0,
        ColorGrading = 1,
    };

    void ToggleBloom(bool toggle) { TogglePostProcessEffect(EPostProcessEffect::Bloom, toggle); }
    void ToggleColorGrading(bool toggle) { TogglePostProcessEffect(EPostProcessEffect::ColorGrading, toggle); }
    void TogglePostProcessEffect(EPostProcessEffect, bool) {}
    // Flips the object between active and inactive; nothing for none.
    static void ToggleObjectActive(Engine::GameObject* object);

    static void RegisterType();
};
} // namespace Vantor
