#pragma once

// UIGreyscale: how grey a UI element is drawn, 0 (own colours) to 1 (fully grey). Here: the value
// that the animation property "GreyscaleValue" drives; rewriting the graphic's vertices with it
// arrives with the UI visual effects.

#include "Engine/Behaviour.h"

class UIGreyscale : public Engine::Behaviour
{
public:
    float GetGreyscale() const { return m_Greyscale; }
    void SetGreyscale(float value) { m_Greyscale = value; }

    // Registers the component type "UIGreyscale" and its field for scene and prefab files.
    static void RegisterType();

private:
    float m_Greyscale = 0.0f;
};
