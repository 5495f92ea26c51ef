#pragma once

// UIGradientHelper: feeds four colour assets into a UIGradient whenever the graphic rebuilds its mesh
// (m_Color1 to m_Color4 to the gradient's four colours; a missing asset reads as white). Place it
// before the gradient on the object, so the gradient draws with the fresh colours; the mesh itself is
// left to the gradient.

#include "Engine/UI/BaseMeshEffect.h"
#include "Engine/WeakRef.h"

class ColorObject;
class UIGradient;

class UIGradientHelper final : public Engine::UI::BaseMeshEffect
{
public:
    void ModifyMesh(Engine::UI::VertexHelper& vh) override;

    // Registers the component type "UIGradientHelper" and its fields for scene and prefab files.
    static void RegisterType();

    Engine::WeakRef<UIGradient> m_UIGradient;
    Engine::WeakRef<ColorObject> m_Color1;
    Engine::WeakRef<ColorObject> m_Color2;
    Engine::WeakRef<ColorObject> m_Color3;
    Engine::WeakRef<ColorObject> m_Color4;
};
