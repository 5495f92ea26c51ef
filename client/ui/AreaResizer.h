#pragma once

// AreaResizer: caps the width of a rectangle stretched across its parent: when it is wider than
// m_MaxWidth (and m_MaxWidth is above 0), its size delta x becomes -(width - m_MaxWidth), so a
// rectangle stretched with a zero size delta ends exactly m_MaxWidth wide. It acts when it starts;
// SetWidth may be called again.

#include "Engine/Behaviour.h"

class AreaResizer final : public Engine::Behaviour
{
public:
    void SetWidth();

    // Registers the component type "AreaResizer" and its field for scene and prefab files.
    static void RegisterType();

    float m_MaxWidth = 0.0f;

protected:
    void Start() override;
};
