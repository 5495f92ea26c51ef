#pragma once
// ScrollRect: a scroll view. Dragging inside it moves its content (horizontally and/or vertically)
// within the viewport (its own rectangle when no viewport is set); released content coasts with
// inertia and, by movement type, stops at the edges (Clamped), springs back from beyond them
// (Elastic) or roams free (Unrestricted). Each frame after LateUpdate it settles the content and raises
// its value-changed event with the normalised position whenever the content or the bounds moved.
//
//   auto* scroll = view->GetGameObject()->AddComponent<Engine::UI::ScrollRect>();
//   scroll->SetContent(content); scroll->SetViewport(viewport); scroll->SetHorizontal(false);
//   scroll->GetOnValueChanged().AddListener([](Engine::Vector2 p) { ... });
//   scroll->SetVerticalNormalizedPosition(1.0f);   // top
//
// Rules (content bounds are the content's corners in the viewport's space, grown to the viewport's
// size around the content pivot when smaller):
//   drag: content position = position at the drag's start + pointer movement since then (in the
//     viewport's local units); beyond an edge Clamped stops at it and Elastic gives way with
//     rubber = (1 - 1 / (|over| * 0.55 / viewSize + 1)) * viewSize.
//   release, each frame (unscaled delta dt): Elastic beyond an edge eases back (critically damped
//     spring of smooth time m_Elasticity); otherwise with inertia the velocity decays by
//     m_DecelerationRate ^ dt and moves the content; speeds under 1 unit per second stop. While
//     dragging, the velocity follows the content's movement per frame (lerp by dt * 10).
//   normalised position along an axis: (view min - content min) / (content size - view size), 0 at the
//     left or bottom; when the content is not larger than the view: 1 if the view starts after the
//     content's start, else 0.
// It drags only with the left button (or a touch).

#include "Engine/Behaviour.h"
#include "Engine/Bounds.h"
#include "Engine/UI/EventSystemHandlers.h"
#include "Engine/UI/UIEnumField.h"
#include "Engine/UI/UIEvent.h"
#include "Engine/Vector2.h"

namespace Engine::UI
{
namespace detail
{
struct Registration;
}
class RectTransform;

class ScrollRect final : public Behaviour,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler
{
public:
    enum class MovementType
    {
        Unrestricted,
        Elastic,
        Clamped,
    };

    RectTransform* GetContent() const;
    void SetContent(RectTransform* content);
    // The viewport, or the scroll view's own rectangle when none is set.
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport);
    bool GetHorizontal() const { return m_Horizontal; }
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }
    bool GetVertical() const { return m_Vertical; }
    void SetVertical(bool vertical) { m_Vertical = vertical; }
    MovementType GetMovementType() const { return m_MovementType; }
    void SetMovementType(MovementType type) { m_MovementType = type; }
    float GetElasticity() const { return m_Elasticity; }
    void SetElasticity(float elasticity) { m_Elasticity = elasticity; }
    bool GetInertia() const { return m_Inertia; }
    void SetInertia(bool inertia) { m_Inertia = inertia; }
    float GetDecelerationRate() const { return m_DecelerationRate; }
    void SetDecelerationRate(float rate) { m_DecelerationRate = rate; }
    float GetScrollSensitivity() const { return m_ScrollSensitivity; }
    void SetScrollSensitivity(float sensitivity) { m_ScrollSensitivity = sensitivity; }

    // Content units per second.
    Vector2 GetVelocity() const { return m_Velocity; }
    void SetVelocity(Vector2 velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }

    Vector2 GetNormalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    float GetHorizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value);
    float GetVerticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float value);

    UIEvent<Vector2>& GetOnValueChanged() { return m_OnValueChanged; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // The rubber-band give of a drag past an edge (0 for a view size of 0 or less).
    static float RubberDelta(float overStretching, float viewSize);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend struct detail::Registration;

    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis);
    void UpdatePrevData();

    WeakRef<RectTransform> m_Content;
    WeakRef<RectTransform> m_Viewport;
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;
    float m_ScrollSensitivity = 1.0f;
    UIEvent<Vector2> m_OnValueChanged;

    Vector2 m_Velocity;
    bool m_Dragging = false;
    bool m_Scrolling = false;
    Vector2 m_PointerStartLocalCursor;
    Vector2 m_ContentStartPosition;
    Bounds m_ViewBounds;
    Bounds m_ContentBounds;
    Bounds m_PrevViewBounds;
    Bounds m_PrevContentBounds;
    Vector2 m_PrevPosition;
    bool m_HasPrev = false;
};
} // namespace Engine::UI

ENGINE_UI_ENUM_FIELD(Engine::UI::ScrollRect::MovementType, {0, "Unrestricted"}, {1, "Elastic"},
                     {2, "Clamped"})
