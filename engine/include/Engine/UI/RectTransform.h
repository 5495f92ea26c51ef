#pragma once
// RectTransform: the 2D layout of a UI object. It sits next to the object's Engine::Transform and
// owns the object's rectangle: anchors (fractions of the parent's rectangle), pivot (a fraction of
// its own), anchored position (offset of the pivot from the anchor reference point) and size delta.
// It drives the Transform's local x and y; the Transform keeps z, rotation and scale, so world
// positions and corners go through the whole hierarchy's scale (a root canvas scales by its factor).
//
//   Engine::UI::RectTransform* panel = Engine::UI::RectTransform::Create("Panel", canvasRect);
//   panel->SetAnchorMin({0, 1}); panel->SetAnchorMax({1, 1});    // stretched along the top
//   panel->SetSizeWithCurrentAnchors(Engine::UI::RectTransform::Axis::Vertical, 120);
//   Engine::Rect r = panel->GetRect();                           // local, relative to the pivot
//   auto* rt = Engine::UI::RectTransform::Of(gameObject);         // null for a non-UI object
//
// Rules:
//   rect size = (anchorMax - anchorMin) * parent size + sizeDelta   (parent size 0 without a parent
//   rectangle; a root screen canvas's size is the screen over its scale factor)
//   local position = parent rect min + lerp(anchorMin, anchorMax, pivot) * parent size + anchoredPosition
// Setting anchors or the pivot keeps the size delta (the rectangle may change size).
//
// Moving the Transform directly (SetLocalPosition, SetPosition, Translate) moves the anchored
// position by the same amount; the change is taken up at the next RectTransform call on the object.
// A core Transform::SetParent is taken up likewise: keeping the world pose keeps the world position,
// otherwise the anchored position is kept. Prefer RectTransform::SetParent, which also refreshes the
// rectangles below at once. Objects of a clone or a file take their place from these fields, not
// from a position given to the Transform.
//
// One RectTransform per object (GetComponent answers the first). It is a behaviour so that activation
// reaches the layout; its enabled flag has no other effect.

