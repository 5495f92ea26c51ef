#pragma once

// UIGreyscaleText: greys a text's colour by an amount from 0 to 1 (its own, or its link's when it
// follows a UIGreyscale). The text colour is the blend from the base colour b (the colour asset's when
// set, else m_BaseColor) toward (grey, grey, grey, 1) by the amount, all four channels, with grey =
// m_GreyValueOffset + 0.3 b.r + 0.59 b.g + 0.11 b.b. It applies on the first frame (even at 0) and on
// every frame whose amount differs from the one last applied.

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/WeakRef.h"

namespace Engine::UI
{
class Text;
}
class ColorObject;
class UIGreyscale;

class UIGreyscaleText final : public Engine::Behaviour
{
public:
    // The link's amount when linked, else its own; writing a linked one writes its link.
    float Greyscale() const;
    void Greyscale(float value);
    // The base colour.
    Engine::Color Color() const;
    void UpdateColor();

    // Registers the component type "UIGreyscaleText" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<Engine::UI::Text> m_Text;
    Engine::WeakRef<UIGreyscale> m_UIGreyscale;
    Engine::WeakRef<ColorObject> m_BaseColorObject;
    Engine::Color m_BaseColor = Engine::Color::White();
    float m_GreyValueOffset = 0.0f;
    float m_Greyscale = 0.0f;

protected:
    void Update() override;

private:
    float m_LastGreyScale = -1.0f;
};
