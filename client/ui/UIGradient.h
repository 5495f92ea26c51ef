#pragma once

// UIGradient: a four-colour gradient over a UI graphic, standing in for the UI gradient package's
// effect. Each vertex colour is multiplied by the colours of the rectangle's corners blended by where
// the vertex lies: m_Color1 top left, m_Color2 top right, m_Color3 bottom right, m_Color4 bottom left.
// Setting a colour that changes it rebuilds the graphic.

#include "Engine/Color.h"
#include "Engine/UI/BaseMeshEffect.h"

class UIGradient final : public Engine::UI::BaseMeshEffect
{
public:
    Engine::Color Color1() const { return m_Color1; }
    Engine::Color Color2() const { return m_Color2; }
    Engine::Color Color3() const { return m_Color3; }
    Engine::Color Color4() const { return m_Color4; }
    void SetColors(Engine::Color topLeft, Engine::Color topRight, Engine::Color bottomRight,
                   Engine::Color bottomLeft);

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

    // Registers the component type "UIGradient" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::Color m_Color1 = Engine::Color::White();
    Engine::Color m_Color2 = Engine::Color::White();
    Engine::Color m_Color3 = Engine::Color::White();
    Engine::Color m_Color4 = Engine::Color::White();
};