#include "Engine/Behaviour.h"
#include "Engine/Matrix4x4.h"
#include "Engine/Rect.h"
#include "Engine/Vector2.h"
#include "Engine/Vector3.h"
#include "Engine/WeakRef.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine::UI
{
namespace detail
{
struct Registration;
}
class Canvas;
class CanvasGroup;
class Graphic;
class CanvasModule;
class LayoutCache;

class RectTransform final : public Behaviour
{
public:
    enum class Axis
    {
        Horizontal,
        Vertical,
    };
    enum class Edge
    {
        Left,
        Right,
        Top,
        Bottom,
    };

    RectTransform();
    ~RectTransform() override;

    // The RectTransform of a game object, of a component's object or of a transform's object; null
    // when there is none (a plain 3D object) or for null. Answers are remembered until a RectTransform
    // is made or released, so hierarchy walks stay cheap (enabling or disabling one changes no answer).
    static RectTransform* Of(const GameObject* gameObject);
    static RectTransform* Of(const Component* component);
    // A new active game object with a RectTransform, under parent (or at the root of the active scene).
    static RectTransform* Create(std::string name, RectTransform* parent = nullptr);

    // The parent's RectTransform, or null when the parent is not a UI object or there is none.
    RectTransform* GetParentRectTransform() const;
    // The RectTransforms of the direct children in sibling order, active or not (children that are
    // not UI objects are left out). Valid until the hierarchy or a RectTransform changes.
    const std::vector<RectTransform*>& GetChildRects() const;

    Vector2 GetAnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 GetAnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 GetPivot() const { return m_Pivot; }
    void SetPivot(Vector2 pivot);
    Vector2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    Vector2 GetSizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 sizeDelta);
    // The corners of the rectangle relative to the anchor corners: offsetMin = rect min - anchor min
    // reference, offsetMax likewise for the maximum corner.
    Vector2 GetOffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 GetOffsetMax() const;
    void SetOffsetMax(Vector2 offset);

    // The rectangle in its own local space: x, y = -pivot * size; may have a negative size when the
    // size delta shrinks it past zero.
    Rect GetRect() const;
    Vector2 GetSize() const;
    float GetWidth() const { return GetSize().x; }
    float GetHeight() const { return GetSize().y; }

    // Sets both anchors, the size delta and the anchored position with one refresh (layout groups).
    void SetAnchorsSizeAndPosition(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                                   Vector2 anchoredPosition);
    // Keeps the anchors and sets the size delta so that the rectangle has this size along the axis.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors both anchors of the axis to one parent edge and places the rectangle inset from it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Corners in the object's local space and in world space, in the order bottom-left, top-left,
    // top-right, bottom-right. World space of a screen canvas is screen pixels, y up from the bottom.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;
    // The axis-aligned bounds of the world corners (for a screen canvas: pixels, y up).
    Rect GetWorldRect() const;
    // The pivot in world space; setting it moves the anchored position.
    Vector3 GetPosition() const;
    void SetPosition(Vector3 worldPosition);

    // Moves the object under parent (null: to the scene root). With worldPositionStays the pivot keeps
    // its world position, otherwise the anchored position is kept. Rectangles below follow at once.
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Recomputes the rectangles and Transform positions of this object and everything below it (after
    // direct changes to the hierarchy through the core Transform).
    void ForceUpdateRectTransforms();

private:
    friend struct detail::Registration;
    friend class CanvasModule;
    friend class LayoutCache;
    friend class Canvas;
    friend class CanvasGroup;
    friend class Graphic;
    friend class Mask;
    friend class RectMask2D;

    void OnEnable() override;
    void OnDisable() override;

    // Takes up direct moves of the Transform and a changed parent into the anchored position.
    void Adopt() const;
    // Recomputes the local position from the parent's rectangle and writes it to the Transform.
    void ApplyLocalPosition(const Rect& parentRect) const;
    Rect ParentRect() const;
    // Own size (and the local positions below) changed: refresh the subtree.
    void RefreshChildren() const;
    void OnGeometryChanged(bool sizeChanged);
    // The rectangle's size changed: its graphic rebuilds and the layout around it is marked.
    void NotifyDimensionsChanged();

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    mutable Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100.0f, 100.0f};
    Vector2 m_Pivot{0.5f, 0.5f};

    // The local x, y last written to the Transform and the parent it was written for.
    mutable bool m_Written = false;
    mutable float m_WrittenX = 0.0f;
    mutable float m_WrittenY = 0.0f;
    mutable InstanceID m_WrittenParent;
    mutable bool m_SizeValid = false;
    mutable Vector2 m_CachedSize;
    mutable std::uint64_t m_SizeEpoch = 0;
    // The size seen by the last canvas update (to notice changes nothing reported, such as the screen's).
    bool m_HasUpdatedSize = false;
    Vector2 m_UpdatedSize;
    // The world matrix of the last canvas update and what it was made from (the parent's world matrix
    // and the local translation, rotation and scale), reused while none of them changed.
    bool m_WorldKnown = false;
    Matrix4x4 m_WorldFromParent;
    Vector3 m_WorldFromPosition;
    Quaternion m_WorldFromRotation;
    Vector3 m_WorldFromScale;
    Matrix4x4 m_World;

    // The parent's RectTransform as last looked up, for the parent transform and owner generation then.
    mutable const Transform* m_ParentLookupTransform = nullptr;
    mutable std::uint64_t m_ParentLookupGeneration = 0;
    mutable RectTransform* m_ParentLookup = nullptr;

    // The children as last looked up, and for which owner generation.
    mutable std::vector<const Transform*> m_ChildLookupTransforms;
    mutable std::vector<RectTransform*> m_ChildLookup;
    mutable std::uint64_t m_ChildLookupGeneration = 0;

    // The layout components found on this object during the running layout rebuild.
    mutable const void* m_LayoutCacheEntry = nullptr;
    mutable std::uint64_t m_LayoutCacheStamp = 0;

    // UI components of this object, set while they are enabled.
    Canvas* m_Canvas = nullptr;
    CanvasGroup* m_Group = nullptr;
    Graphic* m_Graphic = nullptr;
    Behaviour* m_Clipper = nullptr;
};
} // namespace Engine::UI
