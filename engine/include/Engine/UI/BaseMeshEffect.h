#pragma once
// Mesh modifiers: components that rewrite the vertex list of the graphic on their object each time it
// is rebuilt. Derive from BaseMeshEffect (it marks the graphic's vertices dirty when it is enabled or
// disabled) and override ModifyMesh; call GetGraphic()->SetVerticesDirty() when the effect changes.
//
//   class Tint : public Engine::UI::BaseMeshEffect {
//   public:
//       void ModifyMesh(Engine::UI::VertexHelper& vh) override { ... }
//   };

#include "Engine/Behaviour.h"

namespace Engine::UI
{
class Graphic;
class VertexHelper;

class IMeshModifier
{
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(VertexHelper& vh) = 0;
};

class BaseMeshEffect : public Behaviour, public IMeshModifier
{
public:
    // The graphic on the same object, or null.
    Graphic* GetGraphic() const;

protected:
    BaseMeshEffect() = default;
    void OnEnable() override;
    void OnDisable() override;
};
} // namespace Engine::UI
