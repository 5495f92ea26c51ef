#pragma once
// Graphic: the base of every drawn UI element (Image, RawImage, Text). It has a colour, a material, and
// the raycast-target flag that makes it catch pointers. Its object needs a RectTransform.
//
//   auto* image = rt->GetGameObject()->AddComponent<Engine::UI::Image>();
//   image->SetColor({1, 1, 1, 0});          // invisible, still catches taps while a raycast target
//   image->CrossFadeAlpha(0.0f, 0.25f, true);  // the renderer's alpha over real time
//   image->SetVerticesDirty();               // rebuild the vertex list at the next canvas update
//
// Drawn colour = colour x renderer colour (cross-fades) x effective canvas-group alpha. A cross-fade
// takes its first step at once with the current frame's delta, then one step per frame after Update
// (scaled game time, or unscaled with ignoreTimeScale); a duration of 0 or less applies the target now.
// The vertex list is built by OnPopulateMesh, then every enabled mesh modifier on the object
// (IMeshModifier, in component order) rewrites it; rebuilds happen at the canvas update after
// SetVerticesDirty, or at once through Rebuild / GetVertices. A graphic enabled again, or whose
// rectangle may have changed (SetGeometryDirty), is checked at the next canvas update instead: when
// nothing called SetVerticesDirty since its last build, it has no mesh modifier, and its rectangle and
// colour are those of the last build, it keeps its vertex list (a list of bars shown again rebuilds only
// what changed). A derived graphic's setters must call SetVerticesDirty.
//
// A derived graphic registers its fields with RegisterGraphicFields so that files and clones carry
// them: `Graphic::RegisterGraphicFields(ComponentRegistry::RegisterComponent<MyGraphic>("MyGraphic"))`.

#include "Engine/Behaviour.h"
#include "Engine/Color.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/UI/VertexHelper.h"
#include "Engine/Vector2.h"
#include "Engine/WeakRef.h"

#include <cstdint>
#include <vector>

namespace Engine::UI
{
class Canvas;
class IMeshModifier;
class RectTransform;

class Graphic : public Behaviour
{
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color);
    bool GetRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool target);
    // The hit-location filter, asked for a screen point inside the graphic's rectangle: false lets the
    // pointer through to what lies below, as if the graphic were no raycast target there.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const
    {
        (void)screenPoint;
        return true;
    }
    // Any engine object standing for a material (null: the default material).
    Object* GetMaterial() const { return m_Material.Get(); }
    void SetMaterial(Object* material);

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas above (or on) the object.
    Canvas* GetCanvas() const;

    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    // The renderer colour the cross-fades drive (opaque white until one runs).
    Color GetRendererColor() const { return m_RendererColor; }
    void SetRendererColor(Color color);
    bool IsCrossFading() const;

    void SetVerticesDirty();
    // The rectangle may have changed: the vertex list is checked against it at the next canvas update
    // and rebuilt when it differs (what a setter changes calls SetVerticesDirty instead).
    void SetGeometryDirty();
    // The layout around the graphic must be rebuilt (its preferred size may have changed).
    void SetLayoutDirty();
    void SetAllDirty();
    bool IsVerticesDirty() const { return m_VerticesDirty; }
    // Rebuilds the vertex list now when it is dirty.
    void Rebuild();
    // The vertex list, rebuilt first when dirty.
    const std::vector<UIVertex>& GetVertices();
    // How many times the vertex list was rebuilt.
    int GetRebuildCount() const { return m_RebuildCount; }

    template <class T> static TypeBuilder<T>& RegisterGraphicFields(TypeBuilder<T>&& builder)
    {
        return RegisterGraphicFields(builder);
    }
    template <class T> static TypeBuilder<T>& RegisterGraphicFields(TypeBuilder<T>& builder)
    {
        return builder.Field("m_Color", &Graphic::m_Color)
            .Field("m_RaycastTarget", &Graphic::m_RaycastTarget)
            .Field("m_Material", &Graphic::m_Material);
    }

protected:
    Graphic();

    // Fills the vertex list; the default is one quad over the rectangle in the colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    WeakRef<Object> m_Material;

private:
    friend class CanvasModule;

    struct FoundModifier
    {
        IMeshModifier* Modifier = nullptr;
        // The modifier as a behaviour (null when it is none), whose enabled flag is read at each build.
        const Behaviour* AsBehaviour = nullptr;
    };
    // The mesh modifiers on the object, in component order.
    const std::vector<FoundModifier>& Modifiers() const;
    // Whether the vertex list was built from the current rectangle and colour, without modifiers.
    bool BuiltFromCurrentInputs() const;

    Color m_RendererColor = Color::White();
    // The vertex list is to be rebuilt, or (without m_MeshInputsChanged) checked against its inputs.
    bool m_VerticesDirty = true;
    // SetVerticesDirty was called since the last build: the check cannot keep the list.
    bool m_MeshInputsChanged = true;
    bool m_RebuildQueued = false;
    int m_RebuildCount = 0;
    std::vector<UIVertex> m_Vertices;
    // What the last build was made from besides the graphic's own fields: the rectangle (position and
    // size in its local space), the colour, and whether a mesh modifier took part.
    Vector2 m_BuiltRectPosition;
    Vector2 m_BuiltRectSize;
    Color m_BuiltColor;
    bool m_BuiltWithModifiers = false;
    // The modifiers found on the object while the engine's hierarchy generation was the one kept: an
    // attach or a destroy anywhere moves it on, so the list is looked for again.
    mutable std::vector<FoundModifier> m_Modifiers;
    mutable std::uint64_t m_ModifiersGeneration = 0;
};
} // namespace Engine::UI
