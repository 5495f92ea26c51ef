/*
 * Moves a content rect within a viewport by dragging, scrolling, inertia and an elastic spring.
 * The event handlers and LateUpdate share one path: UpdateBounds measures both rects in the
 * viewport's space, CalculateOffset tells how far a move would leave the view uncovered, and
 * SetContentAnchoredPosition writes the result. The offsets and normalized positions are only as
 * good as the bounds, so these are refreshed before use. LateUpdate also turns drag movement into
 * velocity and raises the change event by comparing with the data stored at the last change.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/Mathf.h"
#include "Engine/Time.h"
#include "Engine/Transform.h"
#include "Engine/UI/PointerEventData.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine::UI
{
namespace
{
// Returns a reference so that the loop over both axes can write through it; any axis other than 0
// means y.
float& Axis(Vector2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}
float Axis(Vector3 v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// A critically damped spring towards target (the game-programming classic), as the engine's
// smooth damp.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // Keeps the division below valid when the smooth time is zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Do not overshoot.
    if ((target - current > 0.0f) == (output > target))
    {
        // Output now equals the target, so the velocity worked out next is zero and the spring
        // comes to rest.
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

bool SameBounds(const Bounds& a, const Bounds& b)
{
    return a.center == b.center && a.extents == b.extents;
}
} // namespace

RectTransform* ScrollRect::GetContent() const
{
    return m_Content.Get();
}

void ScrollRect::SetContent(RectTransform* content)
{
    m_Content = content;
}

// Falls back to the rect of this object itself when no viewport is set.
RectTransform* ScrollRect::GetViewport() const
{
    if (RectTransform* viewport = m_Viewport.Get())
    {
        return viewport;
    }
    return RectTransform::Of(GetGameObject());
}

void ScrollRect::SetViewport(RectTransform* viewport)
{
    m_Viewport = viewport;
}

// Turns the distance pulled past the edge into the smaller distance shown. With a view of 200, a
// pull of 100 gives about 43; the result nears the view size but does not reach it, and keeps the
// sign of the pull.
float ScrollRect::RubberDelta(float overStretching, float viewSize)
{
    // Written as a negation so that NaN is caught along with zero and negative sizes.
    if (!(viewSize > 0.0f))
    {
        return 0.0f;
    }
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// Without a viewport both bounds keep their old values; without content only the content bounds
// are reset.
void ScrollRect::UpdateBounds()
{
    const RectTransform* view = GetViewport();
    const RectTransform* content = GetContent();
    if (view == nullptr)
    {
        return;
    }
    const Rect viewRect = view->GetRect();
    m_ViewBounds =
        Bounds({viewRect.Center().x, viewRect.Center().y, 0.0f}, {viewRect.width, viewRect.height, 0.0f});
    if (content == nullptr)
    {
        m_ContentBounds = Bounds();
        return;
    }
    // The content's corners in the viewport's space. Reading corners brings the rect chain's positions
    // up to date; the viewport's own chain is read only when it is not part of the content's.
    const std::array<Vector3, 4> corners = content->GetWorldCorners();
    bool viewInChain = false;
    for (const RectTransform* r = content; r != nullptr && !viewInChain; r = r->GetParentRectTransform())
        viewInChain = r == view;
    if (!viewInChain)
        (void)view->GetWorldCorners();
    // Going through world space takes in the scale and rotation between the two rects, so the box
    // can be compared directly with the view's.
    const Matrix4x4 toView = view->GetTransform()->GetWorldToLocalMatrix();
    // Starts inside out, so the first corner replaces both limits. The lower start is -max()
    // because min() for float is the smallest positive normal value.
    Vector3 min{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0.0f};
    Vector3 max{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 0.0f};
    for (const Vector3& corner : corners)
    {
        const Vector3 local = toView.MultiplyPoint(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y), 0.0f};
        max = {std::max(max.x, local.x), std::max(max.y, local.y), 0.0f};
    }
    Bounds bounds;
    bounds.SetMinMax(min, max);
    // Content smaller than the view counts as view-sized, grown around the content's pivot.
    Vector3 size = bounds.Size();
    Vector3 center = bounds.center;
    const Vector2 pivot = content->GetPivot();
    // Positive on an axis where the view is larger than the content.
    const Vector3 excess = m_ViewBounds.Size() - size;
    if (excess.x > 0.0f)
    {
        // With pivot 0 and an excess of 100 the center moves by +50, so the left edge stays and
        // the box grows to the right; pivot 0.5 grows both sides equally.
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_ViewBounds.Size().x;
    }
    if (excess.y > 0.0f)
    {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_ViewBounds.Size().y;
    }
    m_ContentBounds = Bounds(center, size);
}

// Returns the correction to add after moving by delta so that the content covers the view again.
// With a view of 0..100, content of 0..300 and delta.x of 20, the left edge would open by 20, so
// offset.x is -20. The 0.001 margins keep rounding noise from counting as a gap.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (m_MovementType == MovementType::Unrestricted)
    {
        return offset;
    }
    const Vector3 contentMin = m_ContentBounds.Min();
    const Vector3 contentMax = m_ContentBounds.Max();
    const Vector3 viewMin = m_ViewBounds.Min();
    const Vector3 viewMax = m_ViewBounds.Max();
    if (m_Horizontal)
    {
        const float minOffset = viewMin.x - (contentMin.x + delta.x);
        const float maxOffset = viewMax.x - (contentMax.x + delta.x);
        if (minOffset < -0.001f)
        {
            offset.x = minOffset;
        }
        else if (maxOffset > 0.001f)
        {
            offset.x = maxOffset;
        }
    }
    if (m_Vertical)
    {
        const float minOffset = viewMin.y - (contentMin.y + delta.y);
        const float maxOffset = viewMax.y - (contentMax.y + delta.y);
        if (maxOffset > 0.001f)
        {
            offset.y = maxOffset;
        }
        else if (minOffset < -0.001f)
        {
            offset.y = minOffset;
        }
    }
    return offset;
}

// An axis that is switched off keeps its present position. After a real move the bounds are
// measured again, so code that follows in the same frame sees the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = GetContent();
    if (content == nullptr)
    {
        return;
    }
    const Vector2 current = content->GetAnchoredPosition();
    if (!m_Horizontal)
    {
        position.x = current.x;
    }
    if (!m_Vertical)
    {
        position.y = current.y;
    }
    if (position.x != current.x || position.y != current.y)
    {
        content->SetAnchoredPosition(position);
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData)
{
    if (eventData.GetButton() != PointerButton::Left)
    {
        return;
    }
    // Ends an inertia glide at this point, even if no drag follows.
    m_Velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    if (eventData.GetButton() != PointerButton::Left || !IsActiveAndEnabled() || GetContent() == nullptr)
    {
        return;
    }
    UpdateBounds();
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetViewport(), eventData.GetPosition(),
                                                                  cursor))
    {
        return;
    }
    // OnDrag measures from this pair of start values. The dragging flag is set last, so a failed
    // conversion above leaves later OnDrag calls without effect.
    m_PointerStartLocalCursor = cursor;
    m_ContentStartPosition = GetContent()->GetAnchoredPosition();
    m_Dragging = true;
}

// The velocity is left alone, which lets LateUpdate carry the content on after release.
void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.GetButton() != PointerButton::Left)
    {
        return;
    }
    m_Dragging = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    if (!m_Dragging || eventData.GetButton() != PointerButton::Left || !IsActiveAndEnabled() ||
        GetContent() == nullptr)
    {
        return;
    }
    Vector2 cursor;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetViewport(), eventData.GetPosition(),
                                                                  cursor))
    {
        return;
    }
    UpdateBounds();
    // Taken from the start of the drag, not added up per event, so rounding and edge corrections
    // do not accumulate.
    Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor);
    // The bounds describe the content where it is now, so the delta is taken from the current
    // position, not from the drag's start.
    const Vector2 offset = CalculateOffset(position - GetContent()->GetAnchoredPosition());
    position += offset;
    if (m_MovementType == MovementType::Elastic)
    {
        if (offset.x != 0.0f)
        {
            // The line above put the content back at the edge; this lets part of the pull through
            // again. An offset of -100 in a view of 200 leaves it about 43 past the edge.
            position.x -= RubberDelta(offset.x, m_ViewBounds.Size().x);
        }
        if (offset.y != 0.0f)
        {
            position.y -= RubberDelta(offset.y, m_ViewBounds.Size().y);
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    if (!IsActiveAndEnabled() || GetContent() == nullptr)
    {
        return;
    }
    UpdateBounds();
    Vector2 delta = eventData.GetScrollDelta();
    // Scroll deltas grow downwards on screen; content positions grow upwards.
    delta.y *= -1.0f;
    // With one axis enabled, the stronger of the two deltas drives it, so a sideways wheel can
    // scroll a vertical list.
    if (m_Vertical && !m_Horizontal)
    {
        if (std::fabs(delta.x) > std::fabs(delta.y))
        {
            delta.y = delta.x;
        }
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical)
    {
        if (std::fabs(delta.y) > std::fabs(delta.x))
        {
            delta.x = delta.y;
        }
        delta.y = 0.0f;
    }
    Vector2 position = GetContent()->GetAnchoredPosition();
    position += delta * m_ScrollSensitivity;
    // Only Clamped is limited here; in Elastic mode the content may pass the edge, and LateUpdate
    // springs it back.
    if (m_MovementType == MovementType::Clamped)
    {
        position += CalculateOffset(position - GetContent()->GetAnchoredPosition());
    }
    SetContentAnchoredPosition(position);
    UpdateBounds();
    // Tells the next LateUpdate to use the slower spring; it clears the flag again.
    m_Scrolling = true;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = GetContent();
    if (content == nullptr)
    {
        return;
    }
    UpdateBounds();
    const float deltaTime = Time::GetUnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    // A frame without time moves nothing, and the velocity estimate below divides by deltaTime.
    if (deltaTime > 0.0f)
    {
        if (!m_Dragging &&
            (offset.x != 0.0f || offset.y != 0.0f || m_Velocity.x != 0.0f || m_Velocity.y != 0.0f))
        {
            Vector2 position = content->GetAnchoredPosition();
            for (int axis = 0; axis < 2; ++axis)
            {
                float& velocity = Axis(m_Velocity, axis);
                const float offsetOnAxis = Axis(offset, axis);
                if (m_MovementType == MovementType::Elastic && offsetOnAxis != 0.0f)
                {
                    // Spring back into the view.
                    float speed = velocity;
                    // Three times the smooth time after a scroll event softens the pull against
                    // the wheel.
                    const float smoothTime = m_Scrolling ? m_Elasticity * 3.0f : m_Elasticity;
                    float& p = Axis(position, axis);
                    p = SmoothDamp(p, p + offsetOnAxis, speed, smoothTime, deltaTime);
                    // Speeds below one unit per second become zero, so the motion ends instead of
                    // creeping on.
                    velocity = std::fabs(speed) < 1.0f ? 0.0f : speed;
                }
                else if (m_Inertia)
                {
                    // The rate is the share of speed left after one second: at 0.25, two
                    // half-second frames keep 0.5 each, the same as one full second.
                    velocity *= std::pow(m_DecelerationRate, deltaTime);
                    if (std::fabs(velocity) < 1.0f)
                    {
                        velocity = 0.0f;
                    }
                    Axis(position, axis) += velocity * deltaTime;
                }
                else
                {
                    velocity = 0.0f;
                }
            }
            if (m_MovementType == MovementType::Clamped)
            {
                // The earlier offset was for the old position; inertia has changed it since, so
                // the limit is worked out anew.
                offset = CalculateOffset(position - content->GetAnchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (m_Dragging && m_Inertia)
        {
            // Needs the position stored before this frame's move, so it must run before
            // UpdatePrevData. The blend smooths jitter: a 0.02 s frame takes in 20% of the
            // difference, one of 0.1 s or longer all of it.
            const Vector2 moved = (content->GetAnchoredPosition() - m_PrevPosition) / deltaTime;
            m_Velocity = m_Velocity + (moved - m_Velocity) * Mathf::Clamp01(deltaTime * 10.0f);
        }
    }
    if (!m_HasPrev || !SameBounds(m_ViewBounds, m_PrevViewBounds) ||
        !SameBounds(m_ContentBounds, m_PrevContentBounds) ||
        !(content->GetAnchoredPosition() == m_PrevPosition))
    {
        // Read before UpdatePrevData sets the flag. The first pass after enabling only records a
        // baseline and raises no event.
        const bool first = !m_HasPrev;
        // Stored before the callback, so if a listener moves the content, the next LateUpdate sees
        // that as a new change.
        UpdatePrevData();
        if (!first)
        {
            m_OnValueChanged.Invoke(GetNormalizedPosition());
        }
    }
    m_Scrolling = false;
}

void ScrollRect::UpdatePrevData()
{
    if (const RectTransform* content = GetContent())
    {
        m_PrevPosition = content->GetAnchoredPosition();
    }
    m_PrevViewBounds = m_ViewBounds;
    m_PrevContentBounds = m_ContentBounds;
    m_HasPrev = true;
}

float ScrollRect::NormalizedPosition(int axis)
{
    UpdateBounds();
    const float contentSize = Axis(m_ContentBounds.Size(), axis);
    const float viewSize = Axis(m_ViewBounds.Size(), axis);
    const float contentMin = Axis(m_ContentBounds.Min(), axis);
    const float viewMin = Axis(m_ViewBounds.Min(), axis);
    // Nothing is hidden here and the division would be by zero or less, so the answer is just one
    // end or the other.
    if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize))
    {
        return viewMin > contentMin ? 1.0f : 0.0f;
    }
    return (viewMin - contentMin) / (contentSize - viewSize);
}

// The inverse of NormalizedPosition: with 200 hidden and a view starting at 0, the value 0.25 puts
// the content's lower edge at -50. The value is not clamped.
void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* content = GetContent();
    if (content == nullptr)
    {
        return;
    }
    UpdateBounds();
    const float hidden = Axis(m_ContentBounds.Size(), axis) - Axis(m_ViewBounds.Size(), axis);
    const float targetMin = Axis(m_ViewBounds.Min(), axis) - value * hidden;
    Vector2 position = content->GetAnchoredPosition();
    const float current = Axis(position, axis);
    const float wanted = current + targetMin - Axis(m_ContentBounds.Min(), axis);
    if (std::fabs(current - wanted) > 0.01f)
    {
        Axis(position, axis) = wanted;
        // Written directly, not through SetContentAnchoredPosition, so an axis switched off for
        // the user can still be set from code.
        content->SetAnchoredPosition(position);
        // Stops leftover inertia from carrying the content away from the position just set.
        Axis(m_Velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::GetNormalizedPosition()
{
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    // Each call measures the bounds anew, so the y step works with the content already moved in x.
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

float ScrollRect::GetHorizontalNormalizedPosition()
{
    return NormalizedPosition(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition(value, 0);
}

float ScrollRect::GetVerticalNormalizedPosition()
{
    return NormalizedPosition(1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition(value, 1);
}

void ScrollRect::OnEnable()
{
    // Makes the next LateUpdate take a new baseline, so changes made while disabled raise no
    // event.
    m_HasPrev = false;
}

void ScrollRect::OnDisable()
{
    // A drag cut off here does not resume on enabling; OnDrag ignores events until another
    // OnBeginDrag succeeds.
    m_Dragging = false;
    m_Scrolling = false;
    m_Velocity = {};
}
} // namespace Engine::UI
