#pragma once

// UIProgressBar: a plain fill. A filled image shows the fraction as its fill amount; any other image
// is stretched to the fraction of its parent's width. Neither shows less than m_MinFilling (a
// fraction for a filled image, a width in local units for a stretched one).
//
//   bar->SetPercent(downloaded / total);   // clamped to [0, 1]; not a number reads as 0

#include "Engine/Behaviour.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Image;
}

class UIProgressBar final : public Engine::Behaviour
{
public:
    void SetPercent(float percent);
    void SetPercent(double percent) { SetPercent(static_cast<float>(percent)); }
    Engine::UI::Image* Filling() const;

    // Registers the component type "UIProgressBar" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Image> m_Filling;
    float m_MinFilling = 0.0f;
};
